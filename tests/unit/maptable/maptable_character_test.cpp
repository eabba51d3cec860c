// CHARACTER, DISCARDCHAR and NOAUTOADDCHAR, read from small MAP TABLEs
// and checked on the character records and the DISCARDCHAR list.

#include "unit/maptable_fixture.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// Each test reads a short table and compares character records, the discard list and the logged
// messages with exact values. A second CHARACTER for the same code works on the same record, so
// several tests define a code twice to see what survives, what is replaced and what is warned
// about. The two ways to discard act on different state: DISCARDCHAR adds pairs of character and
// font to a list in the settings, flattened here for comparison, while NOAUTOADDCHAR changes the
// glyph source of the code itself. Messages are mostly compared as a whole list, so their order
// counts and an extra one fails the test.
std::vector<std::pair<int, int>> Pairs(const RunSettings& s) {
  std::vector<std::pair<int, int>> out;
  for (const DiscardEntry& e : s.discardList) out.emplace_back(e.character, e.font);
  return out;
}

// ---------------------------------------------------------------- CHARACTER

TEST_F(MapTableTest, CharacterWithOnlyMetricsKeepsStatusButSetsDefaults) {
  // Two defaults are set before the character, with different fonts, so a mix-up between the map
  // and the tfm side would show.
  ReadTable("(SETMAPFONT D 2)\n(SETTFMFONT D 3)\n(CHARACTER C a (CHARWD R 0.5))\n");
  const VirtualChar& e = Char('a');
  EXPECT_EQ(e.glyph, GlyphSource::Unknown);
  EXPECT_EQ(e.map.character, 'a');
  EXPECT_EQ(e.map.font, 2);
  EXPECT_EQ(e.tfm.character, 'a');
  EXPECT_EQ(e.tfm.font, 3);
  // Defaults fill in the values but leave these flags false, which is what lets a later default
  // replace them.
  EXPECT_FALSE(e.map.characterGiven || e.map.fontGiven || e.tfm.characterGiven || e.tfm.fontGiven);
  EXPECT_REAL(e.charWd, 0.5L);
  EXPECT_TRUE(e.given.charWd);
  EXPECT_EQ(Messages(), Lines{});
}

// In spite of the word "ignored" in the warning, the character still takes the current default
// font and its own code. A warning leaves errorFlag alone.
TEST_F(MapTableTest, CharacterWithoutListWarnsButSetsDefaults) {
  ReadTable("(SETMAPFONT D 4)\n(CHARACTER C x)\n");
  EXPECT_EQ(Messages(), Lines{"*** Warning : CHARACTER without list parameters is ignored"});
  EXPECT_EQ(Char('x').map.font, 4);
  EXPECT_EQ(Char('x').map.character, 'x');
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, CharacterWithoutParameterIsAnError) {
  ReadTable("(CHARACTER (SETCHAR C b))\n");
  EXPECT_TRUE(Logged("*** Error : CHARACTER without parameter"));
  EXPECT_TRUE(ctx.state.errorFlag);
  // No character takes code 0 for a code that does not convert.
  EXPECT_EQ(Char(0).glyph, GlyphSource::Unknown);
  EXPECT_TRUE(
      Logged("*** Error : CHARACTER is left out: a code is written C x, D n, O n, H n, B n, N name"));
}

// The first CHARACTER gives both font and character without a message; both warnings come from the
// second one. That one uses the short names CHAR and FONT, yet the messages carry the long names,
// in the order the sub-operators were read.
TEST_F(MapTableTest, SelectFontAndSetCharOfOneCharacterDoNotWarn) {
  ReadTable(
      "(CHARACTER C a (SELECTFONT D 1) (SETCHAR C b))\n"
      "(CHAR C a (CHAR C c) (FONT D 2))\n");
  const VirtualChar& e = Char('a');
  EXPECT_EQ(e.glyph, GlyphSource::Mapped);
  EXPECT_EQ(e.map.character, 'c');
  EXPECT_EQ(e.map.font, 2);
  EXPECT_TRUE(e.map.characterGiven && e.map.fontGiven);
  EXPECT_EQ(Messages(), (Lines{"*** Warning : SETCHAR is redefined",
                               "*** Warning : SELECTFONT is redefined"}));
  EXPECT_FALSE(ctx.state.errorFlag);
}

