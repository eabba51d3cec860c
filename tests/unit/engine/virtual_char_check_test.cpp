// The check of the virtual font's characters once every font is joined.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/virtual_char_check.h"
#include "unit/dvi_node_builders.h"
#include "unit/virtual_char_fixture.h"

namespace glymix {
namespace {

using testing::BuildLigList;
using testing::SelectFont;
using testing::SetChar;
using Lines = std::vector<std::string>;
// The width of "*** Error : ", so a continuation line starts under the text of an error; k14 does
// the same for "*** Warning : ", which is two characters longer.
const std::string k12 = "            ";
const std::string k14 = "              ";
// One more than k14. Only the second line of the NEXTLARGER report is indented this far; its third
// line goes back to 12.
const std::string k15 = "               ";

// GoogleTest builds a new fixture object for each TEST_F, so slots marked defined and characters
// mapped in one test don't reach the next.
class VirtualCharCheckTest : public testing::VirtualCharFixture {};

// ------------------------------------------------------------ CheckFontRef

TEST_F(VirtualCharCheckTest, FontReferencesNameTheProblem) {
  M().slots[3].defined = true;
  struct Case {
    // Signed, so that a negative font number can be tried; the report prints -1 as an unsigned
    // 32-bit number, 4294967295.
    int16_t n;
    // Chooses between an error and a warning. The result is false either way when the font is bad,
    // so a caller can't tell the two apart by the result.
    bool errorMode;
    bool result;
    // Null where the check must pass without printing anything.
    const char* line;
  };
  // Numbers 7, 51 and -1 fail in error mode, 7 and 60 as warnings. 51 is the first number above
  // the range, because the slots run from 0 to 50; 7 is in range but its slot is not defined.
  const Case cases[] = {
      {3, true, true, nullptr},
      {7, true, false, "*** Error : CHARACTER/FONT D 7is not defined !"},
      {51, true, false, "*** Error : CHARACTER/FONT D 51is outside range !"},
      {-1, true, false, "*** Error : CHARACTER/FONT D 4294967295is outside range !"},
      {7, false, false, "*** Warning : CHARACTER/FONT D 7is not defined !"},
      {60, false, false, "*** Warning : CHARACTER/FONT D 60is outside range !"},
  };
  for (const Case& c : cases) {
    // A context of its own for each case: console lines and flags left by an earlier case would
    // otherwise show up in this one. Its model is new too, so slot 3 has to be defined again.
    testing::TestContext u;
    u.ctx.model.slots[3].defined = true;
    EXPECT_EQ(CheckFontRef(u.ctx.report, u.ctx.model, "CHARACTER/FONT", c.n, c.errorMode), c.result) << c.n;
    EXPECT_EQ(u.ConsoleLines(), c.line ? Lines{c.line} : Lines{}) << c.n;
    // Both flags go up only for a failure in error mode. A warning prints its line and leaves them
    // down.
    const bool flagged = c.line && c.errorMode;
    EXPECT_EQ(u.ctx.state.errorFlag, flagged) << c.n;
    EXPECT_EQ(u.ctx.state.severeError, flagged) << c.n;
  }
}

// -------------------------------------------------------- CheckVirtualChars

TEST_F(VirtualCharCheckTest, AnUndefinedSelectFontIsASevereError) {
  // Font 0 is the one good font here. Fonts 7, 9 and 12 stay undefined and are reached in three
  // ways: by a mapped character, by a SELECTFONT in a DVI list and by a TFM font. Each way has its
  // own name in the report.
  M().slots[0].defined = true;
  Map('a', 0);
  Map('b', 7);
  VirtualChar& d = Char('d');  // a DVI character selecting font 9
  d.glyph = GlyphSource::DviProgram;
  d.dviList = {SelectFont(9), SetChar('x')};
  VirtualChar& f = Char('f');  // metrics from an undefined font
  // The glyph comes from the defined font 0, so the TFM font is the only thing wrong with this
  // character.
  Map('f', 0);
  // With both given flags set, no SIZECHAR or SIZEFONT default warning joins the expected lines.
  f.tfm.data = f.tfm.characterGiven = f.tfm.fontGiven = true;
  f.tfm.font = 12;
  CheckVirtualChars(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Console(), (Lines{"*** Error : CHARACTER/FONT D 7is not defined !",
                              "*** Error : CHARACTER/SETDVI/FONT D 9is not defined !",
                              "*** Error : CHARACTER/TFMFONT D 12is not defined !"}));
  EXPECT_TRUE(t.ctx.state.severeError);
  // Errors elsewhere don't keep a good font from being marked as used.
  EXPECT_TRUE(M().slots[0].used);
}

TEST_F(VirtualCharCheckTest, DiscardOfAnUndefinedFontIsOnlyAWarning) {
  // An entry is a character and then its font. No slot is defined in this test, so font 4 fails.
  M().settings.discardList = {DiscardEntry{'a', 4}};
  CheckVirtualChars(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Console(), (Lines{"*** Warning : DISCARD/FONT D 4is not defined !"}));
  EXPECT_FALSE(t.ctx.state.errorFlag);
  EXPECT_FALSE(t.ctx.state.severeError);
  // The entry stays in the list although its font is undefined.
  EXPECT_EQ(M().settings.discardList.size(), 1u);
}

TEST_F(VirtualCharCheckTest, DiscardEntriesThatTheCharacterMapUsesAreDropped) {
  // All three fonts are defined, so that no undefined font report mixes with the DISCARD errors.
  for (int f : {0, 1, 2}) M().slots[f].defined = true;
  // Virtual character A shows a of font 1. The discard list is matched against the source
  // character and font, so the clash is reported for a, not for A.
  Map('A', 1, 'a');
  VirtualChar& d = Char('D');  // sets x of font 0, then y of font 2
  d.glyph = GlyphSource::DviProgram;
  // The SETCHAR before any SELECTFONT counts as font 0, which is why the entry for x of font 0
  // clashes. It also causes the last error expected below.
  d.dviList = {SetChar('x'), SelectFont(2),
               SetChar('y')};
  // Character and font must both match. The entries for a of font 1, x of font 0 and y of font 2
  // are in use and go; y and a of font 0 share only a character with those and stay.
  M().settings.discardList = {DiscardEntry{'y', 0}, DiscardEntry{'a', 1}, DiscardEntry{'x', 0},
                              DiscardEntry{'a', 0}, DiscardEntry{'y', 2}};
  CheckVirtualChars(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Console(), (Lines{"*** Error : character C a from font D 1",
                              k12 + "is used in [CHARACTER] list and [DISCARD]",
                              k12 + "list of the mapping table simultaneously.",
                              k12 + "DISCARD declaration is ignored.",
                              "*** Error : character C x from font D 0",
                              k12 + "is used in [CHARACTER] list and [DISCARD]",
                              k12 + "list of the mapping table simultaneously.",
                              k12 + "DISCARD declaration is ignored.",
                              "*** Error : character C y from font D 2",
                              k12 + "is used in [CHARACTER] list and [DISCARD]",
                              k12 + "list of the mapping table simultaneously.",
                              k12 + "DISCARD declaration is ignored.",
                              "*** Error : No SELECTFONT before first SETCHAR from DVI list"}));
  // Copied into pairs so that one comparison covers both the entries left and their order.
  std::vector<std::pair<int, int>> left;
  for (const DiscardEntry& e : M().settings.discardList) left.emplace_back(e.character, e.font);
  EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{'y', 0}, {'a', 0}}));
}

