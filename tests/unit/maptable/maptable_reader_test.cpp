// The MAP TABLE's top level, OPTIONS, OUTPUT, SAVETABLE and MAPFONT, read
// from small files and checked on the model records.

#include <tuple>

#include "unit/maptable_fixture.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- top level

TEST_F(MapTableTest, MissingTableIsASevereError) {
  // ReadTable starts from the text of a table, so a name with no file behind it has to go to
  // ReadMapTable directly, with the script state set by hand.
  ctx.state.inScript = true;
  ReadMapTable(ctx.script, ctx.model, "NOPE");
  EXPECT_EQ(Messages(), Lines{"*** Unable to open file : NOPE"});
  EXPECT_TRUE(ctx.state.errorFlag);
  // A table that can't be opened is severe, unlike a wrong value in it, which raises errorFlag
  // alone.
  EXPECT_TRUE(ctx.state.severeError);
}

TEST_F(MapTableTest, NamesTheTableFileItReads) {
  ReadTable("(TBFUNITS R 2)\n");
  EXPECT_TRUE(t.ConsoleLines().size() >= 1);
  // Taken from ConsoleLines, since Messages leaves out the "File ..." line.
  EXPECT_EQ(t.ConsoleLines().front(), "File T.TBF is used to load MAP TABLE");
}

TEST_F(MapTableTest, TableIsLookedForInTheDefaultDirectories) {
  dir.Write("tables/MIX.TBF", "(TBFSIZE R 4)\n");
  // The first directory has no such table, so the search must go on to the second. The name MIX
  // has no extension either, and the file found is MIX.TBF.
  ctx.defaultDirs = {"elsewhere", "tables"};
  ctx.state.inScript = true;
  ReadMapTable(ctx.script, ctx.model, "MIX");
  EXPECT_EQ(Settings().tbfSize, 4.0L);
  EXPECT_EQ(t.ConsoleLines().front(), "File tables/MIX.TBF is used to load MAP TABLE");
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, UnitsAndSizeTakeOnlyValuesAboveZero) {
  // The small letters of the first operator show that names are read without regard to case. The 0
  // and -1 come after a good value, which must survive them.
  ReadTable(
      "(tbfunits R 1000)\n"
      "(TBFSIZE R 10)\n"
      "(TBFSIZE R 0)\n"
      "(TBFSIZE R -1)\n");
  EXPECT_EQ(Settings().tbfUnits, 1000.0L);
  EXPECT_EQ(Settings().tbfSize, 10.0L);
  EXPECT_EQ(Messages(), (Lines{"*** Error : TBFSIZE <= 0", "*** Error : TBFSIZE <= 0"}));
  EXPECT_TRUE(ctx.state.errorFlag);
  EXPECT_FALSE(ctx.state.severeError);
}

// A resulting MAP TABLE writes its units under these names; reading it
// back keeps them.
TEST_F(MapTableTest, SavedTableUnitNamesAreUnitsAndSize) {
  ReadTable(
      "(TBFDESIGNUNITS R 1.0E3)\n"
      "(TBFDESIGNUNITS R 1000)\n"
      "(TBFDESIGNSIZE R 12)\n"
      "(TBFDESIGNSIZE R 0)\n"
      "(TBFDESIGNUNITS R -2)\n");
  // Both ways to write the number, 1.0E3 and 1000, give the same units. The -2 at the end is
  // refused and leaves 1000 in place, as the 0 does with the size of 12.
  EXPECT_EQ(Settings().tbfUnits, 1000.0L);
  EXPECT_EQ(Settings().tbfSize, 12.0L);
  EXPECT_TRUE(Logged("*** Error : TBFDESIGNSIZE <= 0"));
  EXPECT_TRUE(Logged("*** Error : TBFDESIGNUNITS <= 0"));
}

TEST_F(MapTableTest, LigUnitsAndLigDesignSizeAreAcceptedSilently) {
  // The value is not converted at all, or "not-a-number" would bring a message. The next operator
  // must still be read.
  ReadTable(
      "(LIGUNITS R 1.00000000000000E+0000)\n"
      "(LIGDESIGNSIZE R not-a-number)\n"
      "(TBFSIZE R 3)\n");
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_FALSE(ctx.state.errorFlag);
  EXPECT_EQ(Settings().tbfSize, 3.0L);
  EXPECT_EQ(Settings().tbfUnits, 1.0L);
}

