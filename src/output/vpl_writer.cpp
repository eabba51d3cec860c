#include "output/vpl_writer.h"

#include <optional>
#include <string>

#include "base/number_format.h"
#include "base/property_names.h"
#include "base/text_format.h"
#include "model/dvi_walk.h"
#include "model/lig_record_text.h"
#include "model/vocabulary.h"
#include "output/composite_text.h"

namespace glymix {
namespace {

// Writes a model that is ready for output (PrepareOutput ran on it).
class VplWriter {
 public:
  VplWriter(const FontModel& model, const DateTime& now, LineSink& out)
      : m_(model), s_(model.settings), now_(now), out_(out) {}
  void Write();

 private:
  std::string Code(uint8_t c) const { return s_.CharCode(c); }
  // "(NAME ": a property opened, its value to follow.
  static std::string Open(const char* name) { return std::string("(") + name + " "; }
  void Line(const std::string& text) { out_.WriteLine(text); }
  void WriteTitle();
  void WriteFace();
  void WriteFontDimen();
  void WriteMapFonts();
  void WriteLigRecords(const LigList& list);
  void WriteLigTable();
  void WriteDviCommands(const VirtualChar& e);
  void WriteLarger(const VirtualChar& e);
  void WriteCharacter(uint8_t code, const VirtualChar& e);

  const FontModel& m_;
  const RunSettings& s_;
  const DateTime& now_;
  LineSink& out_;
};

void VplWriter::WriteTitle() {
  if (s_.vTitle.empty()) return;
  Line(Open(property::kVtitle) + s_.vTitle + " ");
  Line("   (" + DateText(now_) + ")");
  Line("   )");
}

void VplWriter::WriteFace() {
  const int face = s_.header.data.face;
  if (face <= 17)
    Line(Open(property::kFace) + "F " + kFaceCodes[face] + ")");
  else
    Line(Open(property::kFace) + "O " + FormatOct3(static_cast<uint8_t>(face & 0xFF)) + ")");
}

void VplWriter::WriteFontDimen() {
  if (!s_.fontDimenGiven) return;
  Line(std::string("(") + property::kFontDimen);
  for (int k : kFontDimenWriteOrder) {
    const long double value = s_.header.fontDimen[k];
    if (k > 7 && value == 0.0L) continue;
    Line(std::string("   (") + FontDimenVplName(k) + " R " + FormatReal(value) + ")");
  }
  Line("   )");
}

void VplWriter::WriteMapFonts() {
  const HeaderData& h = s_.header.data;
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = m_.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used) continue;
    Line(Open(property::kMapFont) + "D " + FormatInt(n));
    Line("   " + Open(property::kFontName) + SplitFileName(slot.fontName).name + ")");
    if (!slot.fontArea.empty()) Line("   " + Open(property::kFontArea) + slot.fontArea + ")");
    if (const std::optional<long double> at = MapFontAt(slot, h))
      Line("   " + Open(property::kFontAt) + "R " + FormatReal(*at) + ")");
    Line("   " + Open(property::kFontChecksum) + "O " + FormatUnsigned(slot.checksum, 8) + ")");
    Line("   " + Open(property::kFontDsize) + "R " + FormatReal(slot.designSize) + ")");
    Line("   )");
  }
}

void VplWriter::WriteLigRecords(const LigList& list) {
  const CodeText code = [this](uint8_t c) { return Code(c); };
  for (const LigRecord* r = list.head; r; r = r->next) Line("   " + LigRecordText(*r, code));
}

void VplWriter::WriteLigTable() {
  const LigList& own = s_.ownLigTable;
  if (m_.joinedBoundaryList.empty() && m_.joinedLigList.empty() && own.empty()) return;
  Line(std::string("(") + property::kLigTable);
  if (!m_.joinedBoundaryList.empty()) {
    const std::string labelBoundary = Open(property::kLabel) + property::kBoundaryChar + ")";
    Line("   " + labelBoundary);
    WriteLigRecords(m_.joinedBoundaryList);
    Line(std::string("   (") + property::kStop + ") " + Open(property::kComment) + labelBoundary +
         ")");
  }
  WriteLigRecords(m_.joinedLigList);
  WriteLigRecords(own);
  Line("   )");
}

void VplWriter::WriteDviCommands(const VirtualChar& e) {
  bool fontWritten = false;
  ForEachDviCommand(e.dviList, [&](const DviNode& n, const DviFont& font) {
    switch (n.kind) {
      case DviKind::SelectFont:
        Line("      " + Open(property::kSelectFont) + "D " + FormatInt(n.font) + ")");
        fontWritten = true;
        break;
      case DviKind::SetChar:
        // A list that sets a character before any SELECTFONT sets it from
        // the font before a selection: the VPL names that font.
        if (!font.selected && !fontWritten) {
          Line("      " + Open(property::kSelectFont) + "D " + FormatInt(font.number) + ")");
          fontWritten = true;
        }
        Line("      " + Open(property::kSetChar) + Code(n.character) + ")");
        break;
      case DviKind::SetRule:
        Line("      " + Open(property::kSetRule) + "R " + FormatReal(n.value1) + " R " + FormatReal(n.value2) + ")");
        break;
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        // MOVELEFT has its number right after the R, as it always had;
        // vptovf reads both forms alike.
        Line("      (" + std::string(DviKindName(n.kind)) +
             (n.kind == DviKind::MoveLeft ? " R" : " R ") + FormatReal(n.value1) + ")");
        break;
      case DviKind::Push: Line(std::string("      (") + property::kPush + ")"); break;
      case DviKind::Pop: Line(std::string("      (") + property::kPop + ")"); break;
      case DviKind::Special: Line("      " + Open(property::kSpecial) + n.text + ")"); break;
      case DviKind::SpecialHex: Line("      " + Open(property::kSpecialHex) + n.text + ")"); break;
    }
  });
}

