#include "output/vpl_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "driver/text_format.h"
#include "output/lig_listing.h"

namespace glymix {
namespace {

const char* const kMonthNames[12] = {"January ", "Febriary ", "March ",     "April ",
                                     "May ",     "June ",     "July ",      "August ",
                                     "September ", "October ", "November ", "December "};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Line texts of the FONTDIMEN parameters, in the order they are written:
// SUBDROP (19) stands before SUPDROP (18).
struct FontDimenLine {
  int parameter;
  const char* text;
};
const FontDimenLine kFontDimenLines[] = {
    {1, "   (SLANT R "},          {2, "   (SPACE R "},         {3, "   (STRETCH R "},
    {4, "   (SHRINK R "},         {5, "   (XHEIGHT R "},       {6, "   (QUAD R "},
    {7, "   (EXTRASPACE R "},     {8, "   (DEFAULTRULETHICKNESS R "},
    {9, "   (BIGOPSPACING1 R "},  {10, "   (BIGOPSPACING2 R "}, {11, "   (BIGOPSPACING3 R "},
    {12, "   (BIGOPSPACING4 R "}, {13, "   (BIGOPSPACING5 R "}, {14, "   (SUP2 R "},
    {15, "   (SUP3 R "},          {16, "   (SUB1 R "},          {17, "   (SUB2 R "},
    {19, "   (SUBDROP R "},       {18, "   (SUPDROP R "},       {20, "   (DELIM1 R "},
    {21, "   (DELIM2 R "},        {22, "   (AXISHEIGHT R "},
};

constexpr std::size_t kDviStackSize = 20;
constexpr long double kLargestDesignSize = 2047.99L;

void WriteTitle(RunContext& ctx, LineSink& out) {
  const std::string& title = ctx.model.settings.vTitle;
  if (title.empty()) return;
  out.WriteLine("(VTITLE " + title + " ");
  out.WriteLine("   (" + DateText(Now(ctx.env.sourceDateEpoch)) + ")");
  out.WriteLine("   )");
}

void WriteFace(RunContext& ctx, LineSink& out, HeaderData& header) {
  if (header.face < 0) {
    ctx.Log("*** Warning : Font Face < 0 : " + FormatInt(header.face));
    ctx.Log("              Font Face is set to 0");
    out.WriteLine("(FACE O 0)");
    header.face = 0;
  } else if (header.face <= 17) {
    out.WriteLine(std::string("(FACE F ") + kFaceCodes[header.face] + ")");
  } else {
    out.WriteLine("(FACE O " + FormatOct3(static_cast<uint8_t>(header.face & 0xFF)) + ")");
  }
}

// TeX takes a design size from 1 up to below 2048 points.
void WriteDesignSize(RunContext& ctx, LineSink& out, HeaderData& header) {
  if (header.designSize < 1.0L) {
    ctx.Log("*** Warning : DESIGNSIZE < 1.0 : " + FormatRealSci(header.designSize));
    ctx.Log("              DESIGNSIZE is set to 1.0");
    header.designSize = 1.0L;
  }
  if (header.designSize >= 2048.0L) {
    ctx.Log("*** Warning : DESIGNSIZE >= 2048.0 : " + FormatRealSci(header.designSize));
    ctx.Log("              DESIGNSIZE is set to 2047.99");
    header.designSize = kLargestDesignSize;
  }
  out.WriteLine("(DESIGNSIZE R " + FormatReal(header.designSize) + ")");
}

void WriteFontDimen(RunContext& ctx, LineSink& out) {
  const RunSettings& s = ctx.model.settings;
  if (!s.fontDimenGiven) return;
  out.WriteLine("(FONTDIMEN");
  for (const FontDimenLine& line : kFontDimenLines) {
    const long double value = s.header.fontDimen[line.parameter];
    if (line.parameter > 7 && value == 0.0L) continue;
    out.WriteLine(line.text + FormatReal(value) + ")");
  }
  out.WriteLine("   )");
}

void WriteMapFonts(RunContext& ctx, LineSink& out) {
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = ctx.model.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used) continue;
    out.WriteLine("(MAPFONT D " + FormatInt(n));
    out.WriteLine("   (FONTNAME " + SplitFileName(slot.fontName).name + ")");
    if (!slot.fontArea.empty()) out.WriteLine("   (FONTAREA " + slot.fontArea + ")");
    // FONTAT is given in points; the VPL takes it in the virtual font's
    // design units, as it takes every other dimension. A font without
    // FONTAT is used at its own design size (its metrics were scaled so),
    // which the VPL must say when that differs from the virtual one.
    const HeaderData& h = ctx.model.settings.header.data;
    if (slot.fontAtGiven) {
      out.WriteLine("   (FONTAT R " + FormatReal(slot.fontAt * h.designUnits / h.designSize) + ")");
    } else if (slot.designSize != h.designSize) {
      out.WriteLine("   (FONTAT R " + FormatReal(slot.designSize * h.designUnits / h.designSize) +
                    ")");
    }
    out.WriteLine("   (FONTCHECKSUM O " + FormatUnsigned(slot.checksum, 8) + ")");
    out.WriteLine("   (FONTDSIZE R " + FormatReal(slot.designSize) + ")");
    out.WriteLine("   )");
  }
}

