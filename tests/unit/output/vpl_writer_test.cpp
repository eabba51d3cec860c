/*
 * Pins the VPL text the writer makes from a font model, together with the console messages, the
 * error flag and the values left in the model. Most tests fill a VplModel by hand and call its
 * Write(), which corrects the design values, prepares the model and then writes it to memory, so
 * that one model carries both the input and the results. The table of scenarios serves two tests:
 * one compares the written lines with the expected ones, the other compiles those expected lines
 * with vptovf. The last tests go round the fixture and drive the writer, or its text buffer,
 * directly.
 */
#include "output/vpl_writer.h"

#include "engine/font_check.h"
#include "engine/output_preparation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "model/lig_record_text.h"

#include "unit/dvi_node_builders.h"
#include "unit/test_context.h"
#include "unit/writers_test_support.h"

namespace glymix {
namespace {

using testing::AddLig;
using testing::Move;
using testing::Plain;
using testing::Rule;
using testing::SelectFont;
using testing::SetChar;
using Lines = std::vector<std::string>;

// Monday 7 October 2024, 09:05:07 UTC.
constexpr const char* kMonday = "1728291907";

// The model of one run, built by hand as the readers and the engine
// would leave it.
class VplModel {
 public:
  VplModel() {
    ctx.env.sourceDateEpoch = kMonday;
    settings().vTitle.clear();
  }
  RunSettings& settings() { return ctx.model.settings; }
  HeaderData& header() { return ctx.model.settings.header.data; }
  VirtualChar& Char(uint8_t c) { return ctx.model.chars[c]; }

  // Sets both flags because a MAPFONT block needs both: the scenario MapFontsAndMapCharacters has
  // a slot with only `defined` and one with only `used`, and neither is written. The reference
  // returned points into the model, so a case can go on to change the slot.
  FontSlot& UsedFont(int n, const std::string& name) {
    FontSlot& slot = ctx.model.slots[static_cast<std::size_t>(n)];
    slot.defined = true;
    slot.used = true;
    slot.fontName = name;
    return slot;
  }
  // The width goes into charWd but not into given.charWd, so it does not count as a given width in
  // the centering rule; a case that needs that sets given.charWd itself.
  VirtualChar& MapChar(uint8_t code, uint8_t font, uint8_t c, long double wd = 0.0L) {
    VirtualChar& e = Char(code);
    e.glyph = GlyphSource::Mapped;
    e.map.font = font;
    e.map.character = c;
    e.map.fontGiven = e.map.characterGiven = true;
    e.charWd = wd;
    return e;
  }
  // Leaves map.fontGiven and map.characterGiven alone, unlike MapChar: either of them would keep
  // the walk through the list from deriving the width, height and depth.
  VirtualChar& DviChar(uint8_t code, DviList list) {
    VirtualChar& e = Char(code);
    e.glyph = GlyphSource::DviProgram;
    e.map.character = code;
    e.dviList = std::move(list);
    return e;
  }

  // Works on the model itself and not on a copy: clamped header values and walked metrics are
  // still there afterwards, and tests read them through references taken before the call. Messages
  // reach the console during this call, so ConsoleLines() has to be read after it.
  Lines Write() {
    MemoryLineSink sink;
    // As the run sequence does once the header sources are read.
    CorrectDesignValues(ctx.report, ctx.model.settings.header.data);
    PrepareOutput(ctx.report, ctx.model);
    WriteVpl(ctx.model, ctx.Now(), sink);
    return sink.lines;
  }

  // Must be declared before `ctx`: members are initialised in the order of their declaration, and
  // the reference is bound to a part of this object.
  testing::TestContext t;
  RunContext& ctx = t.ctx;
};

// The header lines of a model that sets nothing.
Lines DefaultHeader() {
  // There is no CHECKSUM and no FONTDIMEN line here, as both appear only when the model gives
  // them. Cases that add fonts, ligatures or characters append their lines to these five.
  return {"(FAMILY UNSPECIFIED)", "(CODINGSCHEME UNSPECIFIED)", "(FACE F MRR)",
          "(DESIGNSIZE R 10.0)", "(DESIGNUNITS R 1.0)"};
}
Lines Join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Whole VPL files pinned line by line; each is also handed to vptovf.
struct Scenario {
  const char* name;
  // Receives a fresh model with an empty title. Only the comparing test runs it; the vptovf test
  // needs just the expected lines.
  std::function<void(VplModel&)> build;
  // Lines without their ends. They are also the input of vptovf, so a new scenario has to be a VPL
  // file that compiles without a message.
  Lines expected;
  // Everything Write() puts on the console, including the corrections made before the writer
  // itself runs.
  Lines console;  // the messages of the writer
};

// The table is built at the first call and shared by both tests. The builders capture nothing and
// work only on the model handed to them, so no state passes from one scenario to the next.
const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"DefaultTitleAndHeader",
       [](VplModel& m) { m.settings().vTitle = kDefaultVTitle; },
       Join({"(VTITLE Created by Glymix [TeX font mixer] (Version 1.3-a) ",
             "   (October  7, 2024 [Monday])", "   )"},
            DefaultHeader()),
       {}},