// The first CHARACTER gives b and c but no fonts. The second one gives neither, so the fonts
// become the new defaults 5 and 6, while the given characters must not fall back to the code a.
TEST_F(MapTableTest, GivenFieldsSurviveLaterDefaults) {
  ReadTable(
      "(CHARACTER C a (SETCHAR C b) (TFMCHAR C c))\n"
      "(SETMAPFONT D 5)\n(SETTFMFONT D 6)\n"
      "(CHARACTER C a (CHARHT R 1))\n");
  EXPECT_EQ(Char('a').map.character, 'b');
  EXPECT_EQ(Char('a').tfm.character, 'c');
  EXPECT_EQ(Char('a').map.font, 5);
  EXPECT_EQ(Char('a').tfm.font, 6);
}

// A warning needs an earlier status other than Unknown. For a, DISCARD replaces the mapping; for
// b, DISCARD is silent and UNKNOWN then warns; for c, UNKNOWN over Unknown is silent. That makes
// two messages from three characters.
TEST_F(MapTableTest, StatusChangesAndTheirOverwriteWarnings) {
  ReadTable(
      "(CHARACTER C a (SETCHAR C b) (DISCARD))\n"
      "(CHARACTER C b (DISCARD) (UNKNOWN))\n"
      "(CHARACTER C c (UNKNOWN))\n");
  EXPECT_EQ(Char('a').glyph, GlyphSource::Discarded);
  EXPECT_EQ(Char('b').glyph, GlyphSource::Unknown);
  EXPECT_EQ(Char('c').glyph, GlyphSource::Unknown);
  EXPECT_EQ(Messages(),
            (Lines{"*** Warning : DISCARD overwrites Character Status defined previously",
                   "*** Warning : UNKNOWN overwrites Character Status defined previously"}));
}

TEST_F(MapTableTest, SetDviAlwaysWarnsAndReplacesTheList) {
  ReadTable(
      "(CHARACTER C a (SETCHAR C a))\n"
      "(CHARACTER C a (SETDVI (SELECTFONT D 1) (SETCHAR C x) (SETCHAR C y)))\n"
      "(CHARACTER C a (DVI (PUSH) (POP)))\n"
      "(CHARACTER C b (SETDVI (PUSH)))\n");
  // Only the nodes of the last DVI list remain; the SELECTFONT and the two SETCHARs of the earlier
  // one are gone.
  ASSERT_EQ(Char('a').dviList.size(), 2u);
  EXPECT_EQ(Char('a').dviList[0].kind, DviKind::Push);
  EXPECT_EQ(Char('a').dviList[1].kind, DviKind::Pop);
  EXPECT_EQ(Char('a').glyph, GlyphSource::DviProgram);
  // Two of the three warnings belong to a. The third comes from b, which had no status before, so
  // the message does not prove an earlier definition.
  EXPECT_EQ(CountOf("*** Warning : SETDVI overwrites Character Status defined previously"), 3);
}

// The list belongs to the DviProgram status. Once the character is mapped from a font, leftover
// nodes must not stay behind.
TEST_F(MapTableTest, LeavingSetDviFreesTheList) {
  ReadTable("(CHARACTER C a (DVI (PUSH)))\n(CHARACTER C a (SETCHAR C q))\n");
  EXPECT_TRUE(Char('a').dviList.empty());
  EXPECT_EQ(Char('a').glyph, GlyphSource::Mapped);
  EXPECT_TRUE(Logged("*** Warning : MAP commands overwrites Character Status defined previously"));
}

