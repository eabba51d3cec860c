// The font check (design size and units, ranges, NEXTLARGER and VARCHAR)
// and the merge of a header source into the virtual header.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/font_check.h"
#include "unit/lig_builder.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using Lines = std::vector<std::string>;
// The prefix "*** Error : " is 12 characters long, so k12 lines a continuation up with the message
// text, and k15 sets it three columns deeper. The comparisons are exact, so both widths must match
// what the report prints.
const std::string k12 = "            ";
const std::string k15 = "               ";

// Holds one font's header, FONTDIMEN values, character table and LIGTABLE as members. A test fills
// them, calls Run once, then reads the console lines and the repaired members. With 1000 units to
// the default 10 pt design size, one unit is 0.01 pt.
class FontCheckTest : public ::testing::Test {
 protected:
  FontCheckTest() { header.designUnits = 1000.0L; }
  void Present(const std::string& codes) {
    for (char c : codes) chars[static_cast<uint8_t>(c)].present = true;
  }
  // Sets only the link and leaves both characters' present flags alone, so a test can point at a
  // missing character. The cast to uint8_t keeps codes above 127 valid as indexes where char is
  // signed.
  void NextLarger(char c, char next) {
    chars[static_cast<uint8_t>(c)].largerKind = LargerKind::NextLarger;
    chars[static_cast<uint8_t>(c)].nextLarger = static_cast<uint8_t>(next);
  }
  // FontCheck corrects the header and the character table in place, which is why the tests look at
  // header and Kind() afterwards. The font has no boundary character here, hence std::nullopt.
  void Run() {
    FontCheck(t.ctx.report, t.ctx.model.settings, header, dimen, std::nullopt,
              PresentShapes(chars), list);
  }
  LargerKind Kind(char c) const { return chars[static_cast<uint8_t>(c)].largerKind; }
  Lines Console() const { return t.ConsoleLines(); }

  testing::TestContext t;
  HeaderData header;
  FontDimenSet dimen;
  FontCharTable chars{};
  LigList list;
};

// Zero is rejected like a negative value. Each value is reported and replaced on its own, and the
// error flag is set although the check goes on with the defaults.
TEST_F(FontCheckTest, NonPositiveDesignSizeAndUnitsAreReset) {
  header.designSize = 0.0L;
  header.designUnits = -2.0L;
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : FONTDESIGNSIZE < 0 :  0.00000000000000E+0000",
                              k12 + "FONTDESIGNSIZE is set to 10.0",
                              "*** Error : FONTDESIGNUNIT < 0 : -2.00000000000000E+0000",
                              k12 + "FONTDESIGNUNITS is set to 1.0"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
  EXPECT_EQ(header.designSize, 10.0L);
  EXPECT_EQ(header.designUnits, 1.0L);
}

TEST_F(FontCheckTest, FontDimenBeyond2048PointsIsAnError) {
  // At 1 unit per 8 pt: QUAD 300 is 2400 pt.
  header.designSize = 8.0L;
  // A value in points is value * designSize / designUnits, here value * 8. The limit applies to
  // the magnitude, so -256.125 fails at -2049 pt, while 256 gives exactly 2048 pt and passes.
  header.designUnits = 1.0L;
  dimen[6] = 300.0L;
  dimen[22] = -256.125L;  // AXISHEIGHT, -2049 pt
  dimen[1] = 1e6L;        // SLANT is a ratio and not tested
  dimen[2] = 256.0L;      // SPACE at the limit
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : Normalized QUAD size in FONTDIMEN is greater than 2048.0",
                              "*** Error : Normalized AXISHEIGHT size in FONTDIMEN is greater than "
                              "2048.0"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);

  // QUAD 300 in 1000 units per 10 pt is 3 pt.
  testing::TestContext u;
  HeaderData big;
  big.designUnits = 1000.0L;
  FontDimenSet d;
  d[6] = 300.0L;
  // The same QUAD 300 that failed above passes under other units, so the test is on the normalized
  // size and not on the raw number. The second context starts with an empty console, which keeps
  // the two errors above out of this result.
  FontCheck(u.ctx.report, u.ctx.model.settings, big, d, std::nullopt, PresentShapes(chars), list);
  EXPECT_TRUE(u.ConsoleLines().empty());
}