      {"HeaderValuesAndSevenLineFontDimen",
       [](VplModel& m) {
         m.header().family = "CMR";
         // An empty coding scheme leaves its line out altogether, rather than writing the property
         // without a value.
         m.header().codingScheme.clear();
         // Written in octal: 0x12345678 is 2215053170.
         m.header().checksum = 0x12345678u;
         m.settings().checksumGiven = true;
         m.header().face = 5;
         m.header().designSize = 0.5L;
         m.header().designUnits = 1000.0L;
         m.settings().fontDimenGiven = true;
         // Parameter 6 is the QUAD; with 1000 design units it is one design size. The first seven
         // parameters are written even when they are zero, while zeros behind them get no line, so
         // the block ends at EXTRASPACE.
         m.settings().header.fontDimen[6] = 1000.0L;
       },
       {"(FAMILY CMR)", "(CHECKSUM O 2215053170)", "(FACE F LIR)", "(DESIGNSIZE R 1.0)",
        "(DESIGNUNITS R 1000.0)", "(FONTDIMEN", "   (SLANT R 0.0)", "   (SPACE R 0.0)",
        "   (STRETCH R 0.0)", "   (SHRINK R 0.0)", "   (XHEIGHT R 0.0)", "   (QUAD R 1000.0)",
        "   (EXTRASPACE R 0.0)", "   )"},
       {"*** Warning : DESIGNSIZE < 1.0 :  5.00000000000000E-0001",
        "              DESIGNSIZE is set to 1.0"}},

      {"LargeDesignSizeOctalFaceAndFullFontDimen",
       [](VplModel& m) {
         // The first code past the three-letter faces, which end at 17; it is written as three
         // octal digits, 022.
         m.header().face = 18;
         m.header().designSize = 4096.0L;
         m.settings().fontDimenGiven = true;
         // Each parameter holds a tenth of its own index, so a value in the expected lines tells
         // which index it came from. This shows that 19 (SUBDROP, 1.9) is written before 18
         // (SUPDROP, 1.8).
         for (int k = 1; k <= kFontDimenCount; ++k)
           m.settings().header.fontDimen[k] = static_cast<long double>(k) / 10.0L;
         // Has to follow the loop, which would set it to 1.2. Behind the seventh parameter a zero
         // has no line, so BIGOPSPACING3 is followed directly by BIGOPSPACING5.
         m.settings().header.fontDimen[12] = 0.0L;
       },
       {"(FAMILY UNSPECIFIED)", "(CODINGSCHEME UNSPECIFIED)", "(FACE O 022)",
        "(DESIGNSIZE R 2047.99)", "(DESIGNUNITS R 1.0)", "(FONTDIMEN", "   (SLANT R 0.1)",
        "   (SPACE R 0.2)", "   (STRETCH R 0.3)", "   (SHRINK R 0.4)", "   (XHEIGHT R 0.5)",
        "   (QUAD R 0.6)", "   (EXTRASPACE R 0.7)", "   (DEFAULTRULETHICKNESS R 0.8)",
        "   (BIGOPSPACING1 R 0.9)", "   (BIGOPSPACING2 R 1.0)", "   (BIGOPSPACING3 R 1.1)",
        "   (BIGOPSPACING5 R 1.3)", "   (SUP2 R 1.4)", "   (SUP3 R 1.5)", "   (SUB1 R 1.6)",
        "   (SUB2 R 1.7)", "   (SUBDROP R 1.9)", "   (SUPDROP R 1.8)", "   (DELIM1 R 2.0)",
        "   (DELIM2 R 2.1)", "   (AXISHEIGHT R 2.2)", "   )"},
       {"*** Warning : DESIGNSIZE >= 2048.0 :  4.09600000000000E+0003",
        "              DESIGNSIZE is set to 2047.99"}},

      {"NegativeFace",
       [](VplModel& m) { m.header().face = -1; },
       {"(FAMILY UNSPECIFIED)", "(CODINGSCHEME UNSPECIFIED)", "(FACE F MRR)",
        "(DESIGNSIZE R 10.0)", "(DESIGNUNITS R 1.0)"},
       {"*** Warning : Font Face < 0 : -1", "              Font Face is set to 0"}},

