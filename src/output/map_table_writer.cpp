#include "output/map_table_writer.h"

#include <bitset>
#include <cstdio>
#include <utility>

#include "base/number_format.h"
#include "base/text_format.h"
#include "model/dvi_walk.h"
#include "model/lig_record_text.h"
#include "model/vocabulary.h"
#include "output/composite_text.h"

namespace glymix {
namespace {

const std::string kB5(5, ' ');
const std::string kB8(8, ' ');
const std::string kB10(10, ' ');
const std::string kB12(12, ' ');

class TableWriter {
 public:
  TableWriter(const FontModel& model, const VariableList& variables, const SavedTableSource& source,
              LineSink& out)
      : model_(model), variables_(variables), source_(source), out_(out) {}

  void Write();

 private:
  void Line(const std::string& text) { out_.WriteLine(text); }
  // An item of a section: one operator of its own on a line.
  void Item(const std::string& text) {
    if (!text.empty()) Line(kB8 + "(" + text + ")");
  }
  void CommentBlock() {
    for (int i = 0; i < 3; ++i) Line("(COMMENT)");
  }
  std::string Code(uint8_t c) const;
  // A code of the virtual font: by its name where OUTPUT's ENCODING gives
  // it one that reads back as this code.
  std::string VfCode(uint8_t c) const;
  // A code of a component font: by the name the table gave it.
  std::string FontCode(uint8_t c, const GlyphNameUse& glyph) const;
  // "SELECTFONT D font) (SETCHAR code": the two items of a glyph taken from
  // a font, without the outer parentheses.
  static std::string SelectAndSet(int font, const std::string& code) {
    return std::string(DviKindName(DviKind::SelectFont)) + " D " + FormatInt(font) + ") (" +
           DviKindName(DviKind::SetChar) + " " + code;
  }

  void Heading();
  void Units();
  void Output();
  void Title();
  void Header();
  void Options();
  void Variables();
  void MapFonts();
  void MapFont(int n, const FontSlot& slot);
  void LigUnits();
  void LigTable();
  void Characters();
  void Character(uint8_t code, const VirtualChar& e);
  void DviBlock(const DviList& list);
  void Discards();
  void NotAutoAddChars();