TEST_F(MapTableTest, DviListNodes) {
  ReadTable(
      "(SETMAPFONT D 3)\n"
      "(CHARACTER C a (DVI (SETCHAR C x) (FONT D 2) (CHAR C y) (RULE R 0.5 R 0.25)\n"
      "  (MOVERIGHT R 1) (LEFT R 2) (UP R 3) (MOVEDOWN R 4) (PUSH) (POP)\n"
      "  (SPECIAL x y) (SPECIALHEX a1b) (HEX G1)))\n");
  const DviList& l = Char('a').dviList;
  // Thirteen sub-operators give fourteen nodes, because a SELECTFONT is inserted before the first
  // SETCHAR when the list has not chosen a font yet.
  ASSERT_EQ(l.size(), 14u);
  EXPECT_EQ(l[0].kind, DviKind::SelectFont);
  // The inserted node takes its font from SETMAPFONT, here 3, and not simply font 0.
  EXPECT_EQ(l[0].font, 3);
  EXPECT_EQ(l[1].kind, DviKind::SetChar);
  EXPECT_EQ(l[1].character, 'x');
  EXPECT_EQ(l[1].height, 0.0L);
  EXPECT_EQ(l[2].kind, DviKind::SelectFont);
  EXPECT_EQ(l[2].font, 2);
  EXPECT_EQ(l[3].character, 'y');
  EXPECT_EQ(l[4].kind, DviKind::SetRule);
  // The two numbers of RULE are kept in the order they are written, 0.5 first and 0.25 second.
  EXPECT_REAL(l[4].value1, 0.5L);
  EXPECT_REAL(l[4].value2, 0.25L);
  EXPECT_EQ(l[5].kind, DviKind::MoveRight);
  EXPECT_EQ(l[5].value1, 1.0L);
  EXPECT_EQ(l[6].kind, DviKind::MoveLeft);
  EXPECT_EQ(l[7].kind, DviKind::MoveUp);
  EXPECT_EQ(l[8].kind, DviKind::MoveDown);
  EXPECT_EQ(l[8].value1, 4.0L);
  EXPECT_EQ(l[9].kind, DviKind::Push);
  EXPECT_EQ(l[10].kind, DviKind::Pop);
  EXPECT_EQ(l[11].kind, DviKind::Special);
  // The text of SPECIAL keeps the blank that separates it from the operator name.
  EXPECT_EQ(l[11].text, " x y");
  EXPECT_EQ(l[12].kind, DviKind::SpecialHex);
  // Hex digits are raised to upper case and an odd last digit is dropped: a1b becomes A1B, then
  // A1.
  EXPECT_EQ(l[12].text, "A1");
  // A character that is not a hex digit is replaced by 0 and keeps its place, so G1 becomes 01 and
  // the length stays even.
  EXPECT_EQ(l[13].text, "01");
  EXPECT_EQ(Messages(),
            (Lines{"*** Warning : SETDVI overwrites Character Status defined previously",
                   "*** Warning : SELECTFONT D 3 is assumed before first SETCHAR from DVI list",
                   "*** Error : String \"A1B\" contains non-even number of hex characters",
                   "*** Error : String \"G1\" contains not-hex characters [G]"}));
  // The hex errors change the special the virtual font carries.
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, DviListMessages) {
  ReadTable(
      "(CHARACTER C a (DVI text (PUSH extra) (POP more) (JUMP) (X (Y)) (SETCHAR C z)))\n"
      "(CHARACTER C b (DVI))\n");
  // PUSH and POP are kept although their extra text is reported, while JUMP and X leave no node.
  ASSERT_EQ(Char('a').dviList.size(), 4u);  // PUSH, POP, SELECTFONT, SETCHAR
  EXPECT_EQ(Char('a').dviList[2].kind, DviKind::SelectFont);
  // A DVI without a list still changes the glyph source, so an empty list and DviProgram may occur
  // together.
  EXPECT_TRUE(Char('b').dviList.empty());
  EXPECT_EQ(Char('b').glyph, GlyphSource::DviProgram);
  EXPECT_EQ(Messages(),
            (Lines{"*** Warning : SETDVI overwrites Character Status defined previously",
                   "*** Error : CHARACTER/DVI cannot have string parameter",
                   "***         String parameter is ignored",
                   "*** Warning : Rest of operator CHARACTER/DVI/PUSH is ignored :",
                   "           \"extra\"",
                   "*** Warning : Rest of operator CHARACTER/DVI/POP is ignored :",
                   "           \"more\"",
                   "*** Error : Unknown CHARACTER/DVI sub-operator is ignored :JUMP",
                   "*** Error : CHARACTER/DVI cannot have list parameters",
                   "            with sub-lists. Parameter X is ignored",
                   "*** Warning : SELECTFONT D 0 is assumed before first SETCHAR from DVI list",
                   "*** Warning : SETDVI overwrites Character Status defined previously",
                   "*** Warning : CHARACTER/SETDVI without list parameters"}));
}

