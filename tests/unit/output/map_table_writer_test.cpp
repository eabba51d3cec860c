/*
 * Checks, line for line, the MAP table that WriteMapTable makes from the state of a run. A test
 * fills the settings, variables, font slots and virtual characters of a fresh context, calls
 * Write, and compares the whole table or a section cut out of it. Write collects the lines in
 * memory, so no file is involved, and it can be called again after a change to the state. The
 * fixture fixes the time and the table name, because both appear in the heading of the table.
 */
#include "output/map_table_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "unit/test_context.h"
#include "unit/writers_test_support.h"

namespace glymix {
namespace {

using testing::AddLig;
using Lines = std::vector<std::string>;

// The separator between sections. A section without entries can leave several of these blocks in a
// row, so their number matters in the expected tables.
const Lines kCommentBlock = {"(COMMENT)", "(COMMENT)", "(COMMENT)"};

// Puts the expected table together from its sections, so that a block used in several places is
// written down once.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class MapTableWriterTest : public ::testing::Test {
 protected:
  // The epoch gives day, hour, minute and second one digit each, so the heading also shows how
  // they are filled.
  MapTableWriterTest() {
    ctx.env.sourceDateEpoch = "1728291907";  // Monday 7 October 2024, 09:05:07 UTC
    ctx.mapTableName = "MYFONT";
  }
  RunSettings& settings() { return ctx.model.settings; }
  FontSlot& Slot(int n) { return ctx.model.slots[static_cast<std::size_t>(n)]; }
  VirtualChar& Char(uint8_t c) { return ctx.model.chars[c]; }
  // Each call has its own sink, so a test can write, change the state and write again without
  // mixing the two tables.
  Lines Write() {
    MemoryLineSink sink;
    WriteMapTable(ctx.model, ctx.script.variables, {ctx.mapTableName, ctx.Now()}, sink);
    return sink.lines;
  }
  // The lines from the first one equal to `from` to the first one equal to
  // `to` after it, both included.
  static Lines Section(const Lines& lines, const std::string& from, const std::string& to) {
    // If `from` is missing, both searches end at the end of the table and the result is empty, so
    // a comparison with expected lines fails.
    auto begin = std::find(lines.begin(), lines.end(), from);
    // Lines are compared whole, with their indentation. "     )" with five blanks therefore closes
    // a CHARACTER or MAPFONT block, while the deeper ")" of a DVI or VARCHAR list inside it does
    // not match.
    auto end = std::find(begin, lines.end(), to);
    // Steps past the closing line to include it. If it was not found, the section runs to the end
    // of the table.
    if (end != lines.end()) ++end;
    return Lines(begin, end);
  }

