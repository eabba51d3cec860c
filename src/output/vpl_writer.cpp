#include "output/vpl_writer.h"

#include <optional>
#include <string>

#include "base/number_format.h"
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
  Line("(VTITLE " + s_.vTitle + " ");
  Line("   (" + DateText(now_) + ")");
  Line("   )");
}

void VplWriter::WriteFace() {
  const int face = s_.header.data.face;
  if (face <= 17)
    Line(std::string("(FACE F ") + kFaceCodes[face] + ")");
  else
    Line("(FACE O " + FormatOct3(static_cast<uint8_t>(face & 0xFF)) + ")");
}

void VplWriter::WriteFontDimen() {
  if (!s_.fontDimenGiven) return;
  Line("(FONTDIMEN");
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
    Line("(MAPFONT D " + FormatInt(n));
    Line("   (FONTNAME " + SplitFileName(slot.fontName).name + ")");
    if (!slot.fontArea.empty()) Line("   (FONTAREA " + slot.fontArea + ")");
    if (const std::optional<long double> at = MapFontAt(slot, h))
      Line("   (FONTAT R " + FormatReal(*at) + ")");
    Line("   (FONTCHECKSUM O " + FormatUnsigned(slot.checksum, 8) + ")");
    Line("   (FONTDSIZE R " + FormatReal(slot.designSize) + ")");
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
  Line("(LIGTABLE");
  if (!m_.joinedBoundaryList.empty()) {
    Line("   (LABEL BOUNDARYCHAR)");
    WriteLigRecords(m_.joinedBoundaryList);
    Line("   (STOP) (COMMENT (LABEL BOUNDARYCHAR))");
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
        Line("      (SELECTFONT D " + FormatInt(n.font) + ")");
        fontWritten = true;
        break;
      case DviKind::SetChar:
        // A list that sets a character before any SELECTFONT sets it from
        // the font before a selection: the VPL names that font.
        if (!font.selected && !fontWritten) {
          Line("      (SELECTFONT D " + FormatInt(font.number) + ")");
          fontWritten = true;
        }
        Line("      (SETCHAR " + Code(n.character) + ")");
        break;
      case DviKind::SetRule:
        Line("      (SETRULE R " + FormatReal(n.value1) + " R " + FormatReal(n.value2) + ")");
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
      case DviKind::Push: Line("      (PUSH)"); break;
      case DviKind::Pop: Line("      (POP)"); break;
      case DviKind::Special: Line("      (SPECIAL " + n.text + ")"); break;
      case DviKind::SpecialHex: Line("      (SPECIALHEX " + n.text + ")"); break;
    }
  });
}

void VplWriter::WriteLarger(const VirtualChar& e) {
  switch (e.largerKind) {
    case LargerKind::None: break;
    case LargerKind::NextLarger: Line("   (NEXTLARGER " + Code(e.nextLarger) + ")"); break;
    case LargerKind::VarChar:
    case LargerKind::VarCharRep: {
      std::string line = "   (VARCHAR (TOP " + Code(e.varTop) + ")(MID " + Code(e.varMid) +
                         ")(BOT " + Code(e.varBot) + ")";
      if (e.largerKind == LargerKind::VarCharRep) line += "(REP " + Code(e.varRep) + ")";
      Line(line + ")");
      break;
    }
  }
}

void VplWriter::WriteCharacter(uint8_t code, const VirtualChar& e) {
  const bool dvi = e.glyph == GlyphSource::DviProgram;
  Line("(CHARACTER " + Code(code));
  if (e.charWd != 0.0L) Line("   (CHARWD R " + FormatReal(e.charWd) + ")");
  if (e.charHt != 0.0L) Line("   (CHARHT R " + FormatReal(e.charHt) + ")");
  if (e.charDp != 0.0L) Line("   (CHARDP R " + FormatReal(e.charDp) + ")");
  if (e.charIc != 0.0L) Line("   (CHARIC R " + FormatReal(e.charIc) + ")");
  WriteLarger(e);

  const bool centered = CentersGlyph(e);
  const std::string pushLine =
      "      (PUSH)(MOVERIGHT R " + FormatReal((e.charWd - e.pkWidth) * 0.5L) + ")";
  const std::string popLine = "      (POP)(MOVERIGHT R " + FormatReal(e.charWd - e.pkWidth) + ")";
  const std::string setLine =
      "(SELECTFONT D " + FormatByte(e.map.font) + ")(SETCHAR " + Code(e.map.character) + ")";
  if (e.phantom) {
    Line("   (MAP (MOVERIGHT R " + FormatReal(e.charWd) + "))");
  } else if (!dvi && !e.composite.placed.empty() && IsComposite(e)) {
    Line("   (MAP ");
    if (centered) Line(pushLine);
    for (const std::string& line : CompositeProgram(e, [this](uint8_t c) { return Code(c); }))
      Line("      " + line);
    if (centered) Line(popLine);
    Line("      )");
  } else if (!dvi && !centered) {
    Line("   (MAP " + setLine + ")");
  } else if (!dvi) {
    Line("   (MAP ");
    Line(pushLine);
    Line("      " + setLine);
    Line(popLine);
    Line("      )");
  } else {
    Line("   (MAP ");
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
  if (!header.family.empty()) Line("(FAMILY " + header.family + ")");
  if (!header.codingScheme.empty()) Line("(CODINGSCHEME " + header.codingScheme + ")");
  if (s_.checksumGiven) Line("(CHECKSUM O " + FormatUnsigned(header.checksum, 8) + ")");
  WriteFace();
  Line("(DESIGNSIZE R " + FormatReal(header.designSize) + ")");
  Line("(DESIGNUNITS R " + FormatReal(header.designUnits) + ")");
  WriteFontDimen();
  if (s_.boundaryCharUsed) Line("(BOUNDARYCHAR " + Code(s_.boundaryChar) + ")");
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