// The reader has to come back to the right nesting level after the lists inside DVI and VARCHAR.
// If it closed one level too many or too few, CHARWD, CHARDP or the TBFSIZE after the character
// would be lost.
TEST_F(MapTableTest, SubOperatorsAfterSubListsAreStillRead) {
  ReadTable(
      "(CHARACTER C a (DVI (PUSH)) (CHARWD R 1) (VARCHAR (TOP C t)) (CHARDP R 2))\n"
      "(TBFSIZE R 5)\n");
  EXPECT_EQ(Char('a').charWd, 1.0L);
  EXPECT_EQ(Char('a').charDp, 2.0L);
  EXPECT_EQ(Char('a').varTop, 't');
  EXPECT_EQ(Settings().tbfSize, 5.0L);
}

TEST_F(MapTableTest, TfmFieldsAndTheirRedefinitionWarnings) {
  ReadTable(
      "(CHARACTER C a (TFMFONT D 1) (NOTFMDATA) (TFMCHAR C q))\n"
      "(CHARACTER C b (TFMFONT D 1) (TFMFONT D 2) (TFMCHAR C r) (TFMCHAR C s))\n");
  const VirtualChar& a = Char('a');
  EXPECT_TRUE(a.tfm.given);
  // TFMCHAR after NOTFMDATA turns the metric data on again.
  EXPECT_TRUE(a.tfm.data);
  EXPECT_TRUE(a.tfm.characterGiven);
  // NOTFMDATA has cancelled the font given before it, and the TFMCHAR that follows does not bring
  // it back.
  EXPECT_FALSE(a.tfm.fontGiven);
  EXPECT_EQ(a.tfm.character, 'q');
  EXPECT_EQ(Char('b').tfm.font, 2);
  EXPECT_EQ(Char('b').tfm.character, 's');
  // The first two warnings come from a, where NOTFMDATA follows TFMFONT and TFMCHAR follows
  // NOTFMDATA. The other two come from the repeated TFMFONT and TFMCHAR of b; its first TFMCHAR
  // after a TFMFONT is silent, as the two belong together.
  EXPECT_EQ(Messages(), (Lines{"*** Warning : CHARACTER/(TFMCHAR,TFMFONT) is redefined.",
                               "*** Warning : CHARACTER/(TFMCHAR,NOTFMDATA) is redefined.",
                               "*** Warning : CHARACTER/(TFMFONT,NOTFMDATA) is redefined.",
                               "*** Warning : CHARACTER/(TFMCHAR,NOTFMDATA) is redefined."}));
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, FlagsAndMetrics) {
  ReadTable(
      "(CHARACTER C a (PHANTOM) (AUTOTFMWIDTH) (NOAUTOTFMWIDTH) (AUTOTFMWIDTH)\n"
      "  (PKWIDTH R 0.7) (CHARHT R 0.1) (CHARDP R 0.2) (CHARIC R 0.3) (NEXTLARGER C b))\n"
      "(CHARACTER C b (PHANTOM) (NOPHANTOM x))\n");
  const VirtualChar& a = Char('a');
  EXPECT_TRUE(a.phantom && a.given.phantom);
  EXPECT_TRUE(a.autoTfmWidth && a.given.autoTfmWidth);
  EXPECT_REAL(a.pkWidth, 0.7L);
  EXPECT_TRUE(a.given.pkWidth);
  EXPECT_REAL(a.charHt, 0.1L);
  EXPECT_REAL(a.charDp, 0.2L);
  EXPECT_REAL(a.charIc, 0.3L);
  EXPECT_TRUE(a.given.charHt && a.given.charDp && a.given.charIc);
  EXPECT_EQ(a.largerKind, LargerKind::NextLarger);
  EXPECT_EQ(a.nextLarger, 'b');
  EXPECT_TRUE(a.given.nextLarger);
  EXPECT_FALSE(Char('b').phantom);
  // The flag tells that the setting was given, not what it is, so it stays true after NOPHANTOM.
  EXPECT_TRUE(Char('b').given.phantom);
  // Each warning names the setting that is being replaced: NOAUTOTFMWIDTH reports AUTOTFMWIDTH,
  // and the third operator reports NOAUTOTFMWIDTH. PHANTOM followed by NOPHANTOM gives no message,
  // nor does the stray x.
  EXPECT_EQ(Messages(), (Lines{"*** Warning : CHARACTER/AUTOTFMWIDTH is redefined.",
                               "*** Warning : CHARACTER/NOAUTOTFMWIDTH is redefined."}));
}