  testing::TestContext t;
  // A reference into t, so it has to be declared after it.
  RunContext& ctx = t.ctx;
};

// Day, hour, minute and second are filled with a blank to two characters, so 09:05:07 becomes " 9:
// 5: 7".
const Lines kHeading = {
    "(COMMENT  This is the MAP Table generated from the file MYFONT)",
    "(COMMENT  (Date October  7, 2024 [Monday]))",
    "(COMMENT  (Time  9: 5: 7))",
};
// What a run without any option writes. PHANTOM and the AUTOTFM modes have no line here, as they
// are written only when set. The closing parenthesis stands one column further right than in the
// other sections.
const Lines kDefaultOptions = {
    "     (OPTIONS",
    "        (NOTRACE)",
    "        (INCLUDECHAR (NOLIGTABLE))",
    "        (INCLUDECHAR (NEXTCHAR))",
    "        (LIGTABLE)",
    "        (NONEWDISCARD)",
    "        (NOSCREEN)",
    "        (NOAUTOTFMWIDTH)",
    "      )",
};

// With no output name the OUTPUT line ends in a blank. Only two comment blocks follow
// LIGDESIGNSIZE, against four in the test with every section, since no ligtable, character or
// discard entries stand between them.
TEST_F(MapTableWriterTest, ShortTableOfAnEmptyRun) {
  const Lines expected = Join({
      kHeading,
      kCommentBlock,
      {"     (TBFDESIGNUNITS R 1.0)", "     (TBFDESIGNSIZE R 10.0)"},
      kCommentBlock,
      {"     (OUTPUT ", "        (ALPHANUM)", "        (OCTAL)", "     )"},
      kCommentBlock,
      kDefaultOptions,
      kCommentBlock,  // no VARIABLE section: two blocks before MAPFONT
      kCommentBlock,
      kCommentBlock,
      {"     (BOUNDARYCHAR O 377)", "     (LIGUNITS R 1.0)", "     (LIGDESIGNSIZE R 10.0)"},
      kCommentBlock,
      kCommentBlock,
  });
  EXPECT_EQ(Write(), expected);
  EXPECT_TRUE(t.ConsoleLines().empty());
}

// Nearly every value differs from its default, so an item that is left out or taken from the wrong
// place shows up in the comparison. The table is built from the top down in the order of its
// sections.
TEST_F(MapTableWriterTest, ShortTableWithEverySection) {
  RunSettings& s = settings();
  // The design units and size appear twice, first as TBFDESIGNUNITS and TBFDESIGNSIZE and again as
  // LIGUNITS and LIGDESIGNSIZE.
  s.header.data.designUnits = 1000.0L;
  s.header.data.designSize = 1.5L;
  // Only the name without folder and extension reaches the table: MYVFONT. The FONTNAME of a font,
  // in contrast, is written with its full path.
  s.outputName = "C:\\OUT\\MYVFONT.VPL";
  s.outputCharForm = OutputCharForm::Alpha;
  s.outputNumberForm = OutputNumberForm::Decimal;
  s.options.trace = 3;
  s.options.includeChar = IncludeCharMode::KrnData;
  s.options.noNextChar = true;
  s.options.phantom = true;
  s.options.ligTable = false;
  s.options.newDiscard = true;
  s.options.screen = true;
  s.options.autoTfmMode = AutoTfmMode::AutoTfmMapChar;
  s.options.autoTfmFont = 2;
  s.options.autoTfmWidth = true;
  s.boundaryChar = 'z';

  // AddFront puts each variable before the earlier ones, so the table lists them newest first:
  // NAME, LETTER, COUNT, SIZE.
  ScriptVariable& older = ctx.script.variables.AddFront("SIZE");
  older.type = VariableType::Real;
  older.realValue = 10.5L;
  // This variable never gets a type and has no line in the expected VARIABLE section.
  ctx.script.variables.AddFront("NOTYPE");
  ScriptVariable& n = ctx.script.variables.AddFront("COUNT");
  n.type = VariableType::Integer;
  // An integer is written as an unsigned 32-bit number, so -1 becomes 4294967295.
  n.intValue = -1;
  ScriptVariable& b = ctx.script.variables.AddFront("LETTER");
  b.type = VariableType::Byte;
  b.byteValue = 'q';
  ScriptVariable& str = ctx.script.variables.AddFront("NAME");
  str.type = VariableType::String;
  str.stringValue = "cm r";

  // Font 0 gives only its name. Its trace, INCLUDECHAR, LIGTABLE and NEWDISCARD lines come from
  // the global options, but its NEXTCHAR line does not: it follows the slot's own flag, although
  // the global option is NONEXTCHAR.
  FontSlot& f0 = Slot(0);
  f0.defined = true;
  f0.fontName = "C:\\FONTS\\CMR10.PL";
  // Font 3 gives its own items, mostly the opposite of the global options: NOTRACE against TRACE D
  // 3, LIGTABLE against NOLIGTABLE, NONEWDISCARD against NEWDISCARD. Its block also fixes the
  // order in which the items are written.
  FontSlot& f3 = Slot(3);
  f3.defined = true;
  f3.checksumGiven = true;
  // The largest 32-bit value must come out as 4294967295 and not as a negative number.
  f3.checksum = 0xFFFFFFFFu;
  f3.autoMap = AutoMapMode::SevenToEight;
  f3.traceGiven = true;
  f3.trace = 0;
  f3.fontName = "cmmi10";
  f3.tfmInput = "MI10";
  f3.autoTfmWidthGiven = true;
  f3.autoTfmWidth = false;
  f3.autoTfmMode = AutoTfmMode::AutoTfmChar;
  f3.autoTfmFont = 3;
  f3.fontAtGiven = true;
  f3.fontAt = 1.2L;
  f3.fontArea = "TEXFONTS";
  f3.phantomGiven = true;
  f3.phantom = false;
  f3.includeCharGiven = true;
  f3.includeChar = IncludeCharMode::AllChar;
  f3.noNextChar = false;
  f3.ligTableGiven = true;
  f3.ligTable = true;
  f3.newDiscardGiven = true;
  f3.newDiscard = false;
  Slot(4).fontName = "UNUSED";  // not defined: not written

  // The records come out in list order and without the numbers and state marks of the LOG listing.
  LigList& lig = s.ownLigTable;
  AddLig(ctx, lig, TLig::LabelBoundary);
  AddLig(ctx, lig, TLig::Label, 'A');
  AddLig(ctx, lig, TLig::Krn, 'B', 0, -12.5L);
  AddLig(ctx, lig, TLig::Skip, 3);
  // Code 32 has no letter to show, so in decimal form it is filled with zeros to three digits: D
  // 032.
  AddLig(ctx, lig, TLig::SlashLigSlashGtGt, 'C', 32);
  AddLig(ctx, lig, TLig::Stop);

  // A mapped character whose metrics come from another font: glyph a of font 3, with the TFM data
  // of b in font 0.
  VirtualChar& a = Char('A');
  a.glyph = GlyphSource::Mapped;
  a.map.font = 3;
  a.map.character = 'a';
  a.tfm.data = true;
  a.tfm.given = true;
  a.tfm.font = 0;
  a.tfm.character = 'b';
  // The value is what the run works with, and its twin under `given` says that the table set it.
  // Only given items are written, so that computed metrics do not turn into input when the table
  // is read again.
  a.given.pkWidth = a.pkWidth = 400.0L;
  a.given.charWd = a.charWd = 500.0L;
  a.given.charIc = a.charIc = 0.25L;
  a.charHt = 7.0L;  // not given: not written
  a.given.nextLarger = a.nextLarger = 'B';
  VirtualChar& bch = Char('B');
  bch.glyph = GlyphSource::DviProgram;
  bch.phantom = true;
  // TFM given without data is the state that is written as NOTFMDATA.
  bch.tfm.given = true;  // NOTFMDATA
  bch.autoTfmWidth = true;
  bch.given.charHt = bch.charHt = 1.0L / 3.0L;
  bch.given.charDp = bch.charDp = -2.0L;
  bch.given.varChar = true;
  bch.given.top = bch.varTop = 'A';
  // Zero is a valid code and must still be written, as BOT D 000. The missing MID, which is not
  // given, leaves no line.
  bch.given.bot = bch.varBot = 0;
  bch.given.rep = bch.varRep = 'B';
  // Builds a node from its kind and up to two numbers. SetRule uses both, the moves only the
  // first, and the other kinds have their own field set afterwards.
  auto node = [](DviKind k, long double v1 = 0.0L, long double v2 = 0.0L) {
    DviNode d;
    d.kind = k;
    d.value1 = v1;
    d.value2 = v2;
    return d;
  };
  DviNode setA = node(DviKind::SetChar);
  setA.character = 'A';
  DviNode font3 = node(DviKind::SelectFont);
  font3.font = 3;
  DviNode special = node(DviKind::Special);
  special.text = "ps: 0 0";
  DviNode hex = node(DviKind::SpecialHex);
  hex.text = "0A0B";
  // The list starts with a SETCHAR, so the writer puts (SELECTFONT D 0) in front of it to name the
  // font. The later SELECTFONT inside PUSH and POP is written as it stands.
  bch.dviList = {setA,
                 node(DviKind::MoveRight, 1.5L),
                 node(DviKind::MoveLeft, 0.25L),
                 node(DviKind::MoveUp, 2.0L),
                 node(DviKind::MoveDown, -1.0L),
                 node(DviKind::SetRule, 0.4L, 3.0L),
                 node(DviKind::Push),
                 font3,
                 setA,
                 node(DviKind::Pop),
                 special,
                 hex};
  // C and D are neighbours and give one RANGE in the NOTAUTOADDCHAR lines. E is not discarded and
  // ends the run, so F follows as a single CHAR.
  Char('C').glyph = GlyphSource::Discarded;
  Char('D').glyph = GlyphSource::Discarded;
  Char('F').glyph = GlyphSource::Discarded;
  Char('F').phantom = true;
  Char('G').charWd = 3.0L;  // UNKNOWN: not written in a SHORT table

  // The entries keep the order of the list and are not sorted by font or code: font 1 comes before
  // font 0.
  s.discardList.push_back({'x', 1});
  s.discardList.push_back({200, 0});

  const Lines expected = Join({
      kHeading,
      kCommentBlock,
      {"     (TBFDESIGNUNITS R 1000.0)", "     (TBFDESIGNSIZE R 1.5)"},
      kCommentBlock,
      {"     (OUTPUT MYVFONT", "        (ALPHA)", "        (DECIMAL)", "     )"},
      kCommentBlock,
      {"     (OPTIONS",
       "        (TRACE D 3)",
       "        (INCLUDECHAR (KRNDATA))",
       "        (INCLUDECHAR (NONEXTCHAR))",
       "        (PHANTOM)",
       "        (NOLIGTABLE)",
       "        (NEWDISCARD)",
       "        (SCREEN)",
       "        (AUTOTFMMAPCHAR D 2)",
       "        (AUTOTFMWIDTH)",
       "      )"},
      kCommentBlock,
      kCommentBlock,
      {"     (VARIABLE",
       "        (STRING NAME cm r)",
       "        (CHARACTER LETTER C q)",
       "        (INTEGER COUNT D 4294967295)",
       "        (REAL SIZE R 10.5)",
       "     )"},
      kCommentBlock,
      {"     (MAPFONT D 0",
       "        (TRACE D 3)",
       "        (FONTNAME C:\\FONTS\\CMR10.PL)",
       "        (INCLUDECHAR (KRNDATA))",
       "        (INCLUDECHAR (NEXTCHAR))",
       "        (NOLIGTABLE)",
       "        (NEWDISCARD)",
       "     )",
       "     (MAPFONT D 3",
       "        (CHECKSUM D 4294967295)",
       "        (7TO8)",
       "        (NOTRACE)",
       "        (FONTNAME cmmi10)",
       "        (TFMINPUT MI10)",
       "        (NOAUTOTFMWIDTH)",
       "        (AUTOTFMCHAR D 3)",
       "        (FONTAT R 1.2)",
       "        (FONTAREA TEXFONTS)",
       "        (NOPHANTOM)",
       "        (INCLUDECHAR (ALLCHAR))",
       "        (INCLUDECHAR (NEXTCHAR))",
       "        (LIGTABLE)",
       "        (NONEWDISCARD)",
       "     )"},
      kCommentBlock,
      {"     (BOUNDARYCHAR C z)", "     (LIGUNITS R 1000.0)", "     (LIGDESIGNSIZE R 1.5)"},
      kCommentBlock,
      {"     (LIGTABLE",
       "          (LABEL BOUNDARYCHAR)",
       "          (LABEL C A)",
       "          (KRN C B R -12.5)",
       "          (SKIP D 3)",
       "          (/LIG/>> C C D 032)",
       "          (STOP)",
       "     )"},
      kCommentBlock,
      {"     (CHARACTER C A",
       "        (NOPHANTOM)",
       "        (SELECTFONT D 3) (SETCHAR C a)",
       "        (TFMFONT D 0)",
       "        (TFMCHAR C b)",
       "        (PKWIDTH R 400.0)",
       "        (NOAUTOTFMWIDTH)",
       "        (CHARWD R 500.0)",
       "        (CHARIC R 0.25)",
       "        (NEXTLARGER C B)",
       "     )",
       "     (CHARACTER C B",
       "        (PHANTOM)",
       "        (DVI ",
       "            (SELECTFONT D 0)",
       "            (SETCHAR C A)",
       "            (MOVERIGHT R 1.5)",
       "            (MOVELEFT R 0.25)",
       "            (MOVEUP R 2.0)",
       "            (MOVEDOWN R -1.0)",
       "            (SETRULE R 0.4 R 3.0)",
       "            (PUSH)",
       "            (SELECTFONT D 3)",
       "            (SETCHAR C A)",
       "            (POP)",
       "            (SPECIAL ps: 0 0)",
       "            (SPECIALHEX 0A0B)",
       "        )",
       "        (NOTFMDATA)",
       "        (AUTOTFMWIDTH)",
       "        (CHARHT R 0.33333333)",
       "        (CHARDP R -2.0)",
       "        (VARCHAR",
       "           (TOP C A)",
       "           (BOT D 000)",
       "           (REP C B)",
       "        )",
       "     )",
       "     (CHARACTER C C",
       "        (NOPHANTOM)",
       "        (DISCARD)",
       "     )",
       "     (CHARACTER C D",
       "        (NOPHANTOM)",
       "        (DISCARD)",
       "     )",
       "     (CHARACTER C F",
       "        (PHANTOM)",
       "        (DISCARD)",
       "     )"},
      kCommentBlock,
      {"     (DISCARDCHAR (SELECTFONT D 1) (SETCHAR C x))",
       "     (DISCARDCHAR (SELECTFONT D 0) (SETCHAR D 200))"},
      kCommentBlock,
      {"     (NOTAUTOADDCHAR (RANGE C C C D))", "     (NOTAUTOADDCHAR (CHAR C F))"},
  });
  const Lines lines = Write();
  EXPECT_EQ(lines, expected);
  // The failure output of two long vectors is hard to read, so this loop names the first line that
  // differs. It stops at the shorter table; a mere difference in length is reported by the
  // comparison above.
  for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
    if (lines[i] != expected[i]) {
      ADD_FAILURE() << "first difference at line " << i + 1 << ": " << lines[i];
      break;
    }
  EXPECT_TRUE(t.ConsoleLines().empty());
}

TEST_F(MapTableWriterTest, FullTableWritesAllCodes) {
  // A full table has a block for each of the 256 codes, including those that are UNKNOWN.
  settings().saveTableFull = true;
  Char('A').glyph = GlyphSource::Mapped;
  Char('A').map.character = 'A';
  const Lines lines = Write();
  // The section ends with the opening line of code 255. Before it stand 254 UNKNOWN blocks of four
  // lines and the block of A with five, which makes 1016 + 5 + 1 = 1022 lines.
  const Lines characters = Section(lines, "     (CHARACTER O 000", "     (CHARACTER O 377");
  // 255 unused codes of four lines each, the MAP code, and the start of the
  // last block.
  EXPECT_EQ(characters.size(), 254u * 4u + 5u + 1u);
  // In the default form letters and digits are written as characters and other codes in octal, so
  // the block of code 48 is found under C 0.
  EXPECT_EQ(Section(lines, "     (CHARACTER C 0", "     )"),
            (Lines{"     (CHARACTER C 0", "        (NOPHANTOM)", "        (UNKNOWN)", "     )"}));
  // A mapped character has a NOAUTOTFMWIDTH line, which an UNKNOWN one does not.
  EXPECT_EQ(Section(lines, "     (CHARACTER C A", "     )"),
            (Lines{"     (CHARACTER C A", "        (NOPHANTOM)",
                   "        (SELECTFONT D 0) (SETCHAR C A)", "        (NOAUTOTFMWIDTH)",
                   "     )"}));
  // The table still ends with its comment block (no DISCARD codes).
  const Lines tail(lines.end() - 7, lines.end());
  // Seven lines: the four of the last UNKNOWN block and the three of the comment block.
  EXPECT_EQ(tail, Join({{"     (CHARACTER O 377", "        (NOPHANTOM)", "        (UNKNOWN)",
                         "     )"},
                        kCommentBlock}));
}

// A discarded code counts as used and keeps its block; the other 255 codes are UNKNOWN and have
// none. The prefix has five blanks, so a CHARACTER line inside the VARIABLE section would not be
// counted.
TEST_F(MapTableWriterTest, ShortTableSkipsOnlyUnknownCodes) {
  Char(7).glyph = GlyphSource::Discarded;
  const Lines lines = Write();
  int blocks = 0;
  for (const std::string& line : lines)
    if (line.rfind("     (CHARACTER ", 0) == 0) ++blocks;
  EXPECT_EQ(blocks, 1);
}

// Both ends are included, so Codes(128, 255) gives 128 codes. The first must not be greater than
// the last.
std::vector<int> Codes(int first, int last) {
  std::vector<int> codes(static_cast<std::size_t>(last - first + 1));
  std::iota(codes.begin(), codes.end(), first);
  return codes;
}

// One set of discarded codes and the NOTAUTOADDCHAR lines it must give; the name appears in the
// failure message.
struct RunCase {
  const char* name;
  std::vector<int> discarded;
  Lines lines;
};

// Neighbouring codes are joined into one RANGE, from two codes up, and a code alone becomes a
// CHAR. So 10, 11, 12 and 14 give O 012 to O 014 and then O 016. The cases that reach 255 check
// that a run still open at the last code is written too.
TEST_F(MapTableWriterTest, NotAutoAddCharRuns) {
  const RunCase cases[] = {
      {"three and one", {10, 11, 12, 14},
       {"     (NOTAUTOADDCHAR (RANGE O 012 O 014))", "     (NOTAUTOADDCHAR (CHAR O 016))"}},
      {"upper half", Codes(128, 255), {"     (NOTAUTOADDCHAR (RANGE O 200 O 377))"}},
      {"every code", Codes(0, 255), {"     (NOTAUTOADDCHAR (RANGE O 000 O 377))"}},
      {"last code alone", {255}, {"     (NOTAUTOADDCHAR (CHAR O 377))"}},
      {"first two", {0, 1}, {"     (NOTAUTOADDCHAR (RANGE O 000 O 001))"}},
      {"none", {}, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one model, so the marks of the case before are cleared first.
    ctx.model.chars = VirtualCharTable{};
    for (int k : c.discarded) Char(static_cast<uint8_t>(k)).glyph = GlyphSource::Discarded;
    const Lines lines = Write();
    const Lines block = kCommentBlock;
    // The runs follow the last comment block.
    auto last = std::find_end(lines.begin(), lines.end(), block.begin(), block.end());
    // Without a match find_end returns the end of the table, and the step over the three lines of
    // the block would leave the range.
    ASSERT_NE(last, lines.end());
    EXPECT_EQ(Lines(last + 3, lines.end()), c.lines);
  }
}

// ALLCODE turns off the character form altogether, so even letters are numbers: A is H 41 and x is
// H 78. The checks pick one line from each section that writes codes.
TEST_F(MapTableWriterTest, HexadecimalAllCodeWritesEveryCodeInHex) {
  settings().outputCharForm = OutputCharForm::AllCode;
  settings().outputNumberForm = OutputNumberForm::Hexadecimal;
  Char('A').glyph = GlyphSource::Mapped;
  Char('A').map.character = 'a';
  Char('A').tfm.data = true;
  Char('A').tfm.character = 'b';
  Char('Z').glyph = GlyphSource::Discarded;
  AddLig(ctx, settings().ownLigTable, TLig::Lig, 'x', 'y');
  const Lines lines = Write();
  EXPECT_EQ(Section(lines, "     (OUTPUT ", "     )"),
            (Lines{"     (OUTPUT ", "        (ALLCODE)", "        (HEXADECIMAL)", "     )"}));
  const auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  // No boundary character was set, so this is the default code 255.
  EXPECT_TRUE(has("     (BOUNDARYCHAR H FF)"));
  EXPECT_TRUE(has("          (LIG H 78 H 79)"));
  EXPECT_TRUE(has("     (CHARACTER H 41"));
  EXPECT_TRUE(has("        (SELECTFONT D 0) (SETCHAR H 61)"));
  EXPECT_TRUE(has("        (TFMCHAR H 62)"));
  EXPECT_TRUE(has("     (NOTAUTOADDCHAR (CHAR H 5A))"));
}

TEST_F(MapTableWriterTest, TraceLevelsAndAutoTfmItems) {
  const char* const traces[] = {"        (NOTRACE)", "        (TRACE D 1)", "        (TRACE)",
                                "        (TRACE D 3)"};
  for (uint8_t level = 0; level <= 3; ++level) {
    settings().options.trace = level;
    // The index counts the lines before the first option: heading 3, comment block 3, design
    // values 2, block 3, OUTPUT 4, block 3 and the OPTIONS line, 19 in all. Level 2 is written as
    // plain TRACE, without a number.
    EXPECT_EQ(Write()[kHeading.size() + 3 + 2 + 3 + 4 + 3 + 1], traces[level]);
  }
  // The mode and its font share one line, which is missing while no mode is set.
  settings().options.autoTfmMode = AutoTfmMode::AutoTfmChar;
  settings().options.autoTfmFont = 3;
  const Lines lines = Write();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "        (AUTOTFMCHAR D 3)"), lines.end());
}