// A DISCARD list of every character of every font (as NEWDISCARD leaves
// it) against long DVI lists: each entry is looked up once, not searched
// for over every list, and the right entries still go.
TEST_F(VirtualCharCheckTest, ALongDiscardListAgainstLongDviListsKeepsItsResult) {
  // Every font is defined, otherwise each entry of an undefined font would add a warning of its
  // own.
  for (int f = 0; f <= kMaxFont; ++f) M().slots[f].defined = true;
  auto& discards = M().settings.discardList;
  // 51 fonts of 256 characters make 13056 entries, each of them different.
  for (int f = 0; f <= kMaxFont; ++f)
    for (int c = 0; c < 256; ++c)
      discards.push_front(DiscardEntry{static_cast<uint16_t>(c), static_cast<uint16_t>(f)});
  // Even codes select font 3 and odd ones font 4. Each list repeats the characters 0 to 9 two
  // hundred times, so 128000 SETCHARs use just 20 different pairs.
  for (int v = 0; v < 64; ++v) {
    VirtualChar& e = Char(static_cast<uint8_t>(v));
    e.glyph = GlyphSource::DviProgram;
    e.dviList.push_back(SelectFont(static_cast<int16_t>(v % 2 == 0 ? 3 : 4)));
    for (int k = 0; k < 2000; ++k) e.dviList.push_back(SetChar(static_cast<uint8_t>(k % 10)));
  }
  // The code of z is 122, beyond the 64 codes filled above, so none of them is overwritten. This
  // adds the 21st pair.
  Map('z', 7, 'q');
  CheckVirtualChars(t.ctx.report, t.ctx.model);
  // Characters 0..9 of fonts 3 and 4 and q of font 7 are used.
  EXPECT_EQ(discards.size(), std::size_t{51 * 256 - 21});
  // The size proves that 21 entries went, and this loop that none of the used ones stayed.
  // Together they show that exactly the right ones were dropped.
  for (const DiscardEntry& d : discards) {
    const bool used = ((d.font == 3 || d.font == 4) && d.character < 10) ||
                      (d.font == 7 && d.character == 'q');
    EXPECT_FALSE(used) << d.character << " of font " << d.font;
  }
}