TEST_F(MapTableTest, LaterBoundaryCharReplacesEarlierSilently) {
  ReadTable("(BCHAR C a)\n(BOUNDARYCHAR O 177)\n");
  // O 177 is 127, which replaces the 97 of C a.
  EXPECT_EQ(Settings().boundaryChar, 127);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, SetMapFontIsTakenWhenACharacterStarts) {
  ReadTable(
      "(SETMAPFONT D 2)\n"
      "(SETTFMFONT D 4)\n"
      "(CHARACTER C a (SETCHAR C b))\n"
      "(SETMAPFONT D 5)\n");
  EXPECT_EQ(Char('a').glyph, GlyphSource::Mapped);
  EXPECT_EQ(Char('a').map.character, 'b');
  // The character takes the fonts in force where it stands, 2 and 4. SETMAPFONT D 5 comes later
  // and changes only the current font, not characters already read.
  EXPECT_EQ(Char('a').map.font, 2);
  EXPECT_EQ(Char('a').tfm.font, 4);
  EXPECT_EQ(Settings().currentMapFont, 5);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, VTitleTakesItsTextAndSubList) {
  ReadTable("(VTITLE My font (X y))\n(TBFSIZE R 2)\n");
  // The start and the sub-list are checked apart, so the test doesn't fix the exact spacing with
  // which the sub-list is joined to the title.
  EXPECT_EQ(Settings().vTitle.rfind("My font", 0), 0u) << Settings().vTitle;
  EXPECT_NE(Settings().vTitle.find("(X y"), std::string::npos) << Settings().vTitle;
  EXPECT_FALSE(ctx.state.errorFlag);
  EXPECT_EQ(Settings().tbfSize, 2.0L);
}

TEST_F(MapTableTest, UnknownOperatorIsSkippedWithItsSubList) {
  // Skipping must count parentheses through all the levels, COMMENT included, and stop at the one
  // that closes FOO. One too few or too many would lose TBFSIZE or report a surplus ")".
  ReadTable("(FOO 1 (TBFUNIT R 7) (BAR (BAZ (COMMENT a (b)))))\n(TBFSIZE R 3)\n");
  EXPECT_EQ(Messages(), Lines{"*** Error : Unknown operator is ignored :FOO"});
  EXPECT_EQ(Settings().tbfSize, 3.0L);
  EXPECT_TRUE(ctx.state.errorFlag);
}

// A ")" missing inside an unknown operator does not take the rest of the
// table with it: the next top-level operator ends it, named where it opened.
TEST_F(MapTableTest, UnknownOperatorNotClosedEndsAtTheNextTopLevelOperator) {
  // FOO, BAR and BAZ open and one ")" closes BAZ, so two are still open when the line ends. The
  // message names the outermost, FOO, with the line where it began.
  ReadTable("(FOO 1 (BAR (BAZ)\n(TBFSIZE R 3)\n(TBFUNITS R 5)\n");
  EXPECT_EQ(Messages(), (Lines{"*** Error : Unknown operator is ignored :FOO",
                               "*** Error : FOO opened at line 1 is not closed"}));
  EXPECT_EQ(Settings().tbfSize, 3.0L);
  EXPECT_EQ(Settings().tbfUnits, 5.0L);
  EXPECT_TRUE(ctx.state.errorFlag);
}

// The same for an unknown sub-operator of OPTIONS, HEADER and MAPFONT:
// what follows a missing ")" in it is read at the top level again.
TEST_F(MapTableTest, UnknownSubOperatorNotClosedEndsAtTheNextTopLevelOperator) {
  // Each head leaves its own list open around FOO, so the reader has to leave two levels. MAPFONT
  // has an index and a name first, to be past its own checks when it meets FOO.
  for (const char* head : {"(OPTIONS", "(HEADER", "(MAPFONT D 0 (FONTNAME A)"}) {
    SCOPED_TRACE(head);
    // Flags and both values are put back, or the result of the head before would pass for this
    // one.
    ctx.state = RunState{};
    Settings().tbfSize = Settings().tbfUnits = 1.0L;
    ReadTable(std::string(head) + " (FOO (BAR)\n(TBFSIZE R 3)\n(TBFUNITS R 5)\n");
    EXPECT_TRUE(Logged("*** Error : FOO opened at line 1 is not closed"));
    EXPECT_EQ(Settings().tbfSize, 3.0L);
    EXPECT_EQ(Settings().tbfUnits, 5.0L);
    EXPECT_TRUE(ctx.state.errorFlag);
  }
}

