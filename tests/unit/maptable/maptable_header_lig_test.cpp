// HEADER, FONTDIMEN and the LIGTABLE reader, read from small MAP TABLEs.

#include "unit/maptable_fixture.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- HEADER

TEST_F(MapTableTest, HeaderValuesAreGiven) {
  ReadTable(
      "(HEADER (CHECKSUM O 17) (DESIGNSIZE R 12) (DESIGNUNITS R 1000)\n"
      "  (CODINGSCHEME TeX  text) (FAMILY CMR) (FACE F MIR))\n");
  const HeaderTriple& h = Settings().header;
  // O 17 is octal, 8 + 7 = 15.
  EXPECT_EQ(h.data.checksum, 15u);
  EXPECT_TRUE(Settings().checksumGiven);
  // Whole numbers such as 12 and 1000 are exact in binary, so EXPECT_EQ will do. Values such as
  // 0.2 go through EXPECT_REAL.
  EXPECT_EQ(h.data.designSize, 12.0L);
  EXPECT_EQ(h.data.designUnits, 1000.0L);
  // The two blanks between the words of the table come out as one.
  EXPECT_EQ(h.data.codingScheme, "TeX text");
  EXPECT_EQ(h.data.family, "CMR");
  // In a three-letter face code the italic slope adds 1, while medium weight and regular width add
  // nothing, so MIR is 1.
  EXPECT_EQ(h.data.face, 1);
  for (bool given : {h.given.designSize, h.given.designUnits, h.given.codingScheme, h.given.family,
                     h.given.face})
    EXPECT_TRUE(given);
  // -9999 means that no FONT was named in HEADER. It differs from -1, which is left when a FILE
  // takes the place of a FONT.
  EXPECT_EQ(Settings().headerFont, -9999);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, HeaderRejectsDesignValuesNotAboveZero) {
  ReadTable("(HEADER (DESIGNSIZE R 0) (DESIGNUNITS R -5))\n");
  const HeaderTriple& h = Settings().header;
  // A refused value changes nothing: the defaults 10 and 1 stay and the given flags stay false, so
  // later code does not take them for values of the table.
  EXPECT_EQ(h.data.designSize, 10.0L);
  EXPECT_EQ(h.data.designUnits, 1.0L);
  EXPECT_FALSE(h.given.designSize || h.given.designUnits);
  EXPECT_EQ(Messages(), (Lines{"*** Error : DESIGNSIZE <= 0.0", "*** Error : DESIGNUNITS <= 0.0"}));
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, HeaderFileAfterFont) {
  ReadTable("(HEADER (FONT D 2) (FILE X))\n");
  // A header comes from a font or from a file, and the later one wins. FILE puts the font number
  // to -1 here; the change is reported but does not count as an error.
  EXPECT_EQ(Settings().headerFont, -1);
  EXPECT_EQ(Settings().headerFile, "X");
  EXPECT_EQ(Messages(), (Lines{"*** MAPFONT 2 was specified.", "    New Header File X is used now."}));
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, HeaderFontAfterFile) {
  ReadTable("(HEADER (FILE X) (FONT D 3))\n");
  EXPECT_EQ(Settings().headerFont, 3);
  // The other direction: FONT empties the file name, so that the two sources are not both set.
  EXPECT_EQ(Settings().headerFile, "");
  EXPECT_EQ(Messages(), (Lines{"*** Header File was specified already (X).",
                               "    MAPFONT 3 is used as the Header File."}));
}

TEST_F(MapTableTest, HeaderSourcesGivenTwice) {
  // Three HEADER lists work on the same settings. Font 1 gives way to 4, 4 to file Y and Y to file
  // Z, with a pair of lines for each change and none for the first FONT.
  ReadTable("(HEADER (FONT D 1) (FONT D 4))\n(HEADER (FILE Y))\n(HEADER (FILE Z))\n");
  EXPECT_EQ(Settings().headerFile, "Z");
  EXPECT_EQ(Settings().headerFont, -1);
  EXPECT_EQ(Messages(), (Lines{"*** MAPFONT 1 was specified already.",
                               "    MAPFONT 4 is used as the Header File now.",
                               "*** MAPFONT 4 was specified.", "    New Header File Y is used now.",
                               "*** Header File was specified already (Y).",
                               "    New Header File Z is used."}));
}

TEST_F(MapTableTest, HeaderFileAloneLeavesTheFontUnset) {
  ReadTable("(HEADER (FILE X))\n");
  // No FONT was there to be replaced, so the start value stays and is not turned into -1.
  EXPECT_EQ(Settings().headerFont, -9999);
  EXPECT_EQ(Settings().headerFile, "X");
}

