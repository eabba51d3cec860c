// The readers that the integration checks judge glymix with: property
// lists, TeX's ligature/kern semantics and dvitype's listing.

#include <gtest/gtest.h>

#include "font_file.h"
#include "tex_tools.h"

namespace glymix_it {
namespace {

// Covers names folded to upper case, nesting, and text mixed with nested parentheses. The
// CHARACTER node has two children, CHARWD and MAP, while its code stays in its own words: octal
// 101 is 65.
TEST(PropertyListTest, ReadsNestedOperatorsAndValues) {
  const auto nodes = ParsePropertyList(
      "(family CMR)\n(CHARACTER O 101\n   (CHARWD R 0.5)\n   (MAP\n      (SELECTFONT D 1)\n"
      "      (SETCHAR C A)\n      )\n   )\n(VTITLE a title (with) more)");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].name, "FAMILY");
  EXPECT_EQ(nodes[0].Text(), "CMR");
  std::size_t i = 0;
  EXPECT_EQ(TakeCharCode(nodes[1].words, i), 65);
  ASSERT_EQ(nodes[1].children.size(), 2u);
  ASSERT_NE(nodes[1].Find("MAP"), nullptr);
  EXPECT_EQ(nodes[1].Find("MAP")->children.size(), 2u);
  // The nested "(with)" is left out of the node's own text.
  EXPECT_EQ(nodes[2].Text(), "a title more");
  // Both kinds of imbalance must throw: a list left open, and a closing parenthesis too many.
  EXPECT_THROW(ParsePropertyList("(A (B)"), std::runtime_error);
  EXPECT_THROW(ParsePropertyList("(A))"), std::runtime_error);
}

TEST(PropertyListTest, ReadsEveryCodeAndNumberForm) {
  // One index runs through the whole vector, so a call that consumed too few or too many words
  // would upset the checks after it. The last entry has its R joined to the number and takes one
  // word instead of two.
  const std::vector<std::string> w = {"C", "z", "O", "177", "D", "65", "H", "FF", "R", "-0.25", "R0.5"};
  std::size_t i = 0;
  EXPECT_EQ(TakeCharCode(w, i), 'z');
  EXPECT_EQ(TakeCharCode(w, i), 0177);
  EXPECT_EQ(TakeCharCode(w, i), 65);
  EXPECT_EQ(TakeCharCode(w, i), 255);
  EXPECT_EQ(TakeReal(w, i), -0.25L);
  EXPECT_EQ(TakeReal(w, i), 0.5L);
  std::size_t j = 0;
  // Octal 400 is 256, one past the largest character code. FontFile::chars has 256 entries and is
  // indexed with these codes, so the throw guards that array.
  const std::vector<std::string> bad = {"O", "400"};
  EXPECT_THROW(TakeCharCode(bad, j), std::runtime_error);
}

TEST(FontFileTest, DimensionsAreInPointsAndMapsResolveTheirFonts) {
  // A design size of 20 and 1000 units make one unit 0.02 points, so the width 500 gives 10 and
  // the depth -50 gives -1. The slant must stay 0.25.
  const FontFile f = ReadFontFile(
      "(DESIGNSIZE R 20.0)(DESIGNUNITS R 1000)\n(FONTDIMEN (SLANT R 0.25) (QUAD R 1000) "
      "(PARAMETER D 9 R 500) (AXISHEIGHT R 250))\n"
      "(MAPFONT D 3 (FONTNAME cmr10) (FONTCHECKSUM O 17) (FONTAT R 500) (FONTDSIZE R 10.0))\n"
      "(MAPFONT D 5 (FONTNAME cmti10))\n"
      "(CHARACTER C A (CHARWD R 500) (CHARDP R -50)\n"
      "   (MAP (SETCHAR C A) (SELECTFONT D 5) (PUSH) (MOVEUP R 100) (SETCHAR C B) (POP)))\n"
      "(CHARACTER C B (VARCHAR (TOP C A) (REP C B)))\n(CHARACTER C C (NEXTLARGER C B))");
  EXPECT_EQ(f.chars['A'].wd, 10.0L);
  EXPECT_EQ(f.chars['A'].dp, -1.0L);
  EXPECT_EQ(f.fontDimen.at(1), 0.25L);
  EXPECT_EQ(f.fontDimen.at(6), 20.0L);
  EXPECT_EQ(f.fontDimen.at(9), 10.0L);
  EXPECT_EQ(f.fontDimen.at(22), 5.0L);
  ASSERT_EQ(f.mapFonts.size(), 2u);
  EXPECT_EQ(f.mapFonts[0].checksum, 017u);
  EXPECT_EQ(f.mapFonts[0].at, 10.0L);
  const auto& map = f.chars['A'].map;
  // Six entries in the MAP give five commands, because SELECTFONT is folded into the font names of
  // the characters after it.
  ASSERT_EQ(map.size(), 5u);
  EXPECT_EQ(map[0].font, "cmr10");  // the first font is current at the start
  EXPECT_EQ(map[3].font, "cmti10");
  EXPECT_EQ(map[2].kind, GlyphCommand::MoveUp);
  EXPECT_EQ(map[2].amount, 2.0L);
  EXPECT_EQ(f.chars['B'].larger, CharInfo::VarChar);
  EXPECT_EQ(f.chars['B'].top, 'A');
  // MID was not given, so it keeps its default of 0.
  EXPECT_EQ(f.chars['B'].mid, 0);
  EXPECT_EQ(f.chars['B'].rep, 'B');
  EXPECT_EQ(f.chars['C'].larger, CharInfo::NextLarger);
  EXPECT_EQ(f.chars['C'].nextLarger, 'B');
  EXPECT_FALSE(f.chars['D'].present);
}

