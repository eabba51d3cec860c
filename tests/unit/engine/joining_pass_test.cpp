/*
 * Runs the joining pass over small fonts built in memory and checks what each font hands to the
 * output. A test fills the work font, the virtual characters and the prototype table, calls Run
 * for a slot, and then reads the model and the console lines. The pass appends ligature records to
 * the joined lists and copies character metrics, PKWIDTH values and SETCHAR sizes. The work font
 * is one object shared by successive runs, so a test that runs a second font refills it first.
 */
#include "engine/joining_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/dvi_node_builders.h"
#include "unit/pass_test_support.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::AddProgram;
using testing::Dump;
using testing::SelectFont;

class JoiningPassTest : public ::testing::Test {
 protected:
  // Metrics that are not named are zero. The returned reference lets a test set the included flag
  // in the same statement, as only some characters need it.
  FontChar& Define(uint8_t c, long double wd, long double ht = 0.0L, long double dp = 0.0L,
                   long double ic = 0.0L) {
    FontChar& ch = font.chars[c];
    ch.present = true;
    ch.charWd = wd;
    ch.charHt = ht;
    ch.charDp = dp;
    ch.charIc = ic;
    return ch;
  }
  // Virtual code v shows character s of font f, so a mapping with another f belongs to a different
  // font's pass.
  VirtualChar& Map(uint8_t v, uint8_t s, uint8_t f = 0) { return testing::MapCode(ctx, v, s, f); }
  // Sizes of -1 show whether the pass wrote them.
  static DviNode Set(uint8_t c) { return testing::SetChar(c, -1.0L, -1.0L, -1.0L); }
  // The slot is marked defined first, then the pass reads the work font as font f. The joined
  // lists belong to the model, so what several runs append adds up.
  void Run(uint8_t f = 0) {
    ctx.model.slots[f].defined = true;
    JoiningPass(FontPassOf(ctx.report, ctx.model, f), ctx.model.joinedLigList, ctx.model.joinedBoundaryList);
  }
  std::vector<std::string> Lines() const { return tc.ConsoleLines(); }

  // Declared before ctx and font, which are references into it and are bound in declaration order.
  testing::TestContext tc;
  RunContext& ctx = tc.ctx;
  WorkFont& font = ctx.model.work;
};

TEST_F(JoiningPassTest, ActiveRecordsJoinTheOutputListsInFontOrder) {
  // Records in state Act, Added or Bound are joined and all end up Act. Del, Idle and Repl records
  // are dropped, so program D disappears whole, label and STOP included.
  AddProgram(ctx, font.ligList,
             "LABEL A:Act; KRN B:Del; KRN C:Added; KRN #255:Bound; STOP:Act; LABEL D:Idle; "
             "KRN A:Repl; STOP:Idle");
  AddProgram(ctx, font.boundaryList, "KRN A:Bound; KRN B:Del");
  Run(0);
  EXPECT_EQ(Dump(ctx.model.joinedLigList), "LABEL A:Act; KRN C:Act; KRN #255:Act; STOP:Act");
  EXPECT_EQ(Dump(ctx.model.joinedBoundaryList), "KRN A:Act");
  EXPECT_TRUE(font.ligList.empty());
  EXPECT_TRUE(font.boundaryList.empty());
  EXPECT_FALSE(ctx.model.settings.boundaryCharUsed);

  // The first run emptied the font's lists, so these records are font 4's alone and have to land
  // behind those of font 0.
  AddProgram(ctx, font.ligList, "LABEL X:Act; KRN Y:Idle; KRN Z:Act; STOP:Act");
  AddProgram(ctx, font.boundaryList, "KRN X:Act");
  Run(4);
  EXPECT_EQ(Dump(ctx.model.joinedLigList),
            "LABEL A:Act; KRN C:Act; KRN #255:Act; STOP:Act; LABEL X:Act; KRN Z:Act; STOP:Act");
  EXPECT_EQ(Dump(ctx.model.joinedBoundaryList), "KRN A:Act; KRN X:Act");
  // The tail has to follow each append and end the chain, or the next font's records would be
  // linked in at the wrong place.
  EXPECT_EQ(ctx.model.joinedLigList.tail->kind, TLig::Stop);
  EXPECT_EQ(ctx.model.joinedLigList.tail->next, nullptr);
  EXPECT_EQ(ctx.model.joinedBoundaryList.tail->char1, 'X');
}