// Whichever of the two is read first wins, and this holds across separate CHARACTER operators for
// the same code, so a reports the conflict twice.
TEST_F(MapTableTest, NextLargerAndVarCharExcludeEachOther) {
  ReadTable(
      "(CHARACTER C a (VARCHAR (REP C r)) (NEXTLARGER C n))\n"
      "(CHARACTER C a (NEXTLARGER C m))\n"
      "(CHARACTER C b (NEXTLARGER C n) (VARCHAR (TOP C t) (REP C r)) (CHARWD R 1))\n");
  EXPECT_EQ(Char('a').largerKind, LargerKind::VarCharRep);
  // The refused operator leaves neither a value nor a given flag behind.
  EXPECT_EQ(Char('a').nextLarger, 0);
  EXPECT_FALSE(Char('a').given.nextLarger);
  EXPECT_EQ(Char('a').varTop, 0);
  EXPECT_EQ(Char('a').varRep, 'r');
  EXPECT_TRUE(Char('a').given.varChar && Char('a').given.rep);
  EXPECT_FALSE(Char('a').given.top);
  EXPECT_EQ(Char('b').largerKind, LargerKind::NextLarger);
  EXPECT_EQ(Char('b').varTop, 0);
  EXPECT_FALSE(Char('b').given.varChar);
  // The refused VARCHAR is skipped with its sub-lists, and reading goes on behind it.
  EXPECT_EQ(Char('b').charWd, 1.0L);
  EXPECT_EQ(Messages(),
            (Lines{"*** Error : NEXTLARGER operator conflicts with the previously defined VARCHAR",
                   "*** Error : NEXTLARGER operator conflicts with the previously defined VARCHAR",
                   "*** Error : VARCHAR conflicts with NEXTLARGER (defined earlier).",
                   "            Operator VARCHAR is ignored."}));
}

TEST_F(MapTableTest, VarCharFieldsAndMessages) {
  ReadTable(
      "(CHARACTER C a (VARCHAR x (TOP C t) (MID C m) (BOT C b) (REP C r) (FOO) (X (Y))))\n"
      "(CHARACTER C c (VARCHAR))\n");
  const VirtualChar& a = Char('a');
  EXPECT_EQ(a.varTop, 't');
  EXPECT_EQ(a.varMid, 'm');
  EXPECT_EQ(a.varBot, 'b');
  EXPECT_EQ(a.varRep, 'r');
  EXPECT_TRUE(a.given.top && a.given.mid && a.given.bot && a.given.rep);
  // A REP makes the kind VarCharRep; a VARCHAR without one, like that of c below, stays VarChar.
  EXPECT_EQ(a.largerKind, LargerKind::VarCharRep);
  EXPECT_EQ(Char('c').largerKind, LargerKind::VarChar);
  EXPECT_TRUE(Char('c').given.varChar);
  EXPECT_EQ(Messages(), (Lines{"*** Error : CHARACTER/VARCHAR with string parameter",
                               "*** Error : Unknown VARCHAR sub-operator is ignored :FOO",
                               "*** Error : CHARACTER/VARCHAR cannot have list parameters",
                               "            with sub-lists. Parameter X is ignored.",
                               "*** Warning : CHARACTER/VARCHAR without list parameters"}));
}