TEST_F(FontCheckTest, CharacterDimensionsOfPresentCharactersAreTested) {
  Present("ab");
  FontChar& a = chars['a'];
  a.charWd = 204801.0L;  // 2048.01 pt at 1000 units per 10 pt
  // This is -3000 pt, so a negative dimension is tested by its magnitude too. Both faults of one
  // character are reported, not just the first.
  a.charIc = -300000.0L;
  // Exactly 2048 pt (204800 * 10 / 1000), the largest value that passes; one unit more would be
  // reported, as for the CHARWD of a.
  chars['b'].charHt = 204800.0L;
  chars['z'].charDp = 1e9L;  // not present
  Run();
  EXPECT_EQ(Console(),
            (Lines{"*** Error : Normalized CHARWD size (character C a) is greater than 2048.0",
                   "*** Error : Normalized CHARIC size (character C a) is greater than 2048.0"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

TEST_F(FontCheckTest, TheLigtableIsCheckedAgainstTheFont) {
  Present("a");
  // Records are counted from 1 in the message: the LABEL is record 1, so the KRN that names the
  // absent q is record 2.
  list = testing::BuildLigList(t.ctx.model.ligPool, "LABEL a; KRN q; STOP");
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : Character C q from the record 2",
                              k15 + "of the LIGTABLE [KRN] is not defined."}));
}

// From a the walk goes a, b, c and meets a again, so the link of a is cut. That leaves b -> c -> a
// as a chain that ends, and the later starts b and c report nothing. A character linked to itself
// is the shortest cycle.
TEST_F(FontCheckTest, ANextLargerCycleIsCutAtTheRepeatedCharacter) {
  Present("abcd");
  NextLarger('a', 'b');
  NextLarger('b', 'c');
  NextLarger('c', 'a');
  NextLarger('d', 'd');
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : Cycle NEXTLARGER is infinite :",
                              k15 + "start character C a , cycle character C a .",
                              k12 + "Attribute NEXTLARGER for character C a is ignored.",
                              "*** Error : Cycle NEXTLARGER is infinite :",
                              k15 + "start character C d , cycle character C d .",
                              k12 + "Attribute NEXTLARGER for character C d is ignored."}));
  EXPECT_EQ(Kind('a'), LargerKind::None);
  EXPECT_EQ(Kind('b'), LargerKind::NextLarger);
  EXPECT_EQ(Kind('c'), LargerKind::NextLarger);
  EXPECT_EQ(Kind('d'), LargerKind::None);
  EXPECT_TRUE(t.ctx.state.errorFlag);
  // No mark may outlive the check, or a later walk that relies on marks would take a fresh
  // character for a repeated one.
  for (const FontChar& r : chars) EXPECT_FALSE(r.mark);
}

TEST_F(FontCheckTest, ACycleEnteredFromOutsideIsCutWhereItCloses) {
  // a -> b -> c -> b: the walk from a meets b again.
  Present("abc");
  // The start and the cycle character differ here. The link removed is that of b, the character
  // met twice, so a -> b survives and c -> b now ends at b. Cutting at the start character would
  // leave the loop b -> c -> b in place.
  NextLarger('a', 'b');
  NextLarger('b', 'c');
  NextLarger('c', 'b');
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : Cycle NEXTLARGER is infinite :",
                              k15 + "start character C a , cycle character C b .",
                              k12 + "Attribute NEXTLARGER for character C b is ignored."}));
  EXPECT_EQ(Kind('a'), LargerKind::NextLarger);
  EXPECT_EQ(Kind('b'), LargerKind::None);
  EXPECT_EQ(Kind('c'), LargerKind::NextLarger);
}

TEST_F(FontCheckTest, ABrokenChainIsCutAtItsLastPresentCharacter) {
  Present("abe");
  NextLarger('a', 'b');
  // The chain a -> b -> x breaks at x, but b holds the bad link, so b loses it and a keeps its
  // own. The fault is reported once, though the chain can be walked from both a and b.
  NextLarger('b', 'x');
  // Code 200 is 310 in octal (3 * 64 + 1 * 8), and the message shows it as O 310 where letters
  // appear as C x.
  NextLarger('e', static_cast<char>(200));
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : In character C b the referenced [NEXTLARGER]",
                              k15 + "character C x is not defined.",
                              k12 + "Attribute NEXTLARGER is ignored.",
                              "*** Error : In character C e the referenced [NEXTLARGER]",
                              k15 + "character O 310 is not defined.",
                              k12 + "Attribute NEXTLARGER is ignored."}));
  EXPECT_EQ(Kind('a'), LargerKind::NextLarger);
  EXPECT_EQ(Kind('b'), LargerKind::None);
  EXPECT_EQ(Kind('e'), LargerKind::None);
}