  const FontModel& model_;
  const VariableList& variables_;
  const SavedTableSource& source_;
  LineSink& out_;
};

// OUTPUT's FD with the values the table gave.
std::string FdItem(const FdRequest& fd) {
  std::string item = kFdRequest;
  const std::pair<FdField, const std::string*> values[] = {{FdField::Encoding, &fd.encoding},
                                                           {FdField::Family, &fd.family},
                                                           {FdField::Series, &fd.series},
                                                           {FdField::Shape, &fd.shape}};
  for (const auto& [field, value] : values)
    if (!value->empty()) item += std::string(" (") + FdFieldName(field) + " " + *value + ")";
  return item;
}

std::string TraceItem(uint8_t trace) {
  const std::string on = kTraceSwitch.on;
  switch (trace) {
    case 0: return kTraceSwitch.off;
    case 2: return on;
    default: return on + " D " + FormatInt(trace);
  }
}

std::string IncludeCharItem(IncludeCharMode mode) {
  return std::string(kMapFontWords.includeChar) + " (" + IncludeCharName(mode) + ")";
}

std::string NextCharItem(bool noNextChar) {
  return std::string(kMapFontWords.includeChar) + " (" + kNextCharSwitch.Name(!noNextChar) + ")";
}

// Empty for no AUTOTFM rule.
std::string AutoTfmItem(AutoTfmMode mode, uint8_t font) {
  if (mode == AutoTfmMode::None) return "";
  return std::string(AutoTfmName(mode)) + " D " + FormatInt(font);
}

std::string TwoPlaces(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d", v);
  return buf;
}

// A code in the form of the OUTPUT settings, but always in a form that
// reads back: "C -" would be read as a signed empty value, not as the
// minus sign, so that one code is written as a number.
std::string TableWriter::Code(uint8_t c) const {
  const RunSettings& s = model_.settings;
  if (c == '-') return FormatCodeNumber(c, s.outputNumberForm);
  return s.CharCode(c);
}

std::string TableWriter::VfCode(uint8_t c) const {
  const std::optional<GlyphNames>& names = model_.settings.outputNames;
  if (names && names->Has(c) && names->Code(names->names[c]) == c) return "N " + names->names[c];
  return Code(c);
}

std::string TableWriter::FontCode(uint8_t c, const GlyphNameUse& glyph) const {
  if (!glyph.name.empty() && !glyph.pending && glyph.offset == 0) return "N " + glyph.name;
  return Code(c);
}

void TableWriter::Heading() {
  const DateTime& now = source_.date;
  Line("(COMMENT  This is the MAP Table generated from the file " + source_.mapTableName + ")");
  Line("(COMMENT  (Date " + DateText(now) + "))");
  Line("(COMMENT  (Time " + TwoPlaces(now.hour) + ":" + TwoPlaces(now.minute) + ":" +
       TwoPlaces(now.second) + "))");
}

// The units of the values below: a later run reads them back in these.
void TableWriter::Units() {
  const HeaderData& h = model_.settings.header.data;
  Line(kB5 + "(TBFDESIGNUNITS R " + FormatReal(h.designUnits) + ")");
  Line(kB5 + "(TBFDESIGNSIZE R " + FormatReal(h.designSize) + ")");
}

void TableWriter::Output() {
  const RunSettings& s = model_.settings;
  Line(kB5 + "(OUTPUT " + SplitFileName(s.outputName).name);
  Item(OutputCharFormName(s.outputCharForm));
  Item(OutputNumberFormName(s.outputNumberForm));
  if (s.writeVf) Item(kVfRequest);
  if (s.writeProof) Item(kProofRequest);
  if (s.fd.wanted) Item(FdItem(s.fd));
  if (!s.outputEncoding.empty()) Item(std::string(kMapFontWords.encoding) + " " + s.outputEncoding);
  if (s.compose) Item(kComposeRequest);
  Line(kB5 + ")");
}

// A text read back word by word as it was written: a word that begins with
// "@" would be read as a string form, so its "@" is written as one.
std::string TextForReadBack(const std::string& text) {
  std::string out;
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t end = std::min(text.find(' ', k), text.size());
    const std::string word = text.substr(k, end - k);
    out += word.size() > 0 && word[0] == '@' ? "@+ @ D 64 " + word.substr(1) : word;
    if (end < text.size()) out += ' ';
    k = end + 1;
  }
  return out;
}

// The table's own VTITLE; the default title is the one a later run gives.
void TableWriter::Title() {
  const std::string& title = model_.settings.vTitle;
  if (title == kDefaultVTitle) return;
  Line(kB5 + "(VTITLE " + TextForReadBack(title) + ")");
}

// The table's own HEADER values, those it gave and not those a header
// source added, so that a later run merges the same sources again. The
// FONTDIMEN values stand in the units of TBFDESIGNUNITS and
// TBFDESIGNSIZE above.
void TableWriter::Header() {
  const RunSettings& s = model_.settings;
  const HeaderData& h = s.header.data;
  const HeaderGiven& given = s.header.given;
  std::vector<std::string> items;
  if (s.headerFont >= 0) {
    items.push_back("FONT D " + FormatInt(s.headerFont));
  } else if (s.headerFont == kHeaderFontReplaced) {
    items.push_back("FONT D 0");  // a FILE given after a FONT replaced it
  }
  if (!s.headerFile.empty()) items.push_back("FILE " + s.headerFile);
  if (s.checksumGiven) items.push_back("CHECKSUM O " + FormatUnsigned(h.checksum, 8));
  if (given.family) items.push_back("FAMILY " + TextForReadBack(h.family));
  if (given.codingScheme) items.push_back("CODINGSCHEME " + TextForReadBack(h.codingScheme));
  if (given.face) items.push_back("FACE D " + FormatInt(h.face));
  if (given.designSize) items.push_back("DESIGNSIZE R " + FormatReal(h.designSize));
  if (given.designUnits) items.push_back("DESIGNUNITS R " + FormatReal(h.designUnits));
  std::vector<std::string> parameters;
  for (int k = 1; k <= kFontDimenCount; ++k)
    if (given.fontDimen[k])
      parameters.push_back(std::string("(") + FontDimenName(k) + " R " +
                           FormatReal(s.header.fontDimen[k]) + ")");
  if (items.empty() && parameters.empty()) return;
  CommentBlock();
  Line(kB5 + "(HEADER");
  for (const std::string& item : items) Item(item);
  if (!parameters.empty()) {
    Line(kB8 + "(FONTDIMEN");
    for (const std::string& p : parameters) Line(kB10 + p);
    Line(kB8 + ")");
  }
  Line(kB5 + ")");
}

void TableWriter::Options() {
  const OptionSet& o = model_.settings.options;
  Line(kB5 + "(OPTIONS");
  Item(TraceItem(o.trace));
  Item(IncludeCharItem(o.includeChar));
  Item(NextCharItem(o.noNextChar));
  if (o.phantom) Item(kPhantomSwitch.on);
  Item(kLigTableSwitch.Name(o.ligTable));
  Item(kNewDiscardSwitch.Name(o.newDiscard));
  Item(kScreenSwitch.Name(o.screen));
  Item(AutoTfmItem(o.autoTfmMode, o.autoTfmFont));
  Item(kAutoTfmWidthSwitch.Name(o.autoTfmWidth));
  Line(kB5 + " )");
}

void TableWriter::Variables() {
  const VariableList& vars = variables_;
  if (vars.empty()) return;
  CommentBlock();
  Line(kB5 + "(VARIABLE");
  for (std::size_t i = 0; i < vars.size(); ++i) {
    const ScriptVariable& v = vars.NewestFirst(i);
    switch (v.type) {
      case VariableType::None: break;
      case VariableType::Byte: Item("CHARACTER " + v.name + " " + Code(v.byteValue)); break;
      case VariableType::Integer:
        Item("INTEGER " + v.name + " D " + FormatUnsigned(static_cast<uint32_t>(v.intValue), 10));
        break;
      case VariableType::Real: Item("REAL " + v.name + " R " + FormatReal(v.realValue)); break;
      case VariableType::String: Item("STRING " + v.name + " " + v.stringValue); break;
      default: Item("UNKNOWN-TYPE"); break;
    }
  }
  Line(kB5 + ")");
}

void TableWriter::MapFont(int n, const FontSlot& slot) {
  const OptionSet& o = model_.settings.options;
  const MapFontVocabulary& w = kMapFontWords;
  Line(kB5 + "(" + w.mapFont + " D " + FormatInt(n));
  if (slot.checksumGiven) Item(std::string(w.checksum) + " D " + FormatUnsigned(slot.checksum, 10));
  Item(AutoMapName(slot.autoMap));
  Item(TraceItem(slot.traceGiven ? slot.trace : o.trace));
  if (!IsEmptyOrBlank(slot.fontName)) Item(std::string(w.fontName) + " " + slot.fontName);
  if (!IsEmptyOrBlank(slot.tfmInput)) Item(std::string(w.tfmInput) + " " + slot.tfmInput);
  if (slot.autoTfmWidthGiven) Item(kAutoTfmWidthSwitch.Name(slot.autoTfmWidth));
  Item(AutoTfmItem(slot.autoTfmMode, slot.autoTfmFont));
  if (slot.fontAtGiven) Item(std::string(w.fontAt) + " R " + FormatReal(slot.fontAt));
  if (!IsEmptyOrBlank(slot.fontArea)) Item(std::string(w.fontArea) + " " + slot.fontArea);
  if (!slot.encoding.empty()) Item(std::string(w.encoding) + " " + slot.encoding);
  if (slot.phantomGiven) Item(kPhantomSwitch.Name(slot.phantom));
  Item(IncludeCharItem(slot.includeCharGiven ? slot.includeChar : o.includeChar));
  Item(NextCharItem(slot.noNextChar));
  Item(kLigTableSwitch.Name(slot.ligTableGiven ? slot.ligTable : o.ligTable));
  Item(kNewDiscardSwitch.Name(slot.newDiscardGiven ? slot.newDiscard : o.newDiscard));
  Line(kB5 + ")");
}

void TableWriter::MapFonts() {
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = model_.slots[static_cast<std::size_t>(n)];
    if (slot.defined) MapFont(n, slot);
  }
}