void WriteLigRecords(RunContext& ctx, LineSink& out, const LigList& list) {
  for (const LigRecord* r = list.head; r; r = r->next) {
    // The boundary program has its own list and its own label line.
    if (r->kind == TLig::LabelBoundary) ctx.Log("*** Internal Error : LABEL BOUNDARYCHAR appears");
    out.WriteLine("   " + LigRecordText(ctx, *r));
  }
}

void WriteLigTable(RunContext& ctx, LineSink& out) {
  const FontModel& m = ctx.model;
  const LigList& external = m.settings.tableLigTable;
  if (m.joinedBoundaryList.empty() && m.joinedLigList.empty() && external.empty()) return;
  out.WriteLine("(LIGTABLE");
  if (!m.joinedBoundaryList.empty()) {
    out.WriteLine("   (LABEL BOUNDARYCHAR)");
    WriteLigRecords(ctx, out, m.joinedBoundaryList);
    out.WriteLine("   (STOP) (COMMENT (LABEL BOUNDARYCHAR))");
  }
  WriteLigRecords(ctx, out, m.joinedLigList);
  WriteLigRecords(ctx, out, external);
  out.WriteLine("   )");
}

// Derives the box of a character built from DVI commands by following
// its moves; the values it sets stay in the record.
void WalkDviList(RunContext& ctx, CharMapEntry& e) {
  long double h = 0.0L, v = 0.0L, height = 0.0L, depth = 0.0L;
  std::array<std::pair<long double, long double>, kDviStackSize> stack{};
  std::size_t depthOfStack = 0;
  for (const DviNode& n : e.dviList) {
    switch (n.kind) {
      case DviKind::SetChar:
        h += n.width;
        height = std::max(height, v + n.height);
        depth = std::max(depth, n.depth - v);
        break;
      case DviKind::SetRule:
        h += n.value2;
        height = std::max(height, v + n.value1);
        break;
      case DviKind::MoveRight: h += n.value1; break;
      case DviKind::MoveLeft: h -= n.value1; break;
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        v += n.kind == DviKind::MoveUp ? n.value1 : -n.value1;
        height = std::max(height, v);
        depth = std::max(depth, -v);
        break;
      case DviKind::Push:
        if (depthOfStack == kDviStackSize) {
          ctx.Log("*** Internal Error : Push/Pop DVI Stack is exhausted");
        } else {
          stack[depthOfStack++] = {h, v};
        }
        break;
      case DviKind::Pop:
        if (depthOfStack == 0) {
          ctx.Log("*** Internal Error : Push/Pop DVI Stack error");
        } else {
          --depthOfStack;
          h = stack[depthOfStack].first;
          v = stack[depthOfStack].second;
        }
        break;
      case DviKind::SelectFont:
      case DviKind::Special:
      case DviKind::SpecialHex:
        break;
    }
  }
  if (!e.tfmData && !e.mapFontGiven && !e.mapCharGiven) {
    if (!e.charWdGiven) e.charWd = h;
    if (!e.charHtGiven) e.charHt = height;
    if (!e.charDpGiven) e.charDp = depth;
  }
  if (!e.pkWidthGiven) e.pkWidth = h;
}

void WriteDviCommands(RunContext& ctx, LineSink& out, const CharMapEntry& e) {
  bool fontSelected = false;
  for (const DviNode& n : e.dviList) {
    switch (n.kind) {
      case DviKind::SelectFont:
        out.WriteLine("      (SELECTFONT D " + FormatInt(n.font) + ")");
        fontSelected = true;
        break;
      case DviKind::SetChar:
        // A list that sets a character without naming a font means font 0.
        if (!fontSelected) out.WriteLine("      (SELECTFONT D 0)");
        fontSelected = true;
        out.WriteLine("      (SETCHAR " + ctx.CharCode(n.character) + ")");
        break;
      case DviKind::SetRule:
        out.WriteLine("      (SETRULE R " + FormatReal(n.value1) + " R " + FormatReal(n.value2) +
                      ")");
        break;
      case DviKind::MoveRight:
        out.WriteLine("      (MOVERIGHT R " + FormatReal(n.value1) + ")");
        break;
      case DviKind::MoveLeft:
        out.WriteLine("      (MOVELEFT R" + FormatReal(n.value1) + ")");
        break;
      case DviKind::MoveUp:
        out.WriteLine("      (MOVEUP R " + FormatReal(n.value1) + ")");
        break;
      case DviKind::MoveDown:
        out.WriteLine("      (MOVEDOWN R " + FormatReal(n.value1) + ")");
        break;
      case DviKind::Push: out.WriteLine("      (PUSH)"); break;
      case DviKind::Pop: out.WriteLine("      (POP)"); break;
      case DviKind::Special: out.WriteLine("      (SPECIAL " + n.text + ")"); break;
      case DviKind::SpecialHex: out.WriteLine("      (SPECIALHEX " + n.text + ")"); break;
    }
  }
}