TEST_F(JoiningPassTest, EmptyFontListsLeaveTheJoinedListsAlone) {
  AddProgram(ctx, ctx.model.joinedLigList, "LABEL A:Act; STOP:Act");
  Run();
  EXPECT_EQ(Dump(ctx.model.joinedLigList), "LABEL A:Act; STOP:Act");
  EXPECT_TRUE(ctx.model.joinedBoundaryList.empty());
}

TEST_F(JoiningPassTest, DviSetCharMetricsComeFromTheSelectedFont) {
  Define('a', 0.5L, 0.7L, 0.1L);
  Define('c', 0.25L, 0.3L, 0.0L);
  VirtualChar& e = ctx.model.chars['D'];
  e.glyph = GlyphSource::DviProgram;
  // Entries 0, 4 and 5 belong to font 0, the first of them standing before any SELECTFONT, and
  // entry 2 belongs to font 3. One pass may fill only the entries of its own font.
  e.dviList = {Set('a'), SelectFont(3), Set('b'), SelectFont(0), Set('c'), Set('x')};
  Run(0);
  const DviList& l = e.dviList;
  EXPECT_EQ(l[0].width, 0.5L);
  EXPECT_EQ(l[0].height, 0.7L);
  EXPECT_EQ(l[0].depth, 0.1L);
  EXPECT_EQ(l[2].width, -1.0L);  // font 3's SETCHAR waits for font 3
  EXPECT_EQ(l[4].width, 0.25L);
  EXPECT_EQ(l[4].height, 0.3L);
  // An undefined character gets zero sizes instead of keeping -1, and a message that does not
  // raise the error flag.
  EXPECT_EQ(l[5].width, 0.0L);
  EXPECT_EQ(l[5].height, 0.0L);
  EXPECT_EQ(l[5].depth, 0.0L);
  const std::vector<std::string> expected = {"Character C x from the font D 0 is not defined."};
  EXPECT_EQ(Lines(), expected);
  EXPECT_FALSE(ctx.state.errorFlag);

  // Font 3's pass fills the SETCHAR behind SELECTFONT D 3 only.
  ResetCharTable(font.chars);
  Define('b', 2.0L, 1.0L, 0.5L);
  // A different width for 'a', and no 'c' at all, would show up in entries 0 and 4 if font 3's
  // pass touched font 0's characters.
  Define('a', 9.0L);
  Run(3);
  EXPECT_EQ(l[0].width, 0.5L);
  EXPECT_EQ(l[2].width, 2.0L);
  EXPECT_EQ(l[2].height, 1.0L);
  EXPECT_EQ(l[2].depth, 0.5L);
  EXPECT_EQ(l[4].width, 0.25L);
}