void TableWriter::LigUnits() {
  const RunSettings& s = model_.settings;
  Line(kB5 + "(BOUNDARYCHAR " + VfCode(s.boundaryChar) + ")");
  Line(kB5 + "(LIGUNITS R " + FormatReal(s.header.data.designUnits) + ")");
  Line(kB5 + "(LIGDESIGNSIZE R " + FormatReal(s.header.data.designSize) + ")");
}

// The MAP TABLE's own program as it was read, so that a run on the saved
// table repeats what this run did with it. Two changed copies that the
// merge links in beside a record it marks replaced are left out: the
// copy of a label moved to the first live instruction (the label twice
// would be an error when read), and the recounted copy of a SKIP (its
// count leaves out the deleted instructions, which are written too).
void TableWriter::LigTable() {
  const LigList& list = model_.settings.ownLigTable;
  if (list.empty()) return;
  CommentBlock();
  Line(kB5 + "(LIGTABLE");
  const CodeText code = [this](uint8_t c) { return VfCode(c); };
  std::bitset<257> movedLabels;
  const LigRecord* prev = nullptr;
  for (const LigRecord* r = list.head; r; prev = r, r = r->next) {
    const std::size_t slot = r->kind == TLig::LabelBoundary ? 256 : r->char1;
    if (prev && prev->kind == TLig::Skip && prev->state == LigState::Replaced) continue;
    if (IsLabel(r->kind)) {
      if (movedLabels[slot]) continue;
      if (r->state == LigState::Replaced) movedLabels[slot] = true;
    }
    Line(kB10 + LigRecordText(*r, code));
  }
  Line(kB5 + ")");
}