      {"MapFontsAndMapCharacters",
       [](VplModel& m) {
         // Only the bare name reaches FONTNAME: the drive and the directories, here with
         // backslashes, and the extension are dropped, and the case of the letters is kept. The
         // slot's size equals that of the virtual font, so there is no FONTAT line.
         FontSlot& f0 = m.UsedFont(0, "C:\\FONTS\\CMR10.PL");
         // The largest 32-bit value, which must come out unsigned: a 3 and ten 7s in octal.
         f0.checksum = 0xFFFFFFFFu;
         FontSlot& f1 = m.UsedFont(1, "CMBX10");
         f1.used = false;  // defined, but no character refers to it
         FontSlot& f2 = m.UsedFont(2, "cmti10");
         f2.fontArea = "TEXFONTS";
         f2.fontAt = 12.0L;  // points: 1.2 of the design size 10
         f2.fontAtGiven = true;
         f2.checksum = 8;
         f2.designSize = 12.0L;
         m.ctx.model.slots[3].used = true;  // used, but never defined
         // Code 0 has no printable form and is written as O 000, both as the character's own code
         // and in SETCHAR.
         m.MapChar(0, 0, 0, 0.25L);
         VirtualChar& a = m.MapChar('A', 0, 'A', 0.5L);
         a.charHt = 0.7L;
         a.charIc = -0.01L;
         a.nextLarger = 'B';
         // Selects which of the larger-character fields is written; nextLarger counts only
         // together with this kind.
         a.largerKind = LargerKind::NextLarger;
         VirtualChar& b = m.MapChar('B', 2, 'b', 10.0L);
         b.pkWidth = 6.0L;
         // A given pkWidth asks for centering in charWd: the glyph moves right by (10 - 6) / 2 =
         // 2, and after the POP comes a move by the whole difference, 10 - 6 = 4.
         b.given.pkWidth = b.pkWidth;
         VirtualChar& c = m.MapChar('C', 0, 'C', 5.0L);
         // A phantom keeps its width but sets no glyph, so its MAP is a single MOVERIGHT by charWd
         // and selects no font.
         c.phantom = true;
         VirtualChar& d = m.MapChar('D', 0, 'D', 1.0L);
         d.largerKind = LargerKind::VarCharRep;
         d.varTop = 'A';
         d.varMid = 'B';
         d.varBot = 'C';
         d.varRep = 'D';
         VirtualChar& e = m.MapChar('E', 0, 'E', 1.0L);
         // This kind has no REP part, in contrast to 'D' above. The other three pieces are written
         // even when unset: varMid stays 0 and appears as (MID O 000).
         e.largerKind = LargerKind::VarChar;
         e.varTop = 'A';
         e.varBot = 'B';
         // A discarded character gets no CHARACTER block, like one whose source was never set.
         m.Char('F').glyph = GlyphSource::Discarded;
         m.Char('G').charWd = 1.0L;  // UNKNOWN: not part of the font
       },
       Join(DefaultHeader(),
            {"(MAPFONT D 0",
             "   (FONTNAME CMR10)",
             "   (FONTCHECKSUM O 37777777777)",
             "   (FONTDSIZE R 10.0)",
             "   )",
             "(MAPFONT D 2",
             "   (FONTNAME cmti10)",
             "   (FONTAREA TEXFONTS)",
             "   (FONTAT R 1.2)",
             "   (FONTCHECKSUM O 10)",
             "   (FONTDSIZE R 12.0)",
             "   )",
             "(CHARACTER O 000",
             "   (CHARWD R 0.25)",
             "   (MAP (SELECTFONT D 0)(SETCHAR O 000))",
             "   )",
             "(CHARACTER C A",
             "   (CHARWD R 0.5)",
             "   (CHARHT R 0.7)",
             "   (CHARIC R -0.01)",
             "   (NEXTLARGER C B)",
             "   (MAP (SELECTFONT D 0)(SETCHAR C A))",
             "   )",
             "(CHARACTER C B",
             "   (CHARWD R 10.0)",
             "   (MAP ",
             "      (PUSH)(MOVERIGHT R 2.0)",
             "      (SELECTFONT D 2)(SETCHAR C b)",
             "      (POP)(MOVERIGHT R 4.0)",
             "      )",
             "   )",
             "(CHARACTER C C",
             "   (CHARWD R 5.0)",
             "   (MAP (MOVERIGHT R 5.0))",
             "   )",
             "(CHARACTER C D",
             "   (CHARWD R 1.0)",
             "   (VARCHAR (TOP C A)(MID C B)(BOT C C)(REP C D))",
             "   (MAP (SELECTFONT D 0)(SETCHAR C D))",
             "   )",
             "(CHARACTER C E",
             "   (CHARWD R 1.0)",
             "   (VARCHAR (TOP C A)(MID O 000)(BOT C B))",
             "   (MAP (SELECTFONT D 0)(SETCHAR C E))",
             "   )"}),
       {}},

      {"LigtableWithBoundaryBlock",
       [](VplModel& m) {
         m.settings().boundaryChar = 'Z';
         m.settings().boundaryCharUsed = true;
         m.UsedFont(0, "CMR10");
         m.MapChar('A', 0, 'A', 0.5L);
         m.MapChar('B', 0, 'B', 0.5L);
         // This list holds bare instructions: the writer puts LABEL BOUNDARYCHAR before it and the
         // commented STOP behind it. The other two lists bring their own labels and stops.
         AddLig(m.ctx, m.ctx.model.joinedBoundaryList, TLig::Krn, 'A', 0, 0.5L);
         AddLig(m.ctx, m.ctx.model.joinedBoundaryList, TLig::Lig, 'B', 'A');
         LigList& main = m.ctx.model.joinedLigList;
         AddLig(m.ctx, main, TLig::Label, 'A');
         AddLig(m.ctx, main, TLig::Krn, 'B', 0, -0.25L);
         AddLig(m.ctx, main, TLig::Stop);
         // Written last, behind the boundary program and the joined list.
         LigList& own = m.settings().ownLigTable;
         AddLig(m.ctx, own, TLig::Label, 'B');
         AddLig(m.ctx, own, TLig::Krn, 'B', 0, 0.1L);
         // The step count is written as a decimal number and not as a character code. TeX passes
         // over one instruction here, so the /LIG> is reached only by a program entering
         // elsewhere, and the walk goes on at the kern with 'A'.
         AddLig(m.ctx, own, TLig::Skip, 1);
         AddLig(m.ctx, own, TLig::SlashLigGt, 'A', 'B');
         AddLig(m.ctx, own, TLig::Krn, 'A', 0, 0.2L);
         AddLig(m.ctx, own, TLig::Stop);
       },
       Join(DefaultHeader(),
            {"(BOUNDARYCHAR C Z)",
             "(MAPFONT D 0",
             "   (FONTNAME CMR10)",
             "   (FONTCHECKSUM O 0)",
             "   (FONTDSIZE R 10.0)",
             "   )",
             "(LIGTABLE",
             "   (LABEL BOUNDARYCHAR)",
             "   (KRN C A R 0.5)",
             "   (LIG C B C A)",
             "   (STOP) (COMMENT (LABEL BOUNDARYCHAR))",
             "   (LABEL C A)",
             "   (KRN C B R -0.25)",
             "   (STOP)",
             "   (LABEL C B)",
             "   (KRN C B R 0.1)",
             "   (SKIP D 1)",
             "   (/LIG> C A C B)",
             "   (KRN C A R 0.2)",
             "   (STOP)",
             "   )",
             "(CHARACTER C A",
             "   (CHARWD R 0.5)",
             "   (MAP (SELECTFONT D 0)(SETCHAR C A))",
             "   )",
             "(CHARACTER C B",
             "   (CHARWD R 0.5)",
             "   (MAP (SELECTFONT D 0)(SETCHAR C B))",
             "   )"}),
       {}},