TEST(EffectivePairsTest, FollowsProgramsAsTexDoes) {
  // Shared labels; a SKIP whose range holds a STOP that belongs to the
  // skipped instruction; a second instruction for the same pair that TeX
  // never reaches; the boundary program; a program after a STOP.
  const FontFile f = ReadFontFile(
      "(BOUNDARYCHAR C z)\n(LIGTABLE\n"
      "   (LABEL C a) (LABEL C b)\n"
      "   (KRN C x R 0.1)\n"
      "   (SKIP D 1)\n"
      "   (LIG C y C q)\n"
      "   (STOP)\n"
      "   (LIG/> C w C r)\n"
      "   (KRN C x R 0.9)\n"
      "   (STOP)\n"
      "   (LABEL BOUNDARYCHAR)\n"
      "   (KRN C a R -0.2)\n"
      "   (STOP)\n"
      "   (LABEL C c)\n"
      "   (LIG C y C q)\n"
      "   (STOP)\n"
      "   (KRN C v R 0.3)\n"
      "   (STOP)\n"
      "   )");
  const auto pairs = EffectivePairs(f);
  // Returns null for a missing pair, hence the ASSERT_NE before each dereference. The pointer
  // refers into pairs, which is not changed afterwards.
  auto step = [&](int l, int r) -> const LigStep* {
    auto it = pairs.find({l, r});
    return it == pairs.end() ? nullptr : &it->second;
  };
  for (int left : {'a', 'b'}) {
    ASSERT_NE(step(left, 'x'), nullptr);
    // The list gives no units, so the defaults of 10 points and 1 unit apply: 0.1 becomes 1 point,
    // and the later 0.9 would have shown as 9.
    EXPECT_EQ(step(left, 'x')->kern, 1.0L);  // the first KRN x wins
    EXPECT_EQ(step(left, 'y'), nullptr);     // skipped
    ASSERT_NE(step(left, 'w'), nullptr);     // the STOP behind y is passed over
    EXPECT_EQ(step(left, 'w')->op, "LIG/>");
    EXPECT_EQ(step(left, 'w')->inserted, 'r');
  }
  ASSERT_NE(step(kBoundaryLabel, 'a'), nullptr);
  EXPECT_EQ(step(kBoundaryLabel, 'a')->kern, -2.0L);
  ASSERT_NE(step('c', 'y'), nullptr);
  EXPECT_EQ(step('c', 'v'), nullptr);  // behind c's STOP
  // Two pairs each for a and b (x and w), one for the boundary program and one for c; a larger
  // total would mean that a skipped or unreachable instruction got in.
  EXPECT_EQ(pairs.size(), 6u);
  EXPECT_EQ(f.boundaryChar, 'z');
}

// The instruction right after SKIP D 0 must still count, so both x and y are expected.
TEST(EffectivePairsTest, SkipZeroSkipsNothing) {
  const FontFile f = ReadFontFile(
      "(LIGTABLE (LABEL C a) (KRN C x R 0.1) (SKIP D 0) (KRN C y R 0.2) (STOP))");
  const auto pairs = EffectivePairs(f);
  EXPECT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs.count({'a', 'y'}), 1u);
}

// A glyph's position is the point before its own advance: setchar72 moves h from 1310720 to
// 1802241 and is reported at 1310720. Rounded pixel values (hh, vv) are not part of the result.
TEST(DvitypeListingTest, ReadsFontsCharactersAndPositions) {
  const std::string listing =
      "Font 0: cmr10---loaded at size 655360 DVI units\n"
      "42: beginning of page 1\n"
      "98: push\n"
      "level 0:(h=0,v=42152922,w=0,x=0,y=0,z=0,hh=0,vv=2670)\n"
      "105: right3 1310720 h:=0+1310720=1310720, hh:=83\n"
      "109: fntdef1 0: cmr10\n"
      "130: fntnum0 current font is cmr10\n"
      "131: setchar72 h:=1310720+491521=1802241, hh:=114\n"
      "132: push\n"
      "level 1:(h=1802241,v=42152922,w=0,x=0,y=0,z=0,hh=114,vv=2670)\n"
      "133: down3 -196608 v:=42152922-196608=41956314, vv:=2657\n"
      "137: fnt1 7 current font is cmsy10\n"
      "139: set1 200 h:=1802241+182045=1984286, hh:=126\n"
      "141: pop\n"
      "level 1:(h=1802241,v=42152922,w=0,x=0,y=0,z=0,hh=114,vv=2670)\n"
      "142: put1 65\n"
      "[Hello]\n";
  const auto glyphs = ReadDvitypeListing(listing);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0], (DviGlyph{"cmr10", 72, 1310720, 42152922}));
  // down3 has changed v to 42152922 - 196608 = 41956314, and h is where the previous character
  // ended.
  EXPECT_EQ(glyphs[1], (DviGlyph{"cmsy10", 200, 1802241, 41956314}));
  // pop brings back h and v but not the font, so the character set by put1 is still in cmsy10.
  EXPECT_EQ(glyphs[2], (DviGlyph{"cmsy10", 65, 1802241, 42152922}));
}

}  // namespace
}  // namespace glymix_it