TEST_F(FontCheckTest, VarcharReferencesMustBePresent) {
  Present("vwrm");
  // Each missing piece gets its own message before the whole VARCHAR is dropped, so the valid MID
  // and REP are lost with it.
  FontChar& v = chars['v'];  // TOP and BOT missing, MID present
  v.largerKind = LargerKind::VarCharRep;
  v.varTop = 't';
  v.varMid = 'm';
  v.varBot = 'b';
  v.varRep = 'r';
  FontChar& w = chars['w'];  // REP 0 without a character 0
  // The kind decides whether code 0 is a reference: with VarCharRep the default varRep of 0 is
  // looked up and found missing, with VarChar it is ignored.
  w.largerKind = LargerKind::VarCharRep;
  FontChar& r = chars['r'];  // no REP: code 0 is no reference
  r.largerKind = LargerKind::VarChar;
  r.varMid = 'm';
  Run();
  EXPECT_EQ(Console(), (Lines{"*** Error : In character C v the referenced [TOP]",
                              k15 + "character C t is not defined.",
                              k12 + "Attribute VARCHAR is ignored.",
                              "*** Error : In character C v the referenced [BOT]",
                              k15 + "character C b is not defined.",
                              k12 + "Attribute VARCHAR is ignored.",
                              "*** Error : In character C w the referenced [REP]",
                              k15 + "character O 000 is not defined.",
                              k12 + "Attribute VARCHAR is ignored."}));
  EXPECT_EQ(Kind('v'), LargerKind::None);
  EXPECT_EQ(Kind('w'), LargerKind::None);
  EXPECT_EQ(Kind('r'), LargerKind::VarChar);
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

// ------------------------------------------------------------ HeaderMerge

class HeaderMergeTest : public ::testing::Test {
 protected:
  // The destination of the merge. Its given-flags mark what the MAP TABLE set, and those values
  // win over any source.
  HeaderTriple& V() { return t.ctx.model.settings.header; }
  testing::TestContext t;
  HeaderTriple source;
};

TEST_F(HeaderMergeTest, TakesWhatTheMapTableDidNotGive) {
  source.data.family = "CMR";
  source.data.codingScheme = "TEX TEXT";
  source.data.face = 2;
  source.given.family = source.given.face = source.given.codingScheme = true;
  V().data.codingScheme = "MINE";
  V().given.codingScheme = true;
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 10.0L, false);
  EXPECT_EQ(V().data.family, "CMR");
  EXPECT_EQ(V().data.codingScheme, "MINE");
  EXPECT_EQ(V().data.face, 2);
  EXPECT_FALSE(V().given.family) << "the given-flags stay the MAP TABLE's";
  EXPECT_TRUE(t.ConsoleLines().empty());

  // A later header source fills the same value again.
  HeaderTriple file;
  file.data.family = "OTHER";
  file.given.family = true;
  // The first merge left given.family false, so this one may overwrite "CMR". Had the merge set
  // the flag, the first source would have won instead of the last.
  HeaderMerge(t.ctx.report, t.ctx.model.settings, file, file.data.designSize, false);
  EXPECT_EQ(V().data.family, "OTHER");
  EXPECT_EQ(V().data.codingScheme, "MINE");
}

TEST_F(HeaderMergeTest, ValuesNotGivenBySourceStay) {
  source.data.family = "CMR";
  // The values are filled in but their given-flags stay false, and the flags decide: the
  // destination keeps its defaults.
  source.fontDimen[6] = 5.0L;
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 10.0L, false);
  EXPECT_EQ(V().data.family, "UNSPECIFIED");
  EXPECT_EQ(V().fontDimen[6], 0.0L);
}

TEST_F(HeaderMergeTest, FontDimenIsScaledIntoTheMapTableUnits) {
  // A 10 pt source in 1000 units; the MAP TABLE writes 1000 units per 10 pt.
  RunSettings& s = t.ctx.model.settings;
  s.tbfUnits = 1000.0L;
  s.tbfSize = 10.0L;
  source.data.designSize = 10.0L;
  source.data.designUnits = 1000.0L;
  source.fontDimen[1] = 0.25L;    // SLANT
  source.fontDimen[6] = 1000.0L;  // QUAD
  source.fontDimen[2] = 333.0L;   // SPACE
  source.fontDimen[5] = 430.0L;   // XHEIGHT, given by the MAP TABLE
  // The factor is 10 * 1000 / (1000 * 10) = 1, so QUAD and SPACE arrive unchanged. XHEIGHT keeps 7
  // because the destination has its own.
  for (int k : {1, 2, 5, 6}) source.given.fontDimen[k] = true;
  V().fontDimen[5] = 7.0L;
  V().given.fontDimen[5] = true;
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 10.0L, false);
  EXPECT_EQ(V().fontDimen[1], 0.25L);
  EXPECT_EQ(V().fontDimen[6], 1000.0L);
  EXPECT_EQ(V().fontDimen[2], 333.0L);
  EXPECT_EQ(V().fontDimen[5], 7.0L);
}