      {"SetDviWalk",
       [](VplModel& m) {
         // The width is the position at the end: 2, back to 2 after the POP, then 3. The height is
         // the highest point reached, so the 5 inside the group counts although the POP takes it
         // back. The list sets no character and no SELECTFONT is written.
         m.DviChar('A', {Move(DviKind::MoveRight, 2.0L), Plain(DviKind::Push),
                         Move(DviKind::MoveUp, 5.0L), Plain(DviKind::Pop),
                         Move(DviKind::MoveRight, 1.0L)});
       },
       Join(DefaultHeader(),
            {"(CHARACTER C A", "   (CHARWD R 3.0)", "   (CHARHT R 5.0)", "   (MAP ",
             "      (MOVERIGHT R 2.0)", "      (PUSH)", "      (MOVEUP R 5.0)", "      (POP)",
             "      (MOVERIGHT R 1.0)", "      )", "   )"}),
       {}},

      {"SetDviEveryCommand",
       [](VplModel& m) {
         m.UsedFont(0, "CMR10");
         m.UsedFont(1, "CMMI10");
         // The list sets a character before it selects a font, and the writer puts SELECTFONT D 0
         // in front. MOVELEFT has its number directly behind the R, and a negative one moves
         // right, adding 0.5 to the width. The specials take up no room.
         m.DviChar('B', {SetChar('a', 4.0L, 6.0L, 1.0L), Move(DviKind::MoveLeft, 1.5L),
                         Move(DviKind::MoveDown, 2.0L), Rule(0.4L, 2.0L), SelectFont(1),
                         SetChar('b', 1.0L, 1.0L, 0.5L), Plain(DviKind::Special, "ps: 1 0 0"),
                         Plain(DviKind::SpecialHex, "4142"), Move(DviKind::MoveUp, 9.0L),
                         Move(DviKind::MoveLeft, -0.5L)});
       },
       // h: 4 - 1.5 + 2 + 1 + 0.5 = 6; height: 6, then 9 - 2 = 7 at the
       // last move; depth: 1, then 2 at v = -2, then 0.5 + 2 = 2.5.
       Join(DefaultHeader(),
            {"(MAPFONT D 0",
             "   (FONTNAME CMR10)",
             "   (FONTCHECKSUM O 0)",
             "   (FONTDSIZE R 10.0)",
             "   )",
             "(MAPFONT D 1",
             "   (FONTNAME CMMI10)",
             "   (FONTCHECKSUM O 0)",
             "   (FONTDSIZE R 10.0)",
             "   )",
             "(CHARACTER C B",
             "   (CHARWD R 6.0)",
             "   (CHARHT R 7.0)",
             "   (CHARDP R 2.5)",
             "   (MAP ",
             "      (SELECTFONT D 0)",
             "      (SETCHAR C a)",
             "      (MOVELEFT R1.5)",
             "      (MOVEDOWN R 2.0)",
             "      (SETRULE R 0.4 R 2.0)",
             "      (SELECTFONT D 1)",
             "      (SETCHAR C b)",
             "      (SPECIAL ps: 1 0 0)",
             "      (SPECIALHEX 4142)",
             "      (MOVEUP R 9.0)",
             "      (MOVELEFT R-0.5)",
             "      )",
             "   )"}),
       {}},

      {"CenteredSetDvi",
       [](VplModel& m) {
         m.UsedFont(0, "CMR10");
         VirtualChar& e = m.DviChar('C', {SetChar('c', 4.0L, 5.0L, 0.0L)});
         e.charWd = 8.0L;
         e.given.charWd = e.charWd;
         // The automatic width centers the glyph only in a width that is known, here the given 8.
         // The walk finds a pkWidth of 4, so the moves are (8 - 4) / 2 = 2 and 8 - 4 = 4.
         e.autoTfmWidth = true;
       },
       Join(DefaultHeader(),
            {"(MAPFONT D 0", "   (FONTNAME CMR10)", "   (FONTCHECKSUM O 0)",
             "   (FONTDSIZE R 10.0)", "   )", "(CHARACTER C C", "   (CHARWD R 8.0)",
             "   (CHARHT R 5.0)", "   (MAP ", "      (PUSH)(MOVERIGHT R 2.0)",
             "      (SELECTFONT D 0)", "      (SETCHAR C c)", "      (POP)(MOVERIGHT R 4.0)",
             "      )", "   )"}),
       {}},
  };
  return scenarios;
}

// A new model per scenario keeps the messages and the error flag of one case out of the next.
TEST(VplWriter, PinnedFilesLineByLine) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    VplModel m;
    s.build(m);
    EXPECT_EQ(m.Write(), s.expected);
    EXPECT_EQ(m.t.ConsoleLines(), s.console);
    EXPECT_FALSE(m.ctx.state.errorFlag);  // the corrections are warnings only
  }
}

// Asks the shell for the program's path; a status other than 0, also from a shell that does not
// know the command, counts as not installed, and the test is skipped.
bool HaveVptovf() { return std::system("command -v vptovf >/dev/null 2>&1") == 0; }

// Compiles the expected lines and not freshly written ones. Together with the comparison above
// this shows that the writer's own output compiles, and a failure here points at the pinned text.
TEST(VplWriter, PinnedFilesCompileSilentlyWithVptovf) {
  if (!HaveVptovf()) GTEST_SKIP() << "vptovf is not installed";
  // The commands and the stream below use bare file names, so they rely on this directory being
  // the current one while the test runs.
  testing::TempDir dir;
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    std::string text;
    for (const std::string& line : s.expected) text += line + "\r\n";
    dir.Write("T.VPL", text);
    const int status =
        std::system("vptovf T.VPL T.VF T.TFM >VPTOVF.TXT 2>&1");
    std::ifstream in("VPTOVF.TXT");
    const std::string messages((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0);
    // The status alone would miss a complaint printed by a run that still ends with 0, so the
    // captured text must be empty as well.
    EXPECT_EQ(messages, "");
  }
}