TEST_F(MapTableTest, SurplusClosingParenthesisIsReportedAndIgnored) {
  // The second ")" comes when no operator is open. It is dropped, and the next operator is read as
  // usual.
  ReadTable("(TBFSIZE R 2))\n(TBFUNITS R 5)\n");
  EXPECT_EQ(Messages(), Lines{"*** Error : Illegal \")\" is ignored"});
  EXPECT_EQ(Settings().tbfUnits, 5.0L);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, SmallOperatorWithSubListIsStillCarriedOut) {
  // SETTFMFONT has taken D 3 when "(X" appears, so it is closed there. X is then an unknown
  // operator of the top level, closed by the first ")", and the second ")" has nothing left to
  // close. That makes the three errors in this order.
  ReadTable("(SETTFMFONT D 3 (X))\n");
  EXPECT_EQ(Settings().currentTfmFont, 3);
  EXPECT_EQ(Messages(), (Lines{"*** Error : 'SETTFMFONT' cannot include sub-operators",
                               "            Missing \")\" is inserted",
                               "*** Error : Unknown operator is ignored :X",
                               "*** Error : Illegal \")\" is ignored"}));
}

TEST_F(MapTableTest, EndOfFileInsideAnOperatorIsReported) {
  ReadTable("(MAPFONT D 0 (FONTNAME A)\n");
  EXPECT_TRUE(Logged("*** Error : MAPFONT opened at line 1 is not closed"));
  EXPECT_TRUE(ctx.state.errorFlag);
  // What was read before the end of the file stays in the slot; the missing ")" is reported but
  // doesn't undo the font.
  EXPECT_TRUE(Slot(0).defined);
  EXPECT_EQ(Slot(0).fontName, "A");
}

TEST_F(MapTableTest, TwoLigTablesFormOneProgram) {
  ReadTable(
      "(LIGTABLE (LABEL C a) (KRN C b R 0.5) (STOP))\n"
      "(LIGTABLE (LABEL C c) (LIG C d C e) (STOP))\n");
  const auto recs = Records(Settings().ownLigTable);
  // Each table has three records. The second is appended to the first, so its label is record 3.
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_EQ(recs[0]->kind, TLig::Label);
  EXPECT_EQ(recs[0]->char1, 'a');
  EXPECT_EQ(recs[3]->kind, TLig::Label);
  EXPECT_EQ(recs[3]->char1, 'c');
  // The tail must point to the last record of the second table, since a further LIGTABLE would be
  // joined on there.
  EXPECT_EQ(Settings().ownLigTable.tail, recs[5]);
  EXPECT_TRUE(Settings().ownLabels['a']);
  EXPECT_TRUE(Settings().ownLabels['c']);
}

TEST_F(MapTableTest, LabelRepeatedInASecondLigTableIsADuplicate) {
  ReadTable(
      "(LIGTABLE (LABEL C a) (KRN C b R 0.5) (STOP))\n"
      "(LIGTABLE (LABEL C a) (KRN C c R 0.5) (STOP))\n");
  EXPECT_TRUE(Logged("*** Error : Character C a is in LABEL field"));
  const auto recs = Records(Settings().ownLigTable);
  ASSERT_EQ(recs.size(), 6u);
  // The duplicate label is only marked as deleted and stays in the list, so there are still six
  // records. The first label keeps its place.
  EXPECT_EQ(recs[3]->state, LigState::Deleted);
  EXPECT_EQ(recs[0]->state, LigState::Idle);
}

TEST_F(MapTableTest, EmptyLigTableAddsNothing) {
  ReadTable("(LIGTABLE)\n");
  EXPECT_TRUE(Settings().ownLigTable.empty());
  EXPECT_EQ(Messages(), Lines{"*** Warning : LIGTABLE without list parameters"});
  // An empty LIGTABLE is harmless and leaves the flag down.
  EXPECT_FALSE(ctx.state.errorFlag);
}

// ---------------------------------------------------------------- OPTIONS