// A list that is neither SETDVI nor VARCHAR is refused with all it holds. DEEP has a list of its
// own and is reported separately.
TEST_F(MapTableTest, CharacterSubListErrors) {
  ReadTable(
      "(CHARACTER C a (FOO) (LIST (SETCHAR C z) (DEEP (X))) (SETCHAR C b))\n"
      "(TBFSIZE R 6)\n");
  // The z inside LIST was never stored: otherwise the later SETCHAR C b would also have logged
  // that SETCHAR is redefined.
  EXPECT_EQ(Char('a').map.character, 'b');
  EXPECT_EQ(Settings().tbfSize, 6.0L);
  EXPECT_EQ(Messages(),
            (Lines{"*** Error : Unknown CHARACTER sub-operator is ignored :FOO",
                   "*** Error : CHARACTER cannot have list parameters with sub-lists",
                   "            except SETDVI and VARCHAR. Parameter LIST is ignored.",
                   "*** Error : CHARACTER cannot have list parameters",
                   "            with sub-lists. Parameter DEEP is ignored"}));
}

// ---------------------------------------------------------------- DISCARDCHAR

TEST_F(MapTableTest, DiscardCharBeforeAnyFontUsesFontZero) {
  // The font is part of each pair, so a CHAR with no FONT before it still needs a value.
  ReadTable("(DISCARDCHAR (CHAR C a))\n");
  EXPECT_EQ(Pairs(Settings()), (std::vector<std::pair<int, int>>{{'a', 0}}));
}

// New entries go to the front. The table adds a, b and c of font 2 and then a of font 3, which
// reads back as a3, c2, b2, a2. The same character in another font is a separate pair and gives no
// warning.
TEST_F(MapTableTest, DiscardListHoldsTheLastAddedFirst) {
  ReadTable("(DISCARDCHAR (FONT D 2) (RANGE C a C c) (FONT D 3) (CHAR C a))\n");
  EXPECT_EQ(Pairs(Settings()),
            (std::vector<std::pair<int, int>>{{'a', 3}, {'c', 2}, {'b', 2}, {'a', 2}}));
  EXPECT_EQ(Messages(), Lines{});
}

// The long names are accepted here as well as CHAR and FONT. Code 0 is an ordinary character and
// must not be taken for a missing one.
TEST_F(MapTableTest, DiscardCharTakesTheSavedTableForm) {
  ReadTable(
      "(DISCARDCHAR (SELECTFONT D 1) (SETCHAR C x))\n"
      "(DISCARDCHAR (SELECTFONT D 0) (SETCHAR O 0))\n");
  EXPECT_EQ(Pairs(Settings()), (std::vector<std::pair<int, int>>{{0, 0}, {'x', 1}}));
  EXPECT_EQ(Messages(), Lines{});
}

// A range whose first code is above its last is empty and gives no message; the ends are not
// swapped.
TEST_F(MapTableTest, ReversedRangeDoesNothing) {
  ReadTable("(DISCARDCHAR (RANGE C z C a))\n(NOAUTOADDCHAR (RANGE C z C a))\n");
  EXPECT_TRUE(Settings().discardList.empty());
  for (const VirtualChar& e : ctx.model.chars) EXPECT_EQ(e.glyph, GlyphSource::Unknown);
  EXPECT_EQ(Messages(), Lines{});
}

// Both ends of a range are included, so 250 to 255 gives six entries, and the loop has to stop
// after the highest code there is.
TEST_F(MapTableTest, FullRangeEndsAtCode255) {
  ReadTable("(DISCARDCHAR (RANGE D 250 D 255))\n(NOAUTOADDCHAR (RANGE D 254 D 255))\n");
  EXPECT_EQ(Settings().discardList.size(), 6u);
  EXPECT_EQ(Char(255).glyph, GlyphSource::Discarded);
  // Code 253 is on the discard list but outside the NOAUTOADDCHAR range, which shows that
  // DISCARDCHAR leaves the character record alone.
  EXPECT_EQ(Char(253).glyph, GlyphSource::Unknown);
}