TEST(VplWriter, TitleDateOfAnotherDay) {
  VplModel m;
  // Replaces the date set by the constructor in time, because the clock is asked only inside
  // Write(). The value is noon UTC on that day.
  m.ctx.env.sourceDateEpoch = "820843200";  // Friday 5 January 1996
  m.settings().vTitle = "My font";
  const Lines lines = m.Write();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "(VTITLE My font ");
  // The day takes two columns, which gives two blanks before the 5. The title line before it ends
  // in a blank.
  EXPECT_EQ(lines[1], "   (January  5, 1996 [Friday])");
  EXPECT_EQ(lines[2], "   )");
}

TEST(VplWriter, DateTextNamesEveryMonthAndDay) {
  const char* const months[] = {"January ", "February ", "March ",     "April ",
                                "May ",     "June ",     "July ",      "August ",
                                "September ", "October ", "November ", "December "};
  for (int month = 1; month <= 12; ++month) {
    DateTime d;
    d.year = 2000;
    d.month = month;
    d.day = 31;
    // Twelve months taken modulo 7 run through all weekday numbers, with 0 as Sunday. The dates
    // need not exist: DateText formats its fields without checking them against a calendar, as 31
    // February shows.
    d.weekday = month % 7;
    const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
    EXPECT_EQ(DateText(d), std::string(months[month - 1]) + "31, 2000 [" + days[month % 7] + "]");
  }
  // Out-of-range months and weekdays are written as numbers instead of being looked up in the name
  // tables. The day is padded to two columns and the year to four, hence \" 1\" and \"  99\" in
  // the result.
  DateTime odd;
  odd.year = 99;
  odd.month = 13;
  odd.day = 1;
  odd.weekday = 9;
  EXPECT_EQ(DateText(odd), "13  1,   99 [9]");
}

struct FaceCase {
  int16_t face;
  const char* line;
  // The value the model holds after writing; a negative face is replaced by 0 there too, not just
  // in the text.
  int16_t after;
  bool warned;
};

// Faces 0 to 17 have three-letter names: 5 is LIR, and 17 = 12 + 5 is the same face extended, LIE.
// From 18 on the code is written in octal, up to 377 for 255.
TEST(VplWriter, FaceCodesOctalFacesAndNegativeFace) {
  const FaceCase cases[] = {
      {0, "(FACE F MRR)", 0, false},    {5, "(FACE F LIR)", 5, false},
      {17, "(FACE F LIE)", 17, false},  {18, "(FACE O 022)", 18, false},
      {255, "(FACE O 377)", 255, false}, {-1, "(FACE F MRR)", 0, true},
      {-300, "(FACE F MRR)", 0, true},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.face);
    VplModel m;
    m.header().face = c.face;
    EXPECT_EQ(m.Write()[2], c.line);
    EXPECT_EQ(m.header().face, c.after);
    // One correction prints two lines: the warning with the old value and the line that tells the
    // new one.
    EXPECT_EQ(m.t.ConsoleLines().size(), c.warned ? 2u : 0u);
  }
}

struct DesignSizeCase {
  long double given;
  const char* line;
  long double after;
  // Counts console lines, of which a single correction makes two.
  std::size_t warnings;
};

// The range accepted runs from 1.0 up to, but not including, 2048.0. Both 1.0 and 2047.99, the
// values the corrections put in, pass unchanged and without a message, so writing a corrected
// model again does not warn again.
TEST(VplWriter, DesignSizeIsClampedToWhatTexTakes) {
  const DesignSizeCase cases[] = {
      {0.5L, "(DESIGNSIZE R 1.0)", 1.0L, 2},
      {0.0L, "(DESIGNSIZE R 1.0)", 1.0L, 2},
      {1.0L, "(DESIGNSIZE R 1.0)", 1.0L, 0},
      {2047.99L, "(DESIGNSIZE R 2047.99)", 2047.99L, 0},
      {2048.0L, "(DESIGNSIZE R 2047.99)", 2047.99L, 2},
      {4096.0L, "(DESIGNSIZE R 2047.99)", 2047.99L, 2},
  };
  for (const DesignSizeCase& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.given));
    VplModel m;
    m.header().designSize = c.given;
    EXPECT_EQ(m.Write()[3], c.line);
    EXPECT_EQ(m.header().designSize, c.after);  // the clamped value stays
    EXPECT_EQ(m.t.ConsoleLines().size(), c.warnings);
  }
}

TEST(VplWriter, FontDimenOnlyWhenGiven) {
  VplModel m;
  // A value alone is not enough: without fontDimenGiven the whole FONTDIMEN block is left out.
  m.settings().header.fontDimen[6] = 1.0L;
  EXPECT_EQ(m.Write(), DefaultHeader());
}

TEST(VplWriter, BoundaryCharOnlyWhenUsed) {
  VplModel m;
  m.settings().boundaryChar = 'Z';
  EXPECT_EQ(m.Write(), DefaultHeader());
  // The same model is written a second time with only the flag changed. There are no fonts,
  // ligatures or characters to follow, so the boundary line is the last one.
  m.settings().boundaryCharUsed = true;
  EXPECT_EQ(m.Write().back(), "(BOUNDARYCHAR C Z)");
}

TEST(VplWriter, FontNamesKeepEveryCharacter) {
  VplModel m;
  m.UsedFont(0, "verylongfontname12");
  m.UsedFont(1, "/usr/share/fonts/cmr10-italdigits.pl");
  m.MapChar('A', 0, 'A');
  m.MapChar('B', 1, 'B');
  const Lines vpl = m.Write();
  // Names are not cut to eight characters. From a path only the directories and the .pl go; the
  // hyphen and what follows it belong to the name.
  EXPECT_NE(std::find(vpl.begin(), vpl.end(), "   (FONTNAME verylongfontname12)"), vpl.end());
  EXPECT_NE(std::find(vpl.begin(), vpl.end(), "   (FONTNAME cmr10-italdigits)"), vpl.end());
}