// The slot holds values of its own from the start, but they count only once their Given flags are
// set. The same slot is written before and after that.
TEST_F(MapTableWriterTest, FontTakesGlobalOptionsUnlessItsOwnAreGiven) {
  settings().options.trace = 1;
  settings().options.includeChar = IncludeCharMode::LigTable;
  settings().options.ligTable = false;
  settings().options.newDiscard = true;
  FontSlot& f = Slot(0);
  f.defined = true;
  f.fontName = " ";  // a single blank counts as no name
  f.trace = 2;
  f.includeChar = IncludeCharMode::LigData;
  f.ligTable = true;
  f.newDiscard = false;
  // NEXTCHAR has no Given flag here: the value of the slot is written in both tables.
  f.noNextChar = true;
  const Lines global = {"     (MAPFONT D 0",
                        "        (TRACE D 1)",
                        "        (INCLUDECHAR (LIGTABLE))",
                        "        (INCLUDECHAR (NONEXTCHAR))",
                        "        (NOLIGTABLE)",
                        "        (NEWDISCARD)",
                        "     )"};
  EXPECT_EQ(Section(Write(), "     (MAPFONT D 0", "     )"), global);
  // Only the flags change between the two tables, so each difference in the block comes from them.
  f.traceGiven = f.includeCharGiven = f.ligTableGiven = f.newDiscardGiven = true;
  const Lines own = {"     (MAPFONT D 0",
                     "        (TRACE)",
                     "        (INCLUDECHAR (LIGDATA))",
                     "        (INCLUDECHAR (NONEXTCHAR))",
                     "        (LIGTABLE)",
                     "        (NONEWDISCARD)",
                     "     )"};
  EXPECT_EQ(Section(Write(), "     (MAPFONT D 0", "     )"), own);
}