void VplWriter::WriteLarger(const VirtualChar& e) {
  switch (e.largerKind) {
    case LargerKind::None: break;
    case LargerKind::NextLarger: Line("   " + Open(property::kNextLarger) + Code(e.nextLarger) + ")"); break;
    case LargerKind::VarChar:
    case LargerKind::VarCharRep: {
      std::string line = "   " + Open(property::kVarChar) + Open(property::kTop) +
                         Code(e.varTop) + ")" + Open(property::kMid) + Code(e.varMid) + ")" +
                         Open(property::kBot) + Code(e.varBot) + ")";
      if (e.largerKind == LargerKind::VarCharRep)
        line += Open(property::kRep) + Code(e.varRep) + ")";
      Line(line + ")");
      break;
    }
  }
}

void VplWriter::WriteCharacter(uint8_t code, const VirtualChar& e) {
  const bool dvi = e.glyph == GlyphSource::DviProgram;
  Line(Open(property::kCharacter) + Code(code));
  if (e.charWd != 0.0L) Line("   " + Open(property::kCharWd) + "R " + FormatReal(e.charWd) + ")");
  if (e.charHt != 0.0L) Line("   " + Open(property::kCharHt) + "R " + FormatReal(e.charHt) + ")");
  if (e.charDp != 0.0L) Line("   " + Open(property::kCharDp) + "R " + FormatReal(e.charDp) + ")");
  if (e.charIc != 0.0L) Line("   " + Open(property::kCharIc) + "R " + FormatReal(e.charIc) + ")");
  WriteLarger(e);

  const bool centered = CentersGlyph(e);
  const std::string moveRight = Open(property::kMoveRight) + "R ";
  const std::string pushLine = std::string("      (") + property::kPush + ")" + moveRight +
                               FormatReal((e.charWd - e.pkWidth) * 0.5L) + ")";
  const std::string popLine = std::string("      (") + property::kPop + ")" + moveRight +
                              FormatReal(e.charWd - e.pkWidth) + ")";
  const std::string setLine = Open(property::kSelectFont) + "D " + FormatByte(e.map.font) + ")" +
                              Open(property::kSetChar) + Code(e.map.character) + ")";
  const std::string openMap = "   " + Open(property::kMap);
  if (e.phantom) {
    Line(openMap + moveRight + FormatReal(e.charWd) + "))");
  } else if (!dvi && !e.composite.placed.empty() && IsComposite(e)) {
    Line(openMap);
    if (centered) Line(pushLine);
    for (const std::string& line : CompositeProgram(e, [this](uint8_t c) { return Code(c); }))
      Line("      " + line);
    if (centered) Line(popLine);
    Line("      )");
  } else if (!dvi && !centered) {
    Line(openMap + setLine + ")");
  } else if (!dvi) {
    Line(openMap);
    Line(pushLine);
    Line("      " + setLine);
    Line(popLine);
    Line("      )");
  } else {
    Line(openMap);
    if (centered) Line(pushLine);
    WriteDviCommands(e);
    if (centered) Line(popLine);
    Line("      )");
  }
  Line("   )");
}

void VplWriter::Write() {
  const HeaderData& header = s_.header.data;
  WriteTitle();
  if (!header.family.empty()) Line(Open(property::kFamily) + header.family + ")");
  if (!header.codingScheme.empty())
    Line(Open(property::kCodingScheme) + header.codingScheme + ")");
  if (s_.checksumGiven)
    Line(Open(property::kChecksum) + "O " + FormatUnsigned(header.checksum, 8) + ")");
  WriteFace();
  Line(Open(property::kDesignSize) + "R " + FormatReal(header.designSize) + ")");
  Line(Open(property::kDesignUnits) + "R " + FormatReal(header.designUnits) + ")");
  WriteFontDimen();
  if (s_.boundaryCharUsed) Line(Open(property::kBoundaryChar) + Code(s_.boundaryChar) + ")");
  WriteMapFonts();
  WriteLigTable();
  for (int c = 0; c < 256; ++c) {
    const VirtualChar& e = m_.chars[static_cast<std::size_t>(c)];
    if (InVirtualFont(e))
      WriteCharacter(static_cast<uint8_t>(c), e);
  }
}

}  // namespace

void WriteVpl(const FontModel& model, const DateTime& now, LineSink& out) {
  VplWriter(model, now, out).Write();
}

}  // namespace glymix