void WriteLarger(RunContext& ctx, LineSink& out, const CharMapEntry& e) {
  switch (e.largerKind) {
    case LargerKind::None: break;
    case LargerKind::NextLarger:
      out.WriteLine("   (NEXTLARGER " + ctx.CharCode(e.nextLarger) + ")");
      break;
    case LargerKind::VarChar:
    case LargerKind::VarCharRep: {
      std::string line = "   (VARCHAR (TOP " + ctx.CharCode(e.varTop) + ")(MID " +
                         ctx.CharCode(e.varMid) + ")(BOT " + ctx.CharCode(e.varBot) + ")";
      if (e.largerKind == LargerKind::VarCharRep) line += "(REP " + ctx.CharCode(e.varRep) + ")";
      out.WriteLine(line + ")");
      break;
    }
  }
}

void WriteCharacter(RunContext& ctx, LineSink& out, uint8_t code, CharMapEntry& e) {
  const bool dvi = e.status == CharStatus::SetDvi;
  out.WriteLine("(CHARACTER " + ctx.CharCode(code));
  if (dvi) WalkDviList(ctx, e);
  if (e.charWd != 0.0L) out.WriteLine("   (CHARWD R " + FormatReal(e.charWd) + ")");
  if (e.charHt != 0.0L) out.WriteLine("   (CHARHT R " + FormatReal(e.charHt) + ")");
  if (e.charDp != 0.0L) out.WriteLine("   (CHARDP R " + FormatReal(e.charDp) + ")");
  if (e.charIc != 0.0L) out.WriteLine("   (CHARIC R " + FormatReal(e.charIc) + ")");
  WriteLarger(ctx, out, e);

  // The glyph keeps its own width inside a box of another width: center it.
  const bool centered = e.pkWidthGiven || (e.autoTfmWidth && (e.charWdGiven || e.tfmData));
  const std::string pushLine =
      "      (PUSH)(MOVERIGHT R " + FormatReal((e.charWd - e.pkWidth) * 0.5L) + ")";
  const std::string popLine = "      (POP)(MOVERIGHT R " + FormatReal(e.charWd - e.pkWidth) + ")";
  const std::string setLine = "(SELECTFONT D " + FormatByte(e.mapFont) + ")(SETCHAR " +
                              ctx.CharCode(e.mapChar) + ")";
  if (e.phantom) {
    out.WriteLine("   (MAP (MOVERIGHT R " + FormatReal(e.charWd) + "))");
  } else if (!dvi && !centered) {
    out.WriteLine("   (MAP " + setLine + ")");
  } else if (!dvi) {
    out.WriteLine("   (MAP ");
    out.WriteLine(pushLine);
    out.WriteLine("      " + setLine);
    out.WriteLine(popLine);
    out.WriteLine("      )");
  } else {
    out.WriteLine("   (MAP ");
    if (centered) out.WriteLine(pushLine);
    WriteDviCommands(ctx, out, e);
    if (centered) out.WriteLine(popLine);
    out.WriteLine("      )");
  }
  out.WriteLine("   )");
}

}  // namespace

std::string DateText(const DateTime& date) {
  const std::string month = date.month >= 1 && date.month <= 12
                                ? kMonthNames[date.month - 1]
                                : FormatInt(date.month) + " ";
  const std::string weekday =
      date.weekday >= 0 && date.weekday <= 6 ? kWeekdayNames[date.weekday] : FormatInt(date.weekday);
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%2d, %4d", date.day, date.year);
  return month + numbers + " [" + weekday + "]";
}

void WriteVpl(RunContext& ctx, LineSink& out) {
  RunSettings& s = ctx.model.settings;
  HeaderData& header = s.header.data;
  WriteTitle(ctx, out);
  if (!header.family.empty()) out.WriteLine("(FAMILY " + header.family + ")");
  if (!header.codingScheme.empty()) out.WriteLine("(CODINGSCHEME " + header.codingScheme + ")");
  if (s.checksumGiven) out.WriteLine("(CHECKSUM O " + FormatUnsigned(header.checksum, 8) + ")");
  WriteFace(ctx, out, header);
  WriteDesignSize(ctx, out, header);
  out.WriteLine("(DESIGNUNITS R " + FormatReal(header.designUnits) + ")");
  WriteFontDimen(ctx, out);
  if (s.boundaryCharUsed) out.WriteLine("(BOUNDARYCHAR " + ctx.CharCode(s.boundaryChar) + ")");
  WriteMapFonts(ctx, out);
  WriteLigTable(ctx, out);
  for (int c = 0; c < 256; ++c) {
    CharMapEntry& e = ctx.model.chars[static_cast<std::size_t>(c)];
    if (e.status == CharStatus::Map || e.status == CharStatus::SetDvi)
      WriteCharacter(ctx, out, static_cast<uint8_t>(c), e);
  }
}

}  // namespace glymix