// Values of two digits fill their places and leave no blank, unlike the date in the other tests.
TEST_F(MapTableWriterTest, DateAndTimeAreBlankFilled) {
  ctx.env.sourceDateEpoch = "946684799";  // Friday 31 December 1999, 23:59:59 UTC
  const Lines lines = Write();
  EXPECT_EQ(lines[1], "(COMMENT  (Date December 31, 1999 [Friday]))");
  EXPECT_EQ(lines[2], "(COMMENT  (Time 23:59:59))");
}

// The counterpart of a list that begins with SETCHAR: here the font is already named, and a second
// SELECTFONT in front would be superfluous.
TEST_F(MapTableWriterTest, DviListWithSelectFontFirstGetsNoExtraSelect) {
  VirtualChar& e = Char('A');
  e.glyph = GlyphSource::DviProgram;
  DviNode f;
  f.kind = DviKind::SelectFont;
  f.font = 2;
  DviNode c;
  c.kind = DviKind::SetChar;
  c.character = 'A';
  e.dviList = {f, c};
  EXPECT_EQ(Section(Write(), "        (DVI ", "        )"),
            (Lines{"        (DVI ", "            (SELECTFONT D 2)", "            (SETCHAR C A)",
                   "        )"}));
}

TEST_F(MapTableWriterTest, DviCharacterWithItsOwnCharacterNamesItFirst) {
  // SELECTFONT or SETCHAR beside a DVI list names the character whose
  // metrics the DVI character takes; read after the list, they would end
  // it, so they come first.
  VirtualChar& e = Char('A');
  e.glyph = GlyphSource::DviProgram;
  e.map.character = 'j';
  // This flag alone decides whether the SELECTFONT and SETCHAR line is written before the list.
  // The font then goes with it, given or not.
  e.map.characterGiven = true;
  e.map.font = 2;  // from SETMAPFONT, not given
  DviNode c;
  c.kind = DviKind::SetChar;
  c.character = 'a';
  // The list selects no font, so it still gets its own (SELECTFONT D 0), whatever font the line
  // before it names.
  e.dviList = {c};
  const Lines block = {"     (CHARACTER C A",
                       "        (NOPHANTOM)",
                       "        (SELECTFONT D 2) (SETCHAR C j)",
                       "        (DVI ",
                       "            (SELECTFONT D 0)",
                       "            (SETCHAR C a)",
                       "        )",
                       "        (NOAUTOTFMWIDTH)",
                       "     )"};
  EXPECT_EQ(Section(Write(), "     (CHARACTER C A", "     )"), block);
  // Without the flag the character and font are still in the model, but the third line of the
  // block is now the DVI list itself.
  e.map.characterGiven = false;
  EXPECT_EQ(Section(Write(), "     (CHARACTER C A", "     )")[2], "        (DVI ");
}