TEST_F(HeaderMergeTest, AHeaderFontAtItsFontAtScalesByThatSize) {
  // FONTAT 12 with 1000 units: G = 12 * tbfUnits / (1000 * tbfSize).
  RunSettings& s = t.ctx.model.settings;
  s.tbfUnits = 1.0L;
  s.tbfSize = 1.0L;
  source.data.designSize = 10.0L;
  source.data.designUnits = 1000.0L;
  source.fontDimen[1] = 0.5L;
  source.fontDimen[6] = 1000.0L;
  source.given.fontDimen[1] = true;
  source.given.fontDimen[6] = true;
  // G is 12 * 1 / (1000 * 1) = 0.012, which turns 1000 into 12; the design size of 10 plays no
  // part. SLANT is a ratio and stays at 0.5. Since the source is scaled in place, merging it again
  // would scale it twice.
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 12.0L, true);
  EXPECT_NEAR(static_cast<double>(V().fontDimen[6]), 12.0, 1e-12);
  EXPECT_EQ(V().fontDimen[1], 0.5L);
  EXPECT_NEAR(static_cast<double>(source.fontDimen[6]), 12.0, 1e-12) << "scaled in place";
}

TEST_F(HeaderMergeTest, TheSourceKeepsItsOwnUnitsWhenTheMapTableGaveThem) {
  // A 12 pt header font under a HEADER DESIGNSIZE of 12: the source's own
  // units scale its values, the MAP TABLE's design size stays.
  RunSettings& s = t.ctx.model.settings;
  V().data.designSize = 12.0L;
  V().given.designSize = true;
  source.data.designSize = 12.0L;
  source.data.designUnits = 1.0L;
  source.given.designSize = true;
  source.given.designUnits = true;
  source.fontDimen[6] = 1.0L;  // one design size
  source.given.fontDimen[6] = true;
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 12.0L, false);
  EXPECT_EQ(V().data.designSize, 12.0L);
  // Size and units are decided separately: the size was given by the MAP TABLE, the units were not
  // and come from the source.
  EXPECT_EQ(V().data.designUnits, 1.0L);
  EXPECT_EQ(V().fontDimen[6], 12.0L) << "12 pt in the MAP TABLE's units (1 per 1 pt)";
  EXPECT_EQ(s.tbfUnits, 1.0L);
}

TEST_F(HeaderMergeTest, DesignUnitsAndSizeComeFromTheSourceWhenNotGiven) {
  source.data.designSize = 12.0L;
  source.data.designUnits = 1000.0L;
  source.given.designSize = true;
  source.given.designUnits = true;
  // No FONTDIMEN value is given, so the size argument of 0.0 has nothing to scale in this test.
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 0.0L, false);
  EXPECT_EQ(V().data.designSize, 12.0L);
  EXPECT_EQ(V().data.designUnits, 1000.0L);
}

TEST_F(HeaderMergeTest, NonPositiveSourceUnitsAreReplaced) {
  source.data.designSize = -1.0L;
  source.data.designUnits = 0.0L;
  source.given.designSize = true;
  source.given.designUnits = true;
  source.fontDimen[6] = 2.0L;
  source.given.fontDimen[6] = true;
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 10.0L, false);
  EXPECT_EQ(t.ConsoleLines(), (Lines{"*** Error : New DESIGNSIZE < 0 : -1.00000000000000E+0000",
                                     k12 + "DESIGNSIZE is set to 10.0",
                                     "*** Error : New DESIGNUNITS < 0 :  0.00000000000000E+0000",
                                     k12 + "DESIGNUNITS is set to 1.0"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
  EXPECT_EQ(V().data.designSize, 10.0L);
  EXPECT_EQ(V().data.designUnits, 1.0L);
  // The replacements are made before scaling: 2 * 10 / 1 = 20. Using the source's units of 0 would
  // divide by zero.
  EXPECT_EQ(V().fontDimen[6], 20.0L);
}

TEST_F(HeaderMergeTest, ANonPositiveFontAtCountsAsOne) {
  // The font itself is used at 1.0 then; its header values follow.
  source.data.designSize = 10.0L;
  source.fontDimen[6] = 2.0L;
  source.given.fontDimen[6] = true;
  HeaderMerge(t.ctx.report, t.ctx.model.settings, source, 0.0L, true);
  // 2 * 1 / 1 = 2; scaling by the design size would have given 20.
  EXPECT_EQ(V().fontDimen[6], 2.0L);
}

}  // namespace
}  // namespace glymix