// The repeated pair is not stored again, but the rest of its operator is read, so b is added and
// the list has two entries.
TEST_F(MapTableTest, DiscardPairGivenTwiceWarnsOnce) {
  ReadTable("(DISCARDCHAR (FONT D 1) (CHAR C a))\n(DISCARDCHAR (FONT D 1) (CHAR C a) (CHAR C b))\n");
  EXPECT_EQ(Settings().discardList.size(), 2u);
  EXPECT_EQ(Messages(), Lines{"*** Warning : DISCARD char C a in font D 1 was specified already"});
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, DiscardCharMessages) {
  ReadTable("(DISCARDCHAR text (WHAT) (X (CHAR C q)) (CHAR C p))\n");
  // The q inside the refused list X is not picked up; p comes after it and gets font 0, as no font
  // was chosen.
  EXPECT_EQ(Pairs(Settings()), (std::vector<std::pair<int, int>>{{'p', 0}}));
  EXPECT_EQ(Messages(), (Lines{"*** Error : DISCARD cannot have string parameter",
                               "***         String parameter is ignored",
                               "*** Error : Unknown DISCARD sub-operator is ignored :WHAT",
                               "*** Error : DISCARD cannot have parameters",
                               "            with sub-lists. Parameter X is ignored"}));
  EXPECT_TRUE(ctx.state.errorFlag);
}

// ---------------------------------------------------------------- NOAUTOADDCHAR

TEST_F(MapTableTest, NoAutoAddCharOverADefinedCode) {
  ReadTable("(CHARACTER D 200 (SETCHAR C a))\n(NOAUTOADDCHAR (RANGE D 128 D 255))\n");
  // Code 200 lies inside the range but keeps its mapping; all the others from 128 up are marked.
  for (int c = 128; c <= 255; ++c)
    EXPECT_EQ(Char(c).glyph, c == 200 ? GlyphSource::Mapped : GlyphSource::Discarded) << c;
  EXPECT_EQ(Char(127).glyph, GlyphSource::Unknown);
  // The message writes the code in octal: 200 is 3*64 + 8, hence O 310. A letter is written in the
  // C form instead, as in the next test.
  EXPECT_EQ(Messages(), Lines{"*** Warning : NOAUTOADDCHAR char O 310 is already used as active"});
  EXPECT_FALSE(ctx.state.errorFlag);
}

// Reserving a code does not lock it: a later SETCHAR takes it over with a warning. NOTAUTOADDCHAR
// is accepted as another name for the operator, so the second line counts as a repetition.
TEST_F(MapTableTest, ReservedCodeDefinedLaterBecomesActive) {
  ReadTable("(NOAUTOADDCHAR (CHAR C a))\n(NOTAUTOADDCHAR (CHAR C a))\n(CHARACTER C a (SETCHAR C a))\n");
  EXPECT_EQ(Char('a').glyph, GlyphSource::Mapped);
  EXPECT_EQ(Messages(),
            (Lines{"*** Warning : NOAUTOADDCHAR char C a was specified already",
                   "*** Warning : MAP commands overwrites Character Status defined previously"}));
}

TEST_F(MapTableTest, NoAutoAddCharMessages) {
  ReadTable("(NOAUTOADDCHAR text (WHAT) (X (CHAR C q)) (CHAR C p))\n");
  EXPECT_EQ(Char('p').glyph, GlyphSource::Discarded);
  // Nothing inside the refused list X takes effect, so q is left as it was.
  EXPECT_EQ(Char('q').glyph, GlyphSource::Unknown);
  EXPECT_EQ(Messages(), (Lines{"*** Error : NOAUTOADDCHAR cannot have string parameter",
                               "***         String parameter is ignored",
                               "*** Error : Unknown NOAUTOADDCHAR sub-operator is ignored :WHAT",
                               "*** Error : NOAUTOADD cannot have parameters",
                               "            with sub-lists. Parameter X is ignored"}));
}

}  // namespace
}  // namespace glymix::testing