TEST_F(MapTableWriterTest, MinusSignIsWrittenAsANumberInAllChar) {
  // "C -" reads back as an empty signed value, so the minus sign is the
  // one code that ALLCHAR writes as a number.
  settings().outputCharForm = OutputCharForm::AllChar;
  settings().outputNumberForm = OutputNumberForm::Hexadecimal;
  Char('-').glyph = GlyphSource::Mapped;
  Char('-').map.character = '-';
  Char('+').glyph = GlyphSource::Discarded;
  Char(',').glyph = GlyphSource::Discarded;
  // Font 1 and the minus sign check the DISCARDCHAR line, which writes codes in the same way as
  // the other sections.
  settings().discardList.push_front(DiscardEntry{'-', 1});
  AddLig(ctx, settings().ownLigTable, TLig::Label, '-');
  AddLig(ctx, settings().ownLigTable, TLig::Krn, '-', 0, 0.5L);
  AddLig(ctx, settings().ownLigTable, TLig::SlashLig, '+', '-');
  AddLig(ctx, settings().ownLigTable, TLig::Stop);
  // The codes beside the minus sign stay characters, as in (/LIG C + H 2D). The discarded run ends
  // at the comma, because the minus sign, the next code, is mapped.
  const Lines lines = Write();
  const auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  EXPECT_TRUE(has("     (CHARACTER H 2D"));
  EXPECT_TRUE(has("        (SELECTFONT D 0) (SETCHAR H 2D)"));
  EXPECT_TRUE(has("          (LABEL H 2D)"));
  EXPECT_TRUE(has("          (KRN H 2D R 0.5)"));
  EXPECT_TRUE(has("          (/LIG C + H 2D)"));
  EXPECT_TRUE(has("     (DISCARDCHAR (SELECTFONT D 1) (SETCHAR H 2D))"));
  EXPECT_TRUE(has("     (NOTAUTOADDCHAR (RANGE C + C ,))"));
  // The LOG and the VPL file keep the character form.
  EXPECT_EQ(ctx.model.settings.CharCode('-'), "C -");
}