TEST(VplWriter, NoLigtableWhenAllThreeListsAreEmpty) {
  VplModel m;
  // A font and a character are present, so it is the empty lists, and not an empty font, that
  // leave the table out.
  m.UsedFont(0, "CMR10");
  m.MapChar('A', 0, 'A');
  for (const std::string& line : m.Write()) EXPECT_NE(line, "(LIGTABLE");
}

TEST(VplWriter, BoundaryLabelInAJoinedListIsAnInternalError) {
  VplModel m;
  // The boundary program is expected only in joinedBoundaryList. A boundary label in this list is
  // still written as it stands, but it is reported and sets the error flag.
  AddLig(m.ctx, m.ctx.model.joinedLigList, TLig::LabelBoundary);
  AddLig(m.ctx, m.ctx.model.joinedLigList, TLig::Stop);
  const Lines expected = Join(DefaultHeader(), {"(LIGTABLE", "   (LABEL BOUNDARYCHAR)",
                                                "   (STOP)", "   )"});
  EXPECT_EQ(m.Write(), expected);
  EXPECT_EQ(m.t.ConsoleLines(), Lines{"*** Internal Error : LABEL BOUNDARYCHAR appears"});
  // vptovf would start the boundary program there: the run has failed.
  EXPECT_TRUE(m.ctx.state.errorFlag);
}

TEST(VplWriter, OwnLigtableAloneMakesALigtable) {
  VplModel m;
  AddLig(m.ctx, m.settings().ownLigTable, TLig::Label, 'x');
  AddLig(m.ctx, m.settings().ownLigTable, TLig::Stop);
  const Lines expected =
      Join(DefaultHeader(), {"(LIGTABLE", "   (LABEL C x)", "   (STOP)", "   )"});
  // With joinedBoundaryList empty the writer adds no boundary label and no commented STOP.
  EXPECT_EQ(m.Write(), expected);
}

TEST(VplWriter, WalkResultsStayInTheRecord) {
  VplModel m;
  VirtualChar& e = m.DviChar('A', {Move(DviKind::MoveRight, 2.0L), Plain(DviKind::Push),
                                    Move(DviKind::MoveUp, 5.0L), Plain(DviKind::Pop),
                                    Move(DviKind::MoveRight, 1.0L)});
  m.Write();
  EXPECT_EQ(e.charWd, 3.0L);
  EXPECT_EQ(e.charHt, 5.0L);
  EXPECT_EQ(e.charDp, 0.0L);
  EXPECT_EQ(e.pkWidth, 3.0L);
  // The walked width must not be marked as given: a given pkWidth makes the writer center the
  // glyph, as the first case of CenteringRule shows.
  EXPECT_FALSE(e.given.pkWidth);
}

TEST(VplWriter, WalkKeepsGivenValues) {
  VplModel m;
  VirtualChar& e = m.DviChar('A', {Move(DviKind::MoveRight, 2.0L), Move(DviKind::MoveDown, 1.0L)});
  e.charWd = 7.0L;
  // The value and its given mark are set together: the mark keeps the walk from replacing 7 with
  // the walked width of 2.
  e.given.charWd = e.charWd;
  e.charDp = 0.25L;
  e.given.charDp = e.charDp;
  m.Write();
  EXPECT_EQ(e.charWd, 7.0L);
  EXPECT_EQ(e.charHt, 0.0L);
  // The move down by 1 would make the depth 1; the given 0.25 stays, even though it is smaller
  // than what the list reaches.
  EXPECT_EQ(e.charDp, 0.25L);
  EXPECT_EQ(e.pkWidth, 2.0L);

  // The reverse case: pkWidth is given and stays, while the width is still taken from the walk.
  VplModel given;
  VirtualChar& g = given.DviChar('A', {Move(DviKind::MoveRight, 2.0L)});
  g.pkWidth = 1.5L;
  g.given.pkWidth = g.pkWidth;
  given.Write();
  EXPECT_EQ(g.pkWidth, 1.5L);
  EXPECT_EQ(g.charWd, 2.0L);
}

TEST(VplWriter, MetricsFromElsewhereAreNotDerived) {
  // Metrics from a TFM character, or a SELECTFONT/SETCHAR given with the
  // list, keep the character's box; only PKWIDTH follows the walk.
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    VplModel m;
    VirtualChar& e = m.DviChar('A', {Move(DviKind::MoveRight, 2.0L), Move(DviKind::MoveUp, 1.0L)});
    e.charWd = 4.0L;
    // One flag per round, so each proves enough by itself. Without them the walk would turn charWd
    // into 2 and charHt into 1.
    if (which == 0) e.tfm.data = true;
    if (which == 1) e.map.fontGiven = true;
    if (which == 2) e.map.characterGiven = true;
    m.Write();
    EXPECT_EQ(e.charWd, 4.0L);
    EXPECT_EQ(e.charHt, 0.0L);
    EXPECT_EQ(e.pkWidth, 2.0L);
  }
}

TEST(VplWriter, DviListsAreWrittenBalanced) {
  // Deeper than glymix followed once (20 levels), within vptovf's 100.
  VplModel m;
  DviList list;
  for (int i = 0; i < 21; ++i) list.push_back(Plain(DviKind::Push));
  for (int i = 0; i < 21; ++i) list.push_back(Plain(DviKind::Pop));
  m.DviChar('A', list);
  // A POP with nothing to restore is left out, and the open PUSH gets a POP at the end. The move
  // between them still counts, so the width is 1. Unlike the design value corrections, both
  // repairs are errors and set the error flag.
  m.DviChar('B', {Plain(DviKind::Pop), Move(DviKind::MoveRight, 1.0L), Plain(DviKind::Push)});
  const Lines lines = m.Write();
  EXPECT_EQ(m.t.ConsoleLines(),
            (Lines{"*** Error : DVI list of character C B : a POP without PUSH left out",
                   "*** Error : DVI list of character C B : a PUSH without POP, closed at its end"}));
  EXPECT_TRUE(m.ctx.state.errorFlag);
  EXPECT_EQ(m.Char('B').charWd, 1.0L);
  const Lines b = {"(CHARACTER C B", "   (CHARWD R 1.0)", "   (MAP ", "      (MOVERIGHT R 1.0)",
                   "      (PUSH)", "      (POP)", "      )", "   )"};
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(b.size()), lines.end()), b);
  // 21 from character A, which is balanced and draws no message, and one from B.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "      (PUSH)"), 22);
}