void TableWriter::DviBlock(const DviList& list) {
  Line(kB8 + "(DVI ");
  bool fontWritten = false;  // a SELECTFONT written for the font before a selection
  ForEachDviCommand(list, [&](const DviNode& n, const DviFont& font) {
    switch (n.kind) {
      case DviKind::SelectFont:
        Line(kB12 + "(" + DviKindName(n.kind) + " D " + FormatInt(n.font) + ")");
        break;
      case DviKind::SetChar:
        // A character set before any SELECTFONT comes from the font before
        // a selection: the saved table names it.
        if (!font.selected && !fontWritten) {
          Line(kB12 + "(" + DviKindName(DviKind::SelectFont) + " D " + FormatInt(font.number) +
               ")");
          fontWritten = true;
        }
        Line(kB12 + "(" + DviKindName(n.kind) + " " + FontCode(n.character, n.glyph) + ")");
        break;
      case DviKind::SetRule:
        Line(kB12 + "(" + DviKindName(n.kind) + " R " + FormatReal(n.value1) + " R " +
             FormatReal(n.value2) + ")");
        break;
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        Line(kB12 + "(" + DviKindName(n.kind) + " R " + FormatReal(n.value1) + ")");
        break;
      case DviKind::Push:
      case DviKind::Pop: Line(kB12 + "(" + DviKindName(n.kind) + ")"); break;
      case DviKind::Special:
      case DviKind::SpecialHex: Line(kB12 + "(" + DviKindName(n.kind) + " " + n.text + ")"); break;
    }
  });
  Line(kB8 + ")");
}