TEST_F(MapTableTest, OptionsSetTheGlobalOptionSet) {
  ReadTable(
      "(OPTIONS (TRACE) (PHANTOM) (NOLIGTABLE) (NEWDISCARD) (SCREEN)\n"
      "  (AUTOTFMWIDTH) (AUTOTFMCHAR D 4) (INCLUDECHAR (LIGTABLE) (NONEXTCHAR)))\n");
  // NOLIGTABLE and the LIGTABLE inside INCLUDECHAR are separate settings: the first turns ligTable
  // off, the second chooses which characters are included. AUTOTFMCHAR sets a mode and a font
  // together.
  const OptionSet& o = Settings().options;
  EXPECT_EQ(o.trace, 2);
  EXPECT_TRUE(o.phantom);
  EXPECT_FALSE(o.ligTable);
  EXPECT_TRUE(o.newDiscard);
  EXPECT_TRUE(o.screen);
  EXPECT_TRUE(o.autoTfmWidth);
  EXPECT_EQ(o.autoTfmFont, 4);
  EXPECT_EQ(o.autoTfmMode, AutoTfmMode::AutoTfmChar);
  EXPECT_EQ(o.includeChar, IncludeCharMode::LigTable);
  EXPECT_TRUE(o.noNextChar);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, OptionsTraceLevels) {
  struct Case { const char* text; uint8_t level; };
  // TRACE without a number is level 2, and numbers above 3 come down to 3, as 9 does. The first
  // case also shows that OPTION is accepted for OPTIONS.
  const Case cases[] = {{"(OPTION (TRACE))", 2}, {"(OPTIONS (TRACE D 9))", 3},
                        {"(OPTIONS (TRACE D 1))", 1}, {"(OPTIONS (TRACE D 1) (NOTRACE))", 0}};
  for (const Case& c : cases) {
    // 7 is outside the levels 0 to 3, so a table that didn't set the level would be noticed.
    Settings().options.trace = 7;
    ReadTable(c.text);
    EXPECT_EQ(Settings().options.trace, c.level) << c.text;
  }
}

TEST_F(MapTableTest, OptionsMessages) {
  // Good and bad operators are mixed. NOPHANTOM is known to MAPFONT but not here, and INCLUDECHAR
  // without a list counts as unknown. NOAUTOTFMWIDTH and NOSCREEN are accepted without a message.
  ReadTable(
      "(OPTIONS text (NEWDISCARD X) (NOPHANTOM) (AUTOTFMMAPCHAR D 2)\n"
      "  (FOO (BAR)) (INCLUDECHAR) (NOAUTOTFMWIDTH) (NOSCREEN))\n"
      "(TBFSIZE R 2)\n");
  EXPECT_EQ(Messages(), (Lines{"*** Warning : OPTIONS with the string parameter.",
                               "              Parameter is ignored.",
                               "*** Warning : OPTIONS/NEWDISCARD string parameter is ignored",
                               "*** Error : Unknown parameter OPTIONS/NOPHANTOM is ignored",
                               "*** Error : Unknown parameter OPTION/FOO is ignored",
                               "*** Error : Unknown parameter OPTIONS/INCLUDECHAR is ignored"}));
  // The surplus X is ignored, not the operator it stands in.
  EXPECT_TRUE(Settings().options.newDiscard);
  EXPECT_EQ(Settings().options.autoTfmMode, AutoTfmMode::AutoTfmMapChar);
  EXPECT_EQ(Settings().options.autoTfmFont, 2);
  EXPECT_EQ(Settings().tbfSize, 2.0L);
}

// ---------------------------------------------------------------- OUTPUT

TEST_F(MapTableTest, OutputNameAndCodeForms) {
  ReadTable("(OUTPUT MYFONT (ALLCODE) (HEX))\n(BCHAR D 300)\n");
  EXPECT_EQ(Settings().outputName, "MYFONT");
  EXPECT_EQ(Settings().outputCharForm, OutputCharForm::AllCode);
  EXPECT_EQ(Settings().outputNumberForm, OutputNumberForm::Hexadecimal);
  // ALLCODE writes even a letter as a number, and HEX sets its base: A is 65, which is H 41.
  EXPECT_EQ(ctx.model.settings.CharCode('A'), "H 41");
}

TEST_F(MapTableTest, OutputMessages) {
  ReadTable(
      "(OUTPUT FIRST (ALPHA))\n"
      "(OUTPUT SECOND (DEC x) (FOO) (BAR (BAZ)) (ALLCHAR))\n");
  // The later name wins. DEC is carried out despite its stray parameter, and ALLCHAR replaces the
  // ALPHA of the first OUTPUT.
  EXPECT_EQ(Settings().outputName, "SECOND");
  EXPECT_EQ(Settings().outputCharForm, OutputCharForm::AllChar);
  EXPECT_EQ(Settings().outputNumberForm, OutputNumberForm::Decimal);
  EXPECT_EQ(Messages(), (Lines{"*** Warning : OUTPUT font name is redefined",
                               "*** Warning : OUTPUT (DEC: string parameter is ignored",
                               "*** Error : Unknown parameter OUTPUT/FOO is ignored",
                               "*** Error : OPTIONS cannot have list sub-parameters",
                               "            with sub-lists. Parameter BAR is ignored"}));
}