TEST_F(JoiningPassTest, IncludedCharacterWithoutPrototypeIsDropped) {
  Define('A', 1.0L).included = true;
  Define('B', 2.0L).included = true;
  // Only A has a virtual character listed under it. B is included but its row is empty, so the
  // pass reports it and clears its included flag.
  font.prototypes['A'] = {'A'};
  Map('A', 'A');
  Run(2);
  EXPECT_TRUE(font.chars['A'].included);
  EXPECT_FALSE(font.chars['B'].included);
  const std::vector<std::string> expected = {
      "*** Error : Character C B in font D 2 has",
      "               no reference for ptototype.",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(JoiningPassTest, MetricsMoveFromIncludedPrototypesUnlessGiven) {
  Define('A', 0.5L, 0.6L, 0.1L, 0.05L).included = true;
  Define('T', 3.0L, 3.0L, 3.0L, 3.0L);  // a TFM source that is not included
  VirtualChar& a1 = Map('A', 'A');
  VirtualChar& a2 = Map(200, 'A');
  a2.charWd = 9.0L;
  // Width and italic correction are given for code 200 and stay 9.0 and 8.0, while height and
  // depth still come from A as 0.6 and 0.1.
  a2.given.charWd = a2.charWd;
  a2.charIc = 8.0L;
  a2.given.charIc = a2.charIc;
  VirtualChar& t = Map('U', 'A');
  // U shows glyph A but takes its metrics from T, so it is listed under T. As T is not included,
  // U's metrics are not moved and stay 0.0.
  t.tfm.data = true;
  t.tfm.character = 'T';
  font.prototypes['A'] = {'A', 200};
  font.prototypes['T'] = {'U'};
  Run();
  EXPECT_EQ(a1.charWd, 0.5L);
  EXPECT_EQ(a1.charHt, 0.6L);
  EXPECT_EQ(a1.charDp, 0.1L);
  EXPECT_EQ(a1.charIc, 0.05L);
  EXPECT_EQ(a2.charWd, 9.0L);
  EXPECT_EQ(a2.charHt, 0.6L);
  EXPECT_EQ(a2.charDp, 0.1L);
  EXPECT_EQ(a2.charIc, 8.0L);
  EXPECT_EQ(t.charWd, 0.0L);
  EXPECT_EQ(t.charHt, 0.0L);
  EXPECT_EQ(a1.largerKind, LargerKind::None);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(JoiningPassTest, PkWidthComesFromTheSetCharacter) {
  Define('A', 0.5L).included = true;
  Define('T', 3.0L);
  VirtualChar& plain = Map('A', 'A');
  // PKWIDTH follows the glyph that is set, not the metrics source: B gets A's 0.5, not T's 3.0.
  VirtualChar& tfm = Map('B', 'A');  // metrics from T, glyph A
  tfm.tfm.data = true;
  tfm.tfm.character = 'T';
  VirtualChar& given = Map('C', 'A');
  given.pkWidth = 7.0L;
  given.given.pkWidth = given.pkWidth;
  // This character is set from font 1, so font 0's pass has to leave its 4.0 alone.
  VirtualChar& otherFont = Map('D', 'A', 1);
  otherFont.pkWidth = 4.0L;
  VirtualChar& missing = Map('E', 'q');
  // The value is set without being marked as given, so it does not protect the character: q is
  // undefined, and 4.0 is replaced by 0.0 with an error. E is in no prototype row, so the check
  // cannot depend on that table.
  missing.pkWidth = 4.0L;
  font.prototypes['A'] = {'A', 'C'};
  font.prototypes['T'] = {'B'};
  Run();
  EXPECT_EQ(plain.pkWidth, 0.5L);
  EXPECT_EQ(tfm.pkWidth, 0.5L);
  EXPECT_EQ(given.pkWidth, 7.0L);
  EXPECT_EQ(otherFont.pkWidth, 4.0L);
  EXPECT_EQ(missing.pkWidth, 0.0L);
  const std::vector<std::string> expected = {
      "*** Error : Character C q in font D 0 is not defined.",
      "      PKWIDTH value for the character C E is set to 0.0",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(JoiningPassTest, PrototypeTableIsFreed) {
  Define('A', 1.0L).included = true;
  Map('A', 'A');
  font.prototypes['A'] = {'A'};
  // Z is not defined in the font, yet its row has to be emptied too, or its codes would still be
  // there when the next font is read.
  font.prototypes['Z'] = {1, 2};
  Run();
  for (const auto& codes : font.prototypes) EXPECT_TRUE(codes.empty());
}

}  // namespace
}  // namespace glymix