TEST_F(VirtualCharCheckTest, CharactersInUseBecomePresentAndDefaultsAreNamed) {
  for (int f : {0, 1, 2, 3}) M().slots[f].defined = true;
  VirtualChar& a = Char('a');  // SETCHAR and SELECTFONT by default
  // The map is filled in by hand and its given flags are left unset. The check then names the
  // values it finds there, C a and D 1, as the defaults.
  a.glyph = GlyphSource::Mapped;
  a.map.character = 'a';
  a.map.font = 1;
  VirtualChar& b = Char('b');  // TFM data by default
  Map('b', 0);
  // Only the data flag is set, so q and font 3 count as defaults and both are announced.
  b.tfm.data = true;
  b.tfm.character = 'q';
  b.tfm.font = 3;
  VirtualChar& d = Char('d');  // DVI with a SELECTFONT of its own
  d.glyph = GlyphSource::DviProgram;
  // The font counts as given, so only SETCHAR is reported for d. Its character was never set and
  // is shown as O 000.
  d.map.fontGiven = true;
  d.map.font = 0;
  d.dviList = {SelectFont(2), SetChar('x')};
  Char('z').glyph = GlyphSource::Discarded;
  CheckVirtualChars(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Console(), (Lines{"*** Warning : SETCHAR is not specified for character C a",
                              k14 + "The specification SETCHAR C a is used",
                              "*** Warning : SELECTFONT is not specified for character C a",
                              k14 + "The specification SELECTFONT D 1 is used",
                              "*** Warning : SIZECHAR is not specified for character C b",
                              k14 + "The specification SETCHAR C q is used",
                              "*** Warning : SIZEFONT is not specified for character C b",
                              k14 + "The specification SELECTFONT D 3 is used",
                              "*** Warning : SETCHAR is not specified for character C d",
                              k14 + "The specification SETCHAR O 000 is used"}));
  // All of these defaults are warnings, and none may raise the error flag.
  EXPECT_FALSE(t.ctx.state.errorFlag);
  EXPECT_TRUE(InVirtualFont(a));
  EXPECT_TRUE(InVirtualFont(b));
  EXPECT_TRUE(InVirtualFont(d));
  EXPECT_FALSE(InVirtualFont(Char('z')));
  EXPECT_TRUE(M().slots[0].used);
  EXPECT_TRUE(M().slots[1].used);
  // Font 2 is named only in the DVI list of d, so this shows that a SELECTFONT there marks its
  // font as used.
  EXPECT_TRUE(M().slots[2].used);
  EXPECT_FALSE(M().slots[3].used) << "a TFM font is not counted as used";
}

TEST_F(VirtualCharCheckTest, TheVirtualFontIsCheckedWithItsCodesInUse) {
  M().slots[0].defined = true;
  MapAll("ab");
  Char('a').largerKind = LargerKind::NextLarger;
  Char('a').nextLarger = 'c';  // not in use
  Char('b').largerKind = LargerKind::NextLarger;
  Char('b').nextLarger = 'a';
  CheckVirtualChars(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Console(), (Lines{"*** Error : In character C a the referenced [NEXTLARGER]",
                              k15 + "character C c is not defined.",
                              k12 + "Attribute NEXTLARGER is ignored."}));
  // Only the link to the missing c is removed. Character a itself stays in the font, so the link
  // from b to a still holds.
  EXPECT_EQ(Char('a').largerKind, LargerKind::None);
  EXPECT_EQ(Char('b').largerKind, LargerKind::NextLarger);
}

}  // namespace
}  // namespace glymix