TEST_F(MapTableWriterTest, LigtableIsWrittenAsReadWithoutTheMergesCopies) {
  // The merge moved the label of C past its dead head and recounted the
  // SKIP of A past a deleted record; the originals stay, replaced.
  LigList& t = settings().ownLigTable;
  // Here t is the ligtable and hides the fixture's context of the same name; ctx still reaches the
  // context.
  AddLig(ctx, t, TLig::Label, 'A', 0, 0.0L, LigState::Active);
  AddLig(ctx, t, TLig::Krn, 'B', 0, 1.0L, LigState::Active);
  AddLig(ctx, t, TLig::Skip, 2, 0, 0.0L, LigState::Replaced);
  AddLig(ctx, t, TLig::Skip, 1, 0, 0.0L, LigState::Added);  // the recounted copy
  // A deleted record is written again, so the original SKIP of 2 is right once more: it passes the
  // KRN records of y and A and goes on at the one of C.
  AddLig(ctx, t, TLig::Krn, 'y', 0, 2.0L, LigState::Deleted);
  AddLig(ctx, t, TLig::Label, 'C', 0, 0.0L, LigState::Replaced);
  AddLig(ctx, t, TLig::Krn, 'A', 0, 3.0L, LigState::Idle);
  AddLig(ctx, t, TLig::Label, 'C', 0, 0.0L, LigState::Active);  // the moved copy
  AddLig(ctx, t, TLig::Krn, 'C', 0, 4.0L, LigState::Active);
  AddLig(ctx, t, TLig::Stop, 0, 0, 0.0L, LigState::Active);
  // An idle label without a replaced original is no leftover of a move, so it is written like the
  // records after it.
  AddLig(ctx, t, TLig::Label, 'D', 0, 0.0L, LigState::Idle);  // taken over by a font's program
  AddLig(ctx, t, TLig::Krn, 'A', 0, 5.0L, LigState::Idle);
  AddLig(ctx, t, TLig::Stop, 0, 0, 0.0L, LigState::Idle);
  // The label of C appears once, at its old place before the KRN of A. The recounted SKIP and the
  // second label are left out, so reading the table again starts from the same program.
  EXPECT_EQ(Section(Write(), "     (LIGTABLE", "     )"),
            (Lines{"     (LIGTABLE", "          (LABEL C A)", "          (KRN C B R 1.0)",
                   "          (SKIP D 2)", "          (KRN C y R 2.0)", "          (LABEL C C)",
                   "          (KRN C A R 3.0)", "          (KRN C C R 4.0)", "          (STOP)",
                   "          (LABEL C D)", "          (KRN C A R 5.0)", "          (STOP)",
                   "     )"}));
}

}  // namespace
}  // namespace glymix