// Both PUSHes save h = 1, v = 0. Inside, h reaches 6 and v -3, giving a depth of 3; the first POP
// returns to 1, the move makes it 1.5, and the second POP returns to 1. The character then ends at
// 1 + 2 = 3. A second POP that restored nothing would give 3.5, and a width taken from the
// farthest point would give 6.
TEST(VplWriter, PopRestoresThePositionOfItsPush) {
  VplModel m;
  VirtualChar& e =
      m.DviChar('A', {Move(DviKind::MoveRight, 1.0L), Plain(DviKind::Push), Plain(DviKind::Push),
                      Move(DviKind::MoveRight, 5.0L), Move(DviKind::MoveDown, 3.0L),
                      Plain(DviKind::Pop), Move(DviKind::MoveRight, 0.5L), Plain(DviKind::Pop),
                      SetChar('x', 2.0L, 1.0L, 0.5L)});
  m.Write();
  EXPECT_EQ(e.charWd, 3.0L);
  EXPECT_EQ(e.charHt, 1.0L);
  EXPECT_EQ(e.charDp, 3.0L);
}

// The glyph is centered when pkWidth is given, or when the automatic width is on and the width
// itself comes from a given value or from a TFM character. Neither half of that second condition
// is enough alone, as the last two cases show.
TEST(VplWriter, CenteringRule) {
  struct Case {
    bool pkGiven, autoWidth, wdGiven, tfmData, centered;
  };
  const Case cases[] = {
      {true, false, false, false, true},  {false, true, true, false, true},
      {false, true, false, true, true},   {false, true, false, false, false},
      {false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pkGiven << c.autoWidth << c.wdGiven << c.tfmData);
    VplModel m;
    VirtualChar& e = m.MapChar('A', 0, 'A', 10.0L);
    // Set in every case, also where it is not given, so that an uncentered result comes from the
    // rule and not from a missing difference between 6 and 10.
    e.pkWidth = 6.0L;
    if (c.pkGiven) e.given.pkWidth = e.pkWidth;
    e.autoTfmWidth = c.autoWidth;
    if (c.wdGiven) e.given.charWd = e.charWd;
    e.tfm.data = c.tfmData;
    const Lines lines = m.Write();
    const Lines centered = {"   (MAP ", "      (PUSH)(MOVERIGHT R 2.0)",
                            "      (SELECTFONT D 0)(SETCHAR C A)", "      (POP)(MOVERIGHT R 4.0)",
                            "      )", "   )"};
    const Lines plain = {"   (MAP (SELECTFONT D 0)(SETCHAR C A))", "   )"};
    const Lines& tail = c.centered ? centered : plain;
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
  }
}

TEST(VplWriter, PhantomSetDviCharacterIsAnEmptyBoxOfItsWidth) {
  VplModel m;
  VirtualChar& e = m.DviChar('A', {Move(DviKind::MoveRight, 2.5L)});
  // The list is still walked, because the width of 2.5 comes from it; only the MAP is replaced by
  // a single move. Without the phantom flag the move would stand on a line of its own inside the
  // MAP.
  e.phantom = true;
  const Lines expected = Join(DefaultHeader(), {"(CHARACTER C A", "   (CHARWD R 2.5)",
                                                "   (MAP (MOVERIGHT R 2.5))", "   )"});
  EXPECT_EQ(m.Write(), expected);
}

TEST(VplWriter, CodesFollowTheOutputForms) {
  VplModel m;
  // This form turns even letters into codes: 'A' is 41, 'a' 61 and 'Z' 5A. Font numbers do not
  // follow it and stay decimal.
  m.settings().outputCharForm = OutputCharForm::AllCode;
  m.settings().outputNumberForm = OutputNumberForm::Hexadecimal;
  m.settings().boundaryChar = 'Z';
  m.settings().boundaryCharUsed = true;
  m.MapChar('A', 0, 'a');
  const Lines expected =
      Join(DefaultHeader(), {"(BOUNDARYCHAR H 5A)", "(CHARACTER H 41",
                             "   (MAP (SELECTFONT D 0)(SETCHAR H 61))", "   )"});
  EXPECT_EQ(m.Write(), expected);
}

// FONTAT is the size in points divided by the virtual design size and multiplied by the design
// units: 12 / 10 x 1000 = 1200. When no size is given, the font's own design size takes its place,
// so the fontAt of 1 in the last case is ignored and 12 / 10 = 1.2 is written.
TEST(WriteVpl, FontAtIsWrittenInTheVirtualDesignUnits) {
  struct Case {
    long double designSize, designUnits, fontAt;
    bool given;
    const char* line;
  };
  const Case cases[] = {
      {10.0L, 1.0L, 12.0L, true, "   (FONTAT R 1.2)"},
      {10.0L, 1000.0L, 12.0L, true, "   (FONTAT R 1200.0)"},
      {12.0L, 1.0L, 12.0L, true, "   (FONTAT R 1.0)"},
      // Without FONTAT a font of design size 12 in a virtual font of
      // design size 10 is used at its own size.
      {10.0L, 1.0L, 1.0L, false, "   (FONTAT R 1.2)"},
  };
  for (const Case& c : cases) {
    testing::TestContext t;
    FontModel& m = t.ctx.model;
    m.settings.header.data.designSize = c.designSize;
    m.settings.header.data.designUnits = c.designUnits;
    m.slots[0].defined = m.slots[0].used = true;
    m.slots[0].fontName = "cmr12";
    m.slots[0].fontAt = c.fontAt;
    m.slots[0].fontAtGiven = c.given;
    m.slots[0].designSize = 12.0L;
    MemoryLineSink out;
    // As the run sequence does once the header sources are read.
    CorrectDesignValues(t.ctx.report, t.ctx.model.settings.header.data);
    PrepareOutput(t.ctx.report, t.ctx.model);
    WriteVpl(t.ctx.model, t.ctx.Now(), out);
    // The title is not cleared in this model, so the line is searched for and not taken from a
    // fixed position.
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), c.line), out.lines.end()) << c.line;
  }
}