TEST_F(MapTableTest, OutputAsksForTheVfAndTfmFilesAndTheProofSheet) {
  // PROOF works without a font name and in small letters, but PROOFS is not taken for it. A VF
  // with a sub-list is refused, so its flag stays off.
  const struct {
    const char* table;
    bool vf;
    bool proof;
    Lines messages;
  } cases[] = {
      {"(OUTPUT A)\n", false, false, {}},
      {"(OUTPUT A (VF))\n", true, false, {}},
      {"(OUTPUT (PROOF))\n", false, true, {}},
      {"(OUTPUT A (PROOF x) (HEX) (VF))\n", true, true,
       {"*** Warning : OUTPUT (PROOF: string parameter is ignored"}},
      {"(OUTPUT A (proof))\n", false, true, {}},  // operator names are read in upper case
      {"(OUTPUT A (PROOFS) (VF (X)))\n", false, false,
       {"*** Error : Unknown parameter OUTPUT/PROOFS is ignored",
        "*** Error : OPTIONS cannot have list sub-parameters",
        "            with sub-lists. Parameter VF is ignored"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // A new context for each case hides the one of the fixture. The requests for VF and proof are
    // set by a table and not cleared by the next, so a shared model would carry them over.
    TestContext t;
    t.ctx.state.inScript = true;
    dir.Write("R.TBF", c.table);
    ReadMapTable(t.ctx.script, t.ctx.model, "R");
    Lines messages;
    // The console also holds lines that begin with "<" and the line naming the file; neither is a
    // message to compare.
    for (const std::string& line : t.ConsoleLines())
      if (line.rfind("<", 0) != 0 && line.rfind("File ", 0) != 0) messages.push_back(line);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(t.ctx.model.settings.writeVf, c.vf);
    EXPECT_EQ(t.ctx.model.settings.writeProof, c.proof);
  }
}

TEST_F(MapTableTest, OutputFdNamesTheShapeOfAFamily) {
  const struct {
    const char* table;
    // The fields in order are wanted, encoding, family, series and shape. The last {} in the cases
    // is a further member that this test leaves empty and does not compare.
    FdRequest fd;
    Lines messages;
  } cases[] = {
      {"(OUTPUT A)\n", {}, {}},
      {"(OUTPUT A (FD))\n", {true, "", "", "", "", {}}, {}},
      {"(OUTPUT A (FD (ENCODING T1) (FAMILY glyr) (SERIES b) (SHAPE it)))\n",
       {true, "T1", "glyr", "b", "it", {}}, {}},
      // A value of another form is converted as every string value is.
      {"(OUTPUT A (FD (family @+ gly r)))\n", {true, "", "glyr", "", "", {}}, {}},
      {"(OUTPUT A (FD (FAMILY gl{y}) (SHAPE) (SIZE D 10) (SERIES (b)) (ENCODING 8r)))\n",
       {true, "8r", "", "", "", {}},
       {"*** Error : FD/FAMILY needs a name of letters and digits, not gl{y}",
        "            The parameter is ignored",
        "*** Error : FD/SHAPE needs a name of letters and digits",
        "            The parameter is ignored",
        "*** Error : Unknown parameter FD/SIZE is ignored",
        "*** Error : FD cannot have list sub-parameters",
        "            with sub-lists. Parameter SERIES is ignored"}},
      {"(OUTPUT A (FD T1 (SHAPE sl)))\n", {true, "", "", "", "sl", {}},
       {"*** Warning : OUTPUT (FD: string parameter is ignored"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // Each case starts with an empty request; otherwise a family named by one case would still be
    // there for the next.
    TestContext t;
    t.ctx.state.inScript = true;
    dir.Write("R.TBF", c.table);
    ReadMapTable(t.ctx.script, t.ctx.model, "R");
    Lines messages;
    for (const std::string& line : t.ConsoleLines())
      if (line.rfind("<", 0) != 0 && line.rfind("File ", 0) != 0) messages.push_back(line);
    EXPECT_EQ(messages, c.messages);
    const FdRequest& fd = t.ctx.model.settings.fd;
    // std::tie compares the five fields as one tuple of references, without copies.
    EXPECT_EQ(std::tie(fd.wanted, fd.encoding, fd.family, fd.series, fd.shape),
              std::tie(c.fd.wanted, c.fd.encoding, c.fd.family, c.fd.series, c.fd.shape));
    // The one case with a single line has just a warning about a string parameter, which doesn't
    // raise the flag. The case with more lines has errors, and those do.
    EXPECT_EQ(t.ctx.state.errorFlag, c.messages.size() > 1);
  }
}

// ---------------------------------------------------------------- SAVETABLE

TEST_F(MapTableTest, SaveTableNameAndForm) {
  ReadTable("(SAVETABLE OUT (FULL) (SHORT))\n");
  EXPECT_EQ(Settings().saveTableName, "OUT");
  // FULL and SHORT set the same switch, so the last one counts.
  EXPECT_FALSE(Settings().saveTableFull);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, SaveTableMessages) {
  ReadTable(
      "(SAVETABLE A)\n"
      "(SAVETABLE B (FULL x) (MEDIUM) (X (Y)))\n"
      "(SAVETABLE)\n");
  // The third SAVETABLE has no name and must not wipe out B. FULL also stays in force, although
  // the x after it is ignored.
  EXPECT_EQ(Settings().saveTableName, "B");
  EXPECT_TRUE(Settings().saveTableFull);
  EXPECT_EQ(Messages(), (Lines{"*** Warning : SAVETABLE file name is redefined",
                               "*** Warning : SAVETABLE/FULL : sub-list is ignored",
                               "*** Error : Unknown parameter SAVETABLE/MEDIUM is ignored",
                               "*** Error : SAVETABLE cannot have list sub-parameters",
                               "            with sub-lists. Parameter X is ignored",
                               "*** Warning : SAVETABLE without string parameter"}));
}

TEST_F(MapTableTest, SaveTableWithoutNameSetsTheErrorFlag) {
  ReadTable("(SAVETABLE)\n");
  // The message is worded as a warning, but the flag is raised all the same, as the table has no
  // file to go to.
  EXPECT_TRUE(ctx.state.errorFlag);
  EXPECT_EQ(Settings().saveTableName, "");
}

// ---------------------------------------------------------------- MAPFONT

TEST_F(MapTableTest, MapFontFillsItsSlot) {
  ReadTable(
      "(MAPFONT D 3\n"
      "  (FONTNAME cmr10) (TFMINPUT cmr10x) (FONTAREA tex) (CHECKSUM O 17)\n"
      "  (FONTAT R 1.2) (TRACE D 1) (AUTOTFMWIDTH) (AUTOTFMMAPCHAR D 2)\n"
      "  (NOPHANTOM) (NOLIGTABLE) (NEWDISCARD) (7TO8)\n"
      "  (INCLUDECHAR (KRNDATA) (NEXTCHAR)))\n");
  // A reference to the slot in the model. The ...Given flags matter as much as the values: they
  // tell NOPHANTOM or NEXTCHAR written in the table from a false that was there from the start.
  const FontSlot& s = Slot(3);
  EXPECT_TRUE(s.defined);
  EXPECT_EQ(s.fontName, "cmr10");
  EXPECT_EQ(s.tfmInput, "cmr10x");
  EXPECT_EQ(s.fontArea, "tex");
  EXPECT_EQ(s.checksum, 15u);
  EXPECT_TRUE(s.checksumGiven);
  EXPECT_REAL(s.fontAt, 1.2L);
  EXPECT_TRUE(s.fontAtGiven);
  EXPECT_EQ(s.trace, 1);
  EXPECT_TRUE(s.traceGiven);
  EXPECT_TRUE(s.autoTfmWidth);
  EXPECT_TRUE(s.autoTfmWidthGiven);
  EXPECT_EQ(s.autoTfmMode, AutoTfmMode::AutoTfmMapChar);
  EXPECT_EQ(s.autoTfmFont, 2);
  EXPECT_FALSE(s.phantom);
  EXPECT_TRUE(s.phantomGiven);
  EXPECT_FALSE(s.ligTable);
  EXPECT_TRUE(s.ligTableGiven);
  EXPECT_TRUE(s.newDiscard);
  EXPECT_TRUE(s.newDiscardGiven);
  EXPECT_EQ(s.autoMap, AutoMapMode::SevenToEight);
  EXPECT_EQ(s.includeChar, IncludeCharMode::KrnData);
  EXPECT_TRUE(s.includeCharGiven);
  EXPECT_FALSE(s.noNextChar);
  EXPECT_TRUE(s.noNextCharGiven);
  EXPECT_EQ(Messages(), Lines{});
  // Font 3 has to go to slot 3; writing to the first free slot would show up here.
  EXPECT_FALSE(Slot(0).defined);
}

TEST_F(MapTableTest, MapFontAutoMapKeywords) {
  struct Case { const char* word; AutoMapMode mode; };
  const Case cases[] = {{"FULL", AutoMapMode::Full},         {"7TO8", AutoMapMode::SevenToEight},
                        {"8TO7", AutoMapMode::EightToSeven}, {"7TO7", AutoMapMode::SevenToSeven},
                        {"8TO8", AutoMapMode::EightToEight}, {"JWNCYR", AutoMapMode::Jwncyr},
                        {"CYRTUG", AutoMapMode::Cyrtug}};
  // Counts the font numbers in the order of the cases: once to build the table, and again from 0
  // to read the slots back, so case k belongs to font k.
  int n = 0;
  std::string table;
  for (const Case& c : cases) table += "(MAPFONT D " + std::to_string(n++) + " (" + c.word + "))\n";
  ReadTable(table);
  n = 0;
  for (const Case& c : cases) EXPECT_EQ(Slot(n++).autoMap, c.mode) << c.word;
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, MapFontIndexOutOfRangeIsSevereAndSkipsTheList) {
  // One index above the range and one below it. The whole list must be skipped in both cases, as
  // its operators have no slot to go to.
  for (const char* index : {"D 51", "D -1"}) {
    ctx.state = RunState{};
    ReadTable(std::string("(MAPFONT ") + index + " (FONTNAME X) (TBFSIZE R 9))\n(TBFUNITS R 4)\n");
    const std::string shown = std::string(index) == "D 51" ? "51" : "-1";
    EXPECT_TRUE(Logged("*** Error : MAPFONT index = " + shown + " is illegal.")) << index;
    EXPECT_TRUE(ctx.state.severeError);
    EXPECT_TRUE(ctx.state.errorFlag);
    // 1 is the value at the start. A 9 would mean that the list was read at the top level after
    // the bad index.
    EXPECT_EQ(Settings().tbfSize, 1.0L);  // inside the skipped list
    // The operator after the skipped list is read, so even a severe error doesn't end the reading
    // of the table.
    EXPECT_EQ(Settings().tbfUnits, 4.0L);
  }
  for (const FontSlot& s : ctx.model.slots) EXPECT_FALSE(s.defined);
}

TEST_F(MapTableTest, MapFontWithoutListOnlyWarns) {
  // Two different faults: an index without a list, which only warns, and a list without an index,
  // which is an error. Neither defines a font.
  ReadTable("(MAPFONT D 3)\n(MAPFONT (FONTNAME X))\n");
  EXPECT_FALSE(Slot(3).defined);
  // An index that does not convert leaves the MAPFONT out: no font 0.
  EXPECT_FALSE(Slot(0).defined);
  EXPECT_EQ(Slot(0).fontName, "");
  EXPECT_TRUE(Logged(
      "*** Error : MAPFONT is left out: a font number is written C x, D n, O n, H n, B n"));
  EXPECT_EQ(Messages().front(), "*** Warning : MAPFONT without list parameters is ignored");
  EXPECT_TRUE(Logged("*** Error : MAPFONT without index parameter"));
  // A missing index is an ordinary error, while one out of range is severe.
  EXPECT_FALSE(ctx.state.severeError);
}

TEST_F(MapTableTest, SecondMapFontChangesTheSameSlot) {
  ReadTable(
      "(MAPFONT D 3 (FONTNAME A) (CHECKSUM D 1) (FONTAT R 2))\n"
      "(MAPFONT D 3 (FONTNAME B) (CHECKSUM D 2) (TFMINPUT T) (TFMINPUT U) (FONTAREA X)\n"
      "  (FONTAREA Y))\n");
  EXPECT_EQ(Slot(3).fontName, "B");
  EXPECT_EQ(Slot(3).checksum, 2u);
  // FONTAT is not in the second list, so the first value stays: the second MAPFONT adds to the
  // slot and doesn't clear it.
  EXPECT_EQ(Slot(3).fontAt, 2.0L);
  EXPECT_EQ(Slot(3).tfmInput, "U");
  EXPECT_EQ(Slot(3).fontArea, "Y");
  // TFMINPUT and FONTAREA are new to the slot when T and X come, so those bring no message. Their
  // warnings come from U and Y within the same list. FONTNAME and CHECKSUM replace values of the
  // first MAPFONT.
  EXPECT_EQ(Messages(), (Lines{"*** Warning : MAPFONT D 3 has been used already.",
                               "*** Warning : FONTNAME for font 3 is redefined.",
                               "*** Warning : CHECKSUM for font 3 is redefined.",
                               "*** Warning : TFMINPUT for font 3 is redefined.",
                               "*** Warning : FONTAREA for font 3 is redefined."}));
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, MapFontTraceLevels) {
  ReadTable(
      "(MAPFONT D 0 (TRACE))\n(MAPFONT D 1 (TRACE D 7))\n(MAPFONT D 2 (TRACE D 1))\n"
      "(MAPFONT D 4 (TRACE D 3) (NOTRACE X))\n");
  // The same rules as in OPTIONS: 2 without a number, and 7 brought down to 3.
  EXPECT_EQ(Slot(0).trace, 2);
  EXPECT_EQ(Slot(1).trace, 3);
  EXPECT_EQ(Slot(2).trace, 1);
  EXPECT_EQ(Slot(4).trace, 0);
  // NOTRACE gives the level 0 as a value of its own, so the slot stays marked as given and differs
  // from a font without any TRACE.
  EXPECT_TRUE(Slot(4).traceGiven);
  EXPECT_EQ(Messages(), Lines{"*** Warning : MAPFONT/NOTRACE: string parameter is ignored"});
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, MapFontNameKeepsWhatATexFontNameMayHave) {
  // With the operators around it this line has about 165 characters, so the name is tested and not
  // the length of the line.
  ReadTable("(MAPFONT D 0 (FONTNAME " + std::string(140, 'n') + "))\n");
  EXPECT_EQ(Slot(0).fontName, std::string(140, 'n'));
  // A line holds 255 characters: a longer name stands on a line of its own.
  ReadTable("(MAPFONT D 1 (FONTNAME\n" + std::string(250, 'm') + "\n))\n");
  // "(MAPFONT D 1 (FONTNAME " takes 23 characters, and 23 + 250 = 273 would not fit in 255. The
  // name on the next line must still be taken as the parameter of FONTNAME.
  EXPECT_EQ(Slot(1).fontName, std::string(250, 'm'));
}

TEST_F(MapTableTest, MapFontMessages) {
  ReadTable(
      "(MAPFONT D 5 (INCLUDECHAR) (FOO) (BAR (FONTNAME Z)) (FONTNAME OK)\n"
      "  (INCLUDECHAR x (LIGDATA y) (NONEXTCHAR) (WHAT) (A (B)) (ALLCHAR)))\n");
  // BAR is skipped with the FONTNAME Z inside it. Had Z been taken, OK would have brought a
  // warning about a redefined name, and the list below has none.
  EXPECT_EQ(Slot(5).fontName, "OK");
  // LIGDATA is set first and ALLCHAR last, so the last mode wins, and the faulty entries between
  // them don't stop the list.
  EXPECT_EQ(Slot(5).includeChar, IncludeCharMode::AllChar);
  EXPECT_TRUE(Slot(5).noNextChar);
  EXPECT_EQ(Messages(), (Lines{"*** Error : Unknown parameter MAPFONT/INCLUDECHAR is ignored",
                               "*** Error : Unknown parameter MAPFONT/FOO is ignored",
                               "*** Error : Unknown parameter MAPFONT/BAR is ignored",
                               "*** Warning : INCLUDECHAR with string parameter",
                               "*** Warning : INCLUDECHAR/LIGDATA : sub-list is ignored",
                               "*** Error : Unknown parameter INCLUDECHAR/WHAT is ignored",
                               "*** Error : INCLUDECHAR cannot have list sub-parameters",
                               "            with sub-lists. Parameter A is ignored"}));
}

TEST_F(MapTableTest, IncludeCharParameterSetsTheErrorFlag) {
  ReadTable("(MAPFONT D 0 (INCLUDECHAR x (LIGDATA)))\n");
  // The message about the string parameter is a warning, but it raises the flag. The LIGDATA after
  // it is still taken.
  EXPECT_TRUE(ctx.state.errorFlag);
  EXPECT_EQ(Slot(0).includeChar, IncludeCharMode::LigData);
}

}  // namespace
}  // namespace glymix::testing