void TableWriter::Character(uint8_t code, const VirtualChar& e) {
  Line(kB5 + "(CHARACTER " + VfCode(code));
  Item(kPhantomSwitch.Name(e.phantom));
  switch (e.glyph) {
    case GlyphSource::Unknown: Item("UNKNOWN"); break;
    case GlyphSource::Mapped:
      Item(SelectAndSet(e.map.font, FontCode(e.map.character, model_.mapCharNames[code])));
      break;
    case GlyphSource::Composite:
      Item(SelectAndSet(e.map.font, Code(e.map.character)));
      for (const std::string& item : CompositeItems(e, [this](uint8_t c) { return Code(c); }))
        Item(item);
      break;
    case GlyphSource::Discarded: Item("DISCARD"); break;
    case GlyphSource::DviProgram:
      // A DVI character that names a character of its own takes that
      // one's metrics; the names come first, for they end a DVI list.
      if (MappedFromRealFont(e))
        Item(SelectAndSet(e.map.font, FontCode(e.map.character, model_.mapCharNames[code])));
      DviBlock(e.dviList);
      break;
  }
  if (InVirtualFont(e)) {
    if (e.tfm.data) {
      Item("TFMFONT D " + FormatByte(e.tfm.font));
      Item("TFMCHAR " + FontCode(e.tfm.character, model_.tfmCharNames[code]));
    } else if (e.tfm.given) {
      Item("NOTFMDATA");
    }
    if (e.given.pkWidth) Item("PKWIDTH R " + FormatReal(e.pkWidth));
    Item(kAutoTfmWidthSwitch.Name(e.autoTfmWidth));
    if (e.given.charWd) Item("CHARWD R " + FormatReal(e.charWd));
    if (e.given.charHt) Item("CHARHT R " + FormatReal(e.charHt));
    if (e.given.charDp) Item("CHARDP R " + FormatReal(e.charDp));
    if (e.given.charIc) Item("CHARIC R " + FormatReal(e.charIc));
    if (e.given.nextLarger) Item("NEXTLARGER " + VfCode(e.nextLarger));
    if (e.given.varChar) {
      Line(kB8 + "(VARCHAR");
      if (e.given.top) Line(kB8 + "   (TOP " + VfCode(e.varTop) + ")");
      if (e.given.mid) Line(kB8 + "   (MID " + VfCode(e.varMid) + ")");
      if (e.given.bot) Line(kB8 + "   (BOT " + VfCode(e.varBot) + ")");
      if (e.given.rep) Line(kB8 + "   (REP " + VfCode(e.varRep) + ")");
      Line(kB8 + ")");
    }
  }
  Line(kB5 + ")");
}

void TableWriter::Characters() {
  const bool full = model_.settings.saveTableFull;
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& e = model_.chars[static_cast<std::size_t>(c)];
    if (full || e.glyph != GlyphSource::Unknown) Character(static_cast<uint8_t>(c), e);
  }
}

void TableWriter::Discards() {
  const std::list<DiscardEntry>& list = model_.settings.discardList;
  if (list.empty()) return;
  CommentBlock();
  for (const DiscardEntry& d : list)
    Line(kB5 + "(DISCARDCHAR (" +
         SelectAndSet(d.font, FontCode(static_cast<uint8_t>(d.character), d.glyph)) + "))");
}

// The DISCARD codes as runs of consecutive codes.
void TableWriter::NotAutoAddChars() {
  const VirtualCharTable& chars = model_.chars;
  int c = 0;
  while (c < 256) {
    if (chars[static_cast<std::size_t>(c)].glyph != GlyphSource::Discarded) {
      ++c;
      continue;
    }
    int last = c;
    while (last < 255 && chars[static_cast<std::size_t>(last + 1)].glyph == GlyphSource::Discarded)
      ++last;
    const uint8_t a = static_cast<uint8_t>(c);
    const uint8_t b = static_cast<uint8_t>(last);
    if (a < b)
      Line(kB5 + "(NOTAUTOADDCHAR (RANGE " + VfCode(a) + " " + VfCode(b) + "))");
    else
      Line(kB5 + "(NOTAUTOADDCHAR (CHAR " + VfCode(a) + "))");
    c = last + 1;
  }
}

void TableWriter::Write() {
  Heading();
  CommentBlock();
  Units();
  CommentBlock();
  Output();
  Title();
  Header();
  CommentBlock();
  Options();
  CommentBlock();
  Variables();
  CommentBlock();
  MapFonts();
  CommentBlock();
  LigUnits();
  LigTable();
  CommentBlock();
  Characters();
  Discards();
  CommentBlock();
  NotAutoAddChars();
}

}  // namespace

void WriteMapTable(const FontModel& model, const VariableList& variables,
                   const SavedTableSource& source, LineSink& out) {
  TableWriter(model, variables, source, out).Write();
}

}  // namespace glymix