// The writer puts each record together piece by piece and keeps the text
// of every real it wrote: its LIGTABLE lines must be LigRecordText's, for
// every kind, every output form of the codes, and kerns that come again
// (from the kept text) as well as new ones.
TEST(WriteVpl, LigtableLinesAreLigRecordText) {
  // A new seed for every run; the trace prints it with a failure, and putting that number here
  // repeats the same records.
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const OutputCharForm charForms[] = {OutputCharForm::AllChar, OutputCharForm::Alpha,
                                      OutputCharForm::AlphaNum, OutputCharForm::AllCode};
  const OutputNumberForm numberForms[] = {OutputNumberForm::Decimal, OutputNumberForm::Octal,
                                          OutputNumberForm::Hexadecimal};
  for (const OutputCharForm charForm : charForms)
    for (const OutputNumberForm numberForm : numberForms) {
      testing::TestContext t;
      RunSettings& s = t.ctx.model.settings;
      s.vTitle.clear();
      s.outputCharForm = charForm;
      s.outputNumberForm = numberForm;
      std::vector<long double> kerns;
      for (int i = 0; i < 3000; ++i) {
        // Reaches the kinds numbered 0 to 12; a kind added behind them is not drawn unless the 13
        // grows too. The programs need make no sense, as only the text of single records is
        // compared.
        const TLig kind = static_cast<TLig>(random() % 13);
        const uint8_t c1 = static_cast<uint8_t>(random());
        const uint8_t c2 = static_cast<uint8_t>(random());
        // Most kerns are met before; the new ones span many magnitudes.
        if (kerns.empty() || random() % 4 == 0) {
          const long double mantissa = static_cast<long double>(random()) / 4294967296.0L - 0.5L;
          // The mantissa lies from -0.5 up to just below 0.5 and the exponent from -50 to 29. The
          // remainder is cast to int before the subtraction, which would wrap round in unsigned
          // arithmetic.
          kerns.push_back(std::ldexp(mantissa, static_cast<int>(random() % 80) - 50));
        }
        const long double kern = kerns[random() % kerns.size()];
        // The records alternate between two lists, so a kern written for one list comes again in
        // the other. joinedBoundaryList stays empty, which lets the records begin directly behind
        // the LIGTABLE line.
        AddLig(t.ctx, i % 2 == 0 ? s.ownLigTable : t.ctx.model.joinedLigList, kind, c1, c2, kern);
      }
      AddLig(t.ctx, s.ownLigTable, TLig::Krn, 'A', 0, 0.0L);
      // Compares equal to the 0.0 before it but differs in its sign bit. A text kept for one zero
      // and found again by value would be used for the other, and must still be what LigRecordText
      // makes of it.
      AddLig(t.ctx, s.ownLigTable, TLig::Krn, 'A', 0, -0.0L);
      MemoryLineSink out;
      // Called without PrepareOutput, so the writer gets the records just as they were added.
      WriteVpl(t.ctx.model, t.ctx.Now(), out);

      Lines expected;
      const CodeText code = [&s](uint8_t c) { return s.CharCode(c); };
      // In the order in which the writer goes through them: the joined list, then the font's own
      // table.
      for (const LigList* list : {&t.ctx.model.joinedLigList, &s.ownLigTable})
        for (const LigRecord* r = list->head; r; r = r->next)
          expected.push_back("   " + LigRecordText(*r, code));
      const auto open = std::find(out.lines.begin(), out.lines.end(), "(LIGTABLE");
      ASSERT_NE(open, out.lines.end());
      // The 2 stands for the opening and the closing line. This must hold before the iterators
      // below are formed, since they reach past the last record to the closing line.
      ASSERT_GE(static_cast<std::size_t>(out.lines.end() - open), expected.size() + 2);
      const Lines written(open + 1, open + 1 + static_cast<std::ptrdiff_t>(expected.size()));
      for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "record " << i;
      // The parenthesis directly behind the last expected record shows that nothing more was
      // written.
      EXPECT_EQ(*(open + 1 + static_cast<std::ptrdiff_t>(expected.size())), "   )");
    }
}

// The file gets the lines as they were written, a line end inside a value
// (which PrepareOutput never leaves) included.
TEST(WriteVpl, LinesAreGivenAsWritten) {
  VplText text;
  text.Put("(VTITLE A");
  text.Put("\nB)");
  text.EndLine();
  // A line ended without any text is kept as an empty line.
  text.EndLine();
  text.Put("(FAMILY X)");
  text.Put(std::string_view());  // an empty value: no bytes, and no copy from nowhere
  text.EndLine();
  EXPECT_EQ(text.Text(), "(VTITLE A\nB)\n\n(FAMILY X)\n");
  MemoryLineSink out;
  WriteVplLines(text, out);
  // Three lines, although the text holds four line feeds. The sink is given the lines ended with
  // EndLine(); splitting the text at its line feeds would have torn the first one into \"(VTITLE
  // A\" and \"B)\".
  EXPECT_EQ(out.lines, (Lines{"(VTITLE A\nB)", "", "(FAMILY X)"}));
}

}  // namespace
}  // namespace glymix