TEST_F(MapTableTest, HeaderFontDimenThenMoreValues) {
  // DESIGNSIZE after the nested FONTDIMEN shows that the reader comes back to the HEADER list when
  // the inner list closes.
  ReadTable("(HEADER (FONTDIMEN (SLANT R 0.2) (QUAD R 1.0)) (DESIGNSIZE R 12))\n");
  const HeaderTriple& h = Settings().header;
  // The index is the TFM parameter number counted from 1, so SLANT is 1 and QUAD is 6. Number 2,
  // SPACE, was not in the list and must not be marked as given.
  EXPECT_REAL(h.fontDimen[1], 0.2L);
  EXPECT_EQ(h.fontDimen[6], 1.0L);
  EXPECT_TRUE(h.given.fontDimen[1]);
  EXPECT_TRUE(h.given.fontDimen[6]);
  EXPECT_FALSE(h.given.fontDimen[2]);
  EXPECT_EQ(h.data.designSize, 12.0L);
  EXPECT_TRUE(Settings().fontDimenGiven);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(MapTableTest, FontDimenNamesSharingAParameter) {
  ReadTable(
      "(HEADER (FONTDIMEN (NUM1 R 1) (DEFAULTRULETHICKNESS R 2) (BIGOPSPACING5 R 3)\n"
      "  (AXISHEIGHT R 4) (EXTRASPACE R 5)))\n");
  const FontDimenSet& f = Settings().header.fontDimen;
  // NUM1 and DEFAULTRULETHICKNESS are both parameter 8, used by the symbol and the extension
  // fonts. The later one wins, so 1 is replaced by 2.
  EXPECT_EQ(f[8], 2.0L);
  EXPECT_EQ(f[13], 3.0L);
  EXPECT_EQ(f[22], 4.0L);
  EXPECT_EQ(f[7], 5.0L);
}

TEST_F(MapTableTest, FontDimenParameterTakesTheNumberedParameter) {
  // PARAMETER gives the number first and then the value. The numbers run from 1 to 22, and 0 is
  // tried last to show that it is refused without harm to the values before it.
  ReadTable(
      "(HEADER (FONTDIMEN (PARAMETER D 8 R 0.683332) (PARAMETER D 16 R 1.2) (PARAMETER D 1 R 0.1)"
      " (PARAMETER D 22 R 0.25) (PARAMETER D 0 R 9)))\n");
  const FontDimenSet& f = Settings().header.fontDimen;
  EXPECT_REAL(f[8], 0.683332L);
  EXPECT_REAL(f[16], 1.2L);
  EXPECT_REAL(f[1], 0.1L);
  EXPECT_REAL(f[22], 0.25L);
  EXPECT_TRUE(Settings().header.given.fontDimen[16]);
  EXPECT_EQ(Messages(), (Lines{"*** Warning : FONTDIMEN/PARAMETER D 0 is ignored: parameters go "
                               "from D 1 to D 22"}));
  // A number out of range is only a warning, so the flag stays down.
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, FontDimenMessages) {
  ReadTable(
      "(HEADER (FONTDIMEN x (PARAMETER D 23 R 1.0) (WIDTH R 1) (X (Y)) (SPACE R 0.3)))\n"
      "(HEADER (FONTDIMEN))\n");
  // SPACE stands after all the faulty entries, so its value shows that each of them was passed
  // over and the list was read to its end.
  EXPECT_REAL(Settings().header.fontDimen[2], 0.3L);
  EXPECT_EQ(Messages(), (Lines{"*** Error : FONTDIMEN with string parameter",
                               "*** Warning : FONTDIMEN/PARAMETER D 23 is ignored: parameters "
                               "go from D 1 to D 22",
                               "*** Error : Unknown FONTDIMEN sub-operator is ignored :WIDTH",
                               "*** Error : FONTDIMEN cannot have list parameters",
                               "            with sub-lists. Parameter X is ignored",
                               // Inside HEADER only a FONTDIMEN with a sub-list is one.
                               "*** Error : Unknown HEADER sub-operator is ignored :FONTDIMEN"}));
}

TEST_F(MapTableTest, HeaderMessages) {
  ReadTable(
      "(HEADER text (SEVENBITSAFEFLAG TRUE) (WHAT) (LIST (FACE D 3) (DEEP (X))) (FACE D 2))\n"
      "(HEADER)\n");
  // FACE D 2 follows a list with two levels of nesting. It is reached only if the reader skips
  // that list up to its matching parenthesis.
  EXPECT_EQ(Settings().header.data.face, 2);
  EXPECT_EQ(Messages(),
            (Lines{"*** Error : HEADER string parameter is ignored.",
                   "*** Warning : SEVENBITSAFEFLAG is ignored",
                   "*** Error : Unknown HEADER sub-operator is ignored :WHAT",
                   "*** Error : HEADER cannot have list parameters with sub-lists",
                   "            except FONTDIMEN. Parameter LIST is ignored.",
                   "*** Error : HEADER cannot have list parameters",
                   "            with sub-lists. Parameter DEEP is ignored",
                   "*** Warning : HEADER without list parameters is ignored"}));
}

// ---------------------------------------------------------------- LIGTABLE

TEST_F(MapTableTest, LigTableRecords) {
  ReadTable(
      "(LIGTABLE (LABEL C f) (LIG C i O 14) (KRN C l R -0.05) (SKIP D 2)\n"
      "  (/LIG C a C b) (/LIG> C a C b) (LIG/ C a C b) (lig/> C a C b) (/LIG/ C a C b)\n"
      "  (/LIG/> C a C b) (/LIG/>> C a C b) (LABEL BOUNDARYCHAR) (LABEL bchar) (STOP))\n");
  const auto recs = Records(Settings().ownLigTable);
  // One record for each operator of the table, in its order: LABEL, LIG, KRN, SKIP, the seven
  // other ligature forms, two boundary labels and STOP.
  ASSERT_EQ(recs.size(), 14u);
  EXPECT_EQ(recs[0]->kind, TLig::Label);
  EXPECT_EQ(recs[0]->char1, 'f');
  EXPECT_EQ(recs[1]->kind, TLig::Lig);
  EXPECT_EQ(recs[1]->char1, 'i');
  EXPECT_EQ(recs[1]->char2, 014);
  EXPECT_EQ(recs[2]->kind, TLig::Krn);
  EXPECT_EQ(recs[2]->char1, 'l');
  EXPECT_REAL(recs[2]->kern, -0.05L);
  // A kern has no second character; its amount is in kern and char2 stays 0.
  EXPECT_EQ(recs[2]->char2, 0);
  EXPECT_EQ(recs[3]->kind, TLig::Skip);
  // SKIP has no character, and its count is kept in char1.
  EXPECT_EQ(recs[3]->char1, 2);
  // The order follows the table. A slash before LIG keeps the left character, one after it keeps
  // the right, and each > moves on by one more character. The small letters of "lig/>" must give
  // the same kind as capitals.
  const TLig family[] = {TLig::SlashLig,      TLig::SlashLigGt,      TLig::LigSlash,
                         TLig::LigSlashGt,    TLig::SlashLigSlash,   TLig::SlashLigSlashGt,
                         TLig::SlashLigSlashGtGt};
  // The first four records are LABEL, LIG, KRN and SKIP, so this family fills the records 4 to 10.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(recs[4 + i]->kind, family[i]) << i;
    EXPECT_EQ(recs[4 + i]->char1, 'a');
    EXPECT_EQ(recs[4 + i]->char2, 'b');
  }
  EXPECT_EQ(recs[11]->kind, TLig::LabelBoundary);
  EXPECT_EQ(recs[12]->kind, TLig::LabelBoundary);
  EXPECT_EQ(recs[13]->kind, TLig::Stop);
  // The boundary label is given twice, as BOUNDARYCHAR and as bchar. The second one, record 12,
  // may be marked as a duplicate; the others must be Idle.
  for (const LigRecord* r : recs) EXPECT_TRUE(r->state == LigState::Idle || r == recs[12]);
}

TEST_F(MapTableTest, LigTableMessages) {
  ReadTable(
      "(LIGTABLE text (LABEL C a) (STOP here) (BUMP C a) (X (KRN C b R 1)) (KRN C c R 1)\n"
      "  (STOP))\n");
  const auto recs = Records(Settings().ownLigTable);
  // LABEL, STOP, KRN C c and the last STOP. BUMP and X leave no record, and the KRN C b inside X
  // goes with it.
  ASSERT_EQ(recs.size(), 4u);
  // The word after STOP is ignored with a warning, but the STOP itself is still recorded.
  EXPECT_EQ(recs[1]->kind, TLig::Stop);
  EXPECT_EQ(recs[2]->char1, 'c');
  EXPECT_EQ(Messages(), (Lines{"*** Warning : LIGTABLE string parameter is ignored",
                               "*** Warning : Rest of operator LIGTABLE/STOP is ignored :",
                               "*** Error : Unknown LIGTABLE sub-operator is ignored :BUMP",
                               "*** Error : LIGTABLE cannot have list sub-parameters",
                               "            Parameter X is ignored"}));
}

}  // namespace
}  // namespace glymix::testing
