// The header and font data loaders, on small property-list files and on
// what tftopl writes for real fonts.

#include <cstdio>
#include <cstdlib>

#include "platform/tex_file_search.h"
#include "unit/maptable_fixture.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// What a shell command writes to its standard output.
std::string CommandOutput(const std::string& command) {
  std::string out;
  // When the pipe cannot be opened the result is an empty string, which a caller cannot tell from
  // a command that prints nothing.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // The output is read in blocks until fread returns 0, so it may be longer than the buffer and
    // may contain zero bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// ---------------------------------------------------------------- font data

TEST_F(MapTableTest, EmptyAndDummyNeedNoFile) {
  // The names are matched in any mix of upper and lower case. EMPTY leaves every character absent;
  // DUMMY makes every character present with width 0.
  for (const char* name : {"EMPTY", "empty", "Empty"}) {
    LoadFontNamed(name);
    for (const FontChar& c : ctx.model.work.chars) EXPECT_FALSE(c.present) << name;
  }
  for (const char* name : {"DUMMY", "dummy", "DuMmY"}) {
    LoadFontNamed(name);
    for (const FontChar& c : ctx.model.work.chars) {
      EXPECT_TRUE(c.present) << name;
      EXPECT_EQ(c.charWd, 0.0L);
    }
  }
  // Loading from a file writes a line to the console, so no output here means that no file was
  // used.
  EXPECT_TRUE(t.ConsoleLines().empty());
  EXPECT_FALSE(ctx.state.errorFlag);
  EXPECT_EQ(ctx.model.work.header.data.designSize, 10.0L);
}

TEST_F(MapTableTest, MissingFontFileIsASevereError) {
  LoadFontNamed("NOFONT");
  // Where the file was looked for: here, then by TeX's file search along
  // the path kpsewhich shows.
  const Lines m = Messages();
  // The next lines index the first three messages, so a shorter list has to end the test here.
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0], "*** Unable to open file : NOFONT");
  EXPECT_EQ(m[1], "    Looked for NOFONT.PL in the current directory");
  EXPECT_EQ(m[2], "    and by TeX's file search for NOFONT.pl and NOFONT.tfm"
                  " (kpsewhich -show-path=tfm):");
  // Then the path itself, in lines cut after a ":", as kpsewhich shows it.
  std::string path;
  for (std::size_t k = 3; k < m.size(); ++k) {
    // With start position 0, rfind can only match at the beginning, which makes this a test for
    // the four blanks of indentation.
    ASSERT_EQ(m[k].rfind("    ", 0), 0u) << m[k];
    // The limit counts the indentation, which leaves at most 100 characters of the path on a line.
    EXPECT_LE(m[k].size(), 104u) << m[k];
    path += m[k].substr(4);
  }
  // The pieces are joined with nothing between them, so the cuts must neither lose nor add a
  // character, the ":" included.
  EXPECT_EQ(path, TexSearchPath(TexFileFormat::Tfm));
  // The comparison with the real program is made only where it is installed and a path was found;
  // the checks above do not depend on it.
  if (std::system("command -v kpsewhich >/dev/null 2>&1") == 0 && !path.empty()) {
    const std::string shown = CommandOutput("kpsewhich -progname=glymix -show-path=tfm");
    EXPECT_EQ(path + "\n", shown);
  }
  // A missing file sets both flags; the table errors in the tests below are checked through
  // errorFlag alone.
  EXPECT_TRUE(ctx.state.severeError);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, FontDataIsLookedForInTheDefaultDirectories) {
  dir.Write("fonts/F1.PL", "(CHARACTER C a)\n");
  ctx.defaultDirs = {"fonts"};
  LoadFontNamed("F1");
  EXPECT_TRUE(WorkChar('a').present);
  // The console line shows the name with the directory in which the file was found, not the name
  // that was asked for.
  EXPECT_EQ(t.ConsoleLines().front(), "File fonts/F1.PL is used to load FONT data");
  // A name with a directory of its own is only looked for there.
  LoadFontNamed("other/F1");
  EXPECT_TRUE(Logged("*** Unable to open file : other/F1"));
  EXPECT_TRUE(ctx.state.severeError);
}

TEST_F(MapTableTest, FontDataHeaderValues) {
  LoadFont(
      "(FAMILY  CMR )\n(FACE O 352)\n(CODINGSCHEME TEX TEXT)\n(DESIGNSIZE R 10.0)\n"
      "(DESIGNUNITS R 1000)\n(CHECKSUM O 11374260171)\n(BOUNDARYCHAR C a)\n"
      "(FONTDIMEN (SLANT R 0.25) (QUAD R 1.000003) (PARAMETER D 8 R 0.5))\n");
  const HeaderTriple& h = ctx.model.work.header;
  // The blanks around the name are dropped, while the one inside TEX TEXT below is kept.
  EXPECT_EQ(h.data.family, "CMR");
  // The leading zero makes this constant octal, to match the O form in the file; the same goes for
  // the checksum.
  EXPECT_EQ(h.data.face, 0352);
  EXPECT_EQ(h.data.codingScheme, "TEX TEXT");
  EXPECT_EQ(h.data.designSize, 10.0L);
  EXPECT_EQ(h.data.designUnits, 1000.0L);
  EXPECT_EQ(h.data.checksum, 011374260171u);
  // The boundary character is optional, so its presence has to be settled before it is
  // dereferenced.
  ASSERT_TRUE(ctx.model.work.boundaryChar);
  EXPECT_EQ(*ctx.model.work.boundaryChar, 'a');
  // Named parameters are stored by their TeX number, SLANT at 1 and QUAD at 6, in the same array
  // that PARAMETER indexes directly.
  EXPECT_REAL(h.fontDimen[1], 0.25L);
  EXPECT_REAL(h.fontDimen[6], 1.000003L);
  EXPECT_REAL(h.fontDimen[8], 0.5L);  // PARAMETER D 8, as tftopl writes it
  EXPECT_EQ(h.given, HeaderGiven{});  // font data keeps no given flags
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(MapTableTest, FontDataWarnings) {
  LoadFont(
      "(SEVENBITSAFEFLAG TRUE)\n(HEADER D 18 O 1)\n(BCHAR C a)\n(BOUNDARYCHAR C b)\n"
      "(CHARACTER C a (CHARWD R 1) (CHARHT R 2))\n(CHARACTER C a (CHARWD R 3))\n"
      "(FONTDIMEN)\n(LIGTABLE)\n");
  // BCHAR and BOUNDARYCHAR set the same value. The later one wins, and the warning uses the long
  // name for both.
  EXPECT_EQ(ctx.model.work.boundaryChar, 'b');
  EXPECT_EQ(WorkChar('a').charWd, 3.0L);
  // The second CHARACTER adds to the first and does not start afresh: the width goes from 1 to 3,
  // but the height of 2 stays.
  EXPECT_EQ(WorkChar('a').charHt, 2.0L);
  EXPECT_TRUE(WorkChar('a').present);
  EXPECT_EQ(Messages(), (Lines{"*** Warning : SEVENBITSAFEFLAG is ignored",
                               "*** Warning : HEADER is ignored",
                               "*** Warning : BOUNDARYCHAR is re-defined",
                               "*** Warning : CHARACTER C a was defined already",
                               "*** Warning : FONTDIMEN without list parameters",
                               "*** Warning : LIGTABLE without list parameters"}));
  EXPECT_FALSE(ctx.state.errorFlag);
  EXPECT_TRUE(ctx.model.work.ligList.empty());
}

TEST_F(MapTableTest, FontDataCharacters) {
  LoadFont(
      "(CHARACTER C a (CHARWD R 0.5) (CHARHT R 0.25) (CHARDP R 0.125) (CHARIC R 0.0625)\n"
      "  (NEXTLARGER C b))\n"
      "(CHARACTER O 60 (VARCHAR (TOP O 60) (MID C m) (BOT O 100) (REP O 102)) (CHARWD R 2))\n"
      "(CHARACTER C v (VARCHAR (TOP C t)))\n");
  const FontChar& a = WorkChar('a');
  EXPECT_TRUE(a.present);
  EXPECT_REAL(a.charWd, 0.5L);
  EXPECT_REAL(a.charHt, 0.25L);
  EXPECT_REAL(a.charDp, 0.125L);
  EXPECT_REAL(a.charIc, 0.0625L);
  EXPECT_EQ(a.largerKind, LargerKind::NextLarger);
  EXPECT_EQ(a.nextLarger, 'b');
  const FontChar& v = WorkChar(060);
  // The kind depends on REP being given, not on how many parts there are; the character v with
  // only a TOP is a plain VarChar.
  EXPECT_EQ(v.largerKind, LargerKind::VarCharRep);
  EXPECT_EQ(v.varTop, 060);
  EXPECT_EQ(v.varMid, 'm');
  EXPECT_EQ(v.varBot, 0100);
  EXPECT_EQ(v.varRep, 0102);
  EXPECT_EQ(v.charWd, 2.0L);
  EXPECT_EQ(WorkChar('v').largerKind, LargerKind::VarChar);
  EXPECT_EQ(WorkChar('v').varTop, 't');
  // Being named by NEXTLARGER does not make b present; that takes a CHARACTER of its own.
  EXPECT_FALSE(WorkChar('b').present);
  EXPECT_EQ(Messages(), Lines{});
}

// The first of the two operators wins, as in the MAP TABLE, but the messages are worded
// differently. The character c reports twice, once for each NEXTLARGER. The empty VARCHAR of f
// reports only the conflict, while that of h, with nothing before it, reports its text and its
// missing list.
TEST_F(MapTableTest, FontDataNextLargerAndVarCharConflicts) {
  LoadFont(
      "(CHARACTER C a (NEXTLARGER C b) (VARCHAR (TOP C t) (REP C r)) (CHARWD R 1))\n"
      "(CHARACTER C c (VARCHAR (REP C r)) (NEXTLARGER C d) (NEXTLARGER C e))\n"
      "(CHARACTER C f (NEXTLARGER C g) (VARCHAR))\n"
      "(CHARACTER C h (VARCHAR x))\n");
  EXPECT_EQ(WorkChar('a').largerKind, LargerKind::NextLarger);
  EXPECT_EQ(WorkChar('a').varTop, 0);
  EXPECT_EQ(WorkChar('a').charWd, 1.0L);
  EXPECT_EQ(WorkChar('c').largerKind, LargerKind::VarCharRep);
  EXPECT_EQ(WorkChar('c').nextLarger, 0);
  EXPECT_EQ(WorkChar('h').largerKind, LargerKind::VarChar);
  EXPECT_EQ(Messages(),
            (Lines{"*** Error : VARCHAR operator conflicts with the previously defined NEXTLARGER",
                   "*** Error : NEXTLARGER operator conflicts with the previously defined VARCHAR",
                   "*** Error : NEXTLARGER operator conflicts with the previously defined VARCHAR",
                   "*** Error : VARCHAR operator conflicts with the previously defined NEXTLARGER",
                   "*** Error : CHARACTER/VARCHAR with string parameter",
                   "*** Warning : CHARACTER/VARCHAR without list parameters"}));
}

TEST_F(MapTableTest, FontDataCharacterMessages) {
  LoadFont(
      "(CHARACTER C a (VARCHAR (TOP C t) (SIDE C s) (X (Y))) (FOO) (LIST (CHARWD R 9))\n"
      "  (CHARHT R 1))\n"
      "(CHARACTER C b)\n");
  EXPECT_EQ(WorkChar('a').varTop, 't');
  // The width inside the unknown LIST must not reach the character, so it stays 0 and not 9;
  // CHARHT after the list is read again.
  EXPECT_EQ(WorkChar('a').charWd, 0.0L);
  EXPECT_EQ(WorkChar('a').charHt, 1.0L);
  // A CHARACTER without a list is warned about, but it still counts as present.
  EXPECT_TRUE(WorkChar('b').present);
  EXPECT_EQ(Messages(), (Lines{"*** Error : Unknown VARCHAR sub-operator is ignored :SIDE",
                               "*** Error : CHARACTER/VARCHAR cannot have list parameters",
                               "            with sub-lists. Parameter X is ignored",
                               "*** Error : Unknown CHARACTER sub-operator is ignored :FOO",
                               "*** Error : CHARACTER cannot have list parameters other than VARCHAR.",
                               "            Parameter LIST is ignored",
                               "*** Warning : CHARACTER without list parameters"}));
}

TEST_F(MapTableTest, FontDataLigTablesShareOneLabelSet) {
  LoadFont(
      "(LIGTABLE (LABEL C a) (KRN C b R 0.5) (STOP))\n"
      "(LIGTABLE (LABEL C a) (KRN C c R 0.25) (STOP))\n");
  const auto recs = Records(ctx.model.work.ligList);
  // Each table gives three records, LABEL, KRN and STOP, and both go into one list. Index 3 is
  // therefore the LABEL of the second table.
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_REAL(recs[1]->kern, 0.5L);
  // The repeated label is marked as deleted but keeps its place in the list, which is why the
  // count is still six.
  EXPECT_EQ(recs[3]->state, LigState::Deleted);
  EXPECT_TRUE(ctx.model.work.labels['a']);
  EXPECT_TRUE(Logged("*** Error : Character C a is in LABEL field"));
}

// The same table is loaded twice on purpose. If labels were carried over from the first load, the
// second LABEL would be reported and deleted; if records were, there would be six of them and not
// three.
TEST_F(MapTableTest, EachFontFileHasItsOwnLabelSet) {
  LoadFont("(LIGTABLE (LABEL C a) (KRN C b R 0.5) (STOP))\n");
  LoadFont("(LIGTABLE (LABEL C a) (KRN C b R 0.5) (STOP))\n");
  const auto recs = Records(ctx.model.work.ligList);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0]->state, LigState::Idle);
  EXPECT_FALSE(Logged("*** Error : Character C a is in LABEL field"));
}

TEST_F(MapTableTest, FontDataTopLevelErrors) {
  LoadFont("(DESIGNSIZE R 10 (X))\n(KERNING 5 (A))\n)\n(CHECKSUM D 7)\n(CHARACTER C a (CHARWD R 1)\n");
  EXPECT_EQ(ctx.model.work.header.data.checksum, 7u);
  // The last CHARACTER is never closed, yet what was read before the end of the file is kept.
  EXPECT_TRUE(WorkChar('a').present);
  EXPECT_EQ(WorkChar('a').charWd, 1.0L);
  EXPECT_EQ(Messages(), (Lines{"*** Error : 'DESIGNSIZE' cannot include sub-operators",
                               "            Missing \")\" is inserted",
                               "*** Error : Unknown operator is ignored :X",
                               "*** Error : Illegal \")\" is ignored",
                               "*** Error : Unknown operator is ignored :KERNING",
                               "*** Error : Illegal \")\" is ignored",
                               "*** Error : CHARACTER opened at line 5 is not closed",
                               "            Unfinished operator (end-of-file)"}));
}

TEST_F(MapTableTest, FontDataLoadUsesTheDataExtension) {
  // LOAD names the file without an extension. Inside font data it is completed with .PL, and
  // reading then goes on with the rest of the outer file.
  dir.Write("PART.PL", "(CHARACTER C z (CHARWD R 0.5))\n");
  LoadFont("(LOAD PART)\n(CHARACTER C y)\n");
  EXPECT_TRUE(WorkChar('z').present);
  EXPECT_REAL(WorkChar('z').charWd, 0.5L);
  EXPECT_TRUE(WorkChar('y').present);
}

// ---------------------------------------------------------------- header data

TEST_F(MapTableTest, HeaderDataFillsTheWorkHeader) {
  // The table mixes header values with operators that belong to font data. The latter must be
  // passed over without a message and leave no trace in the work font.
  LoadHeader(
      "(FAMILY CMR)\n(FACE F MRR)\n(CODINGSCHEME TEX TEXT)\n(DESIGNSIZE R 12.0)\n"
      "(DESIGNUNITS R 2)\n(CHECKSUM O 17)\n"
      "(FONTDIMEN (SLANT R 0.1) (QUAD R 1.0))\n"
      "(BOUNDARYCHAR C a)\n(LIGTABLE (LABEL C a) (STOP))\n(CHARACTER C a (CHARWD R 1))\n");
  const HeaderTriple& w = ctx.model.work.header;
  EXPECT_EQ(w.data.family, "CMR");
  EXPECT_EQ(w.data.codingScheme, "TEX TEXT");
  // MRR is face 0, which is also the value after a reset, so only the given flag checked below
  // shows that the operator was read.
  EXPECT_EQ(w.data.face, 0);
  EXPECT_EQ(w.data.designSize, 12.0L);
  EXPECT_EQ(w.data.designUnits, 2.0L);
  // The checksum of a header source is not taken over: the value stays 0 although the file gives O
  // 17, and the setting's given flag stays false.
  EXPECT_EQ(w.data.checksum, 0u);
  EXPECT_FALSE(ctx.model.work.boundaryChar);
  EXPECT_REAL(w.fontDimen[1], 0.1L);
  EXPECT_EQ(w.fontDimen[6], 1.0L);
  for (bool given : {w.given.family, w.given.face, w.given.codingScheme, w.given.designSize,
                     w.given.designUnits, w.given.fontDimen[1], w.given.fontDimen[6]})
    EXPECT_TRUE(given);
  EXPECT_TRUE(Settings().fontDimenGiven);
  EXPECT_FALSE(Settings().checksumGiven);
  EXPECT_TRUE(ctx.model.work.ligList.empty());
  EXPECT_FALSE(ctx.model.work.chars['a'].present);
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_EQ(t.ConsoleLines().front(), "File H.PL is used to load HEADER data");
}

// A value given in the table blocks the same value from the header file: the work header keeps its
// reset value with no given flag. This is decided for each font dimension by itself, so SLANT is
// held back while QUAD, which the table did not give, is loaded.
TEST_F(MapTableTest, HeaderDataKeepsWhatTheTableGave) {
  ReadTable(
      "(HEADER (FAMILY MINE) (FACE D 4) (CODINGSCHEME OWN) (FONTDIMEN (SLANT R 0.3)))\n");
  LoadHeader("(FAMILY CMR)\n(FACE D 2)\n(CODINGSCHEME TEX TEXT)\n"
             "(FONTDIMEN (SLANT R 0.1) (QUAD R 1.0))\n");
  const HeaderTriple& w = ctx.model.work.header;
  EXPECT_EQ(w.data.family, "UNSPECIFIED");
  EXPECT_EQ(w.data.face, 0);
  EXPECT_EQ(w.data.codingScheme, "UNSPECIFIED");
  EXPECT_FALSE(w.given.family || w.given.face || w.given.codingScheme);
  EXPECT_EQ(w.fontDimen[1], 0.0L);
  EXPECT_FALSE(w.given.fontDimen[1]);
  EXPECT_EQ(w.fontDimen[6], 1.0L);
  EXPECT_TRUE(w.given.fontDimen[6]);
  // The value of the table stays in the settings; the header load has not changed it.
  EXPECT_REAL(Settings().header.fontDimen[1], 0.3L);
}

// The source's own units stay with its FONTDIMEN values even where the
// MAP TABLE gave a design size of its own: the merge needs them to scale.
TEST_F(MapTableTest, HeaderDataKeepsTheSourceUnits) {
  ReadTable("(HEADER (DESIGNSIZE R 12) (DESIGNUNITS R 1000))\n");
  LoadHeader("(DESIGNSIZE R 10.0)\n(DESIGNUNITS R 18)\n");
  const HeaderTriple& w = ctx.model.work.header;
  EXPECT_EQ(w.data.designSize, 10.0L);
  EXPECT_EQ(w.data.designUnits, 18.0L);
  // Unlike FAMILY or FACE, the design values are stored and flagged even where the table gave its
  // own; both pairs exist side by side, 10 and 18 here, 12 and 1000 in the settings.
  EXPECT_TRUE(w.given.designSize);
  EXPECT_TRUE(w.given.designUnits);
  EXPECT_EQ(Settings().header.data.designSize, 12.0L);
  EXPECT_EQ(Settings().header.data.designUnits, 1000.0L);
}

// Zero is refused just like a negative number. The refused value does not count as given and the
// size stays at 10, the value it has after a reset.
TEST_F(MapTableTest, HeaderDataRejectsDesignValuesNotAboveZero) {
  ReadTable("(HEADER (DESIGNSIZE R 12))\n");
  LoadHeader("(DESIGNSIZE R 0)\n(DESIGNUNITS R -1)\n");
  EXPECT_EQ(Messages(), (Lines{"*** Error : DESIGNSIZE <= 0.0", "*** Error : DESIGNUNITS <= 0.0"}));
  EXPECT_TRUE(ctx.state.errorFlag);
  EXPECT_FALSE(ctx.model.work.header.given.designSize);
  EXPECT_EQ(ctx.model.work.header.data.designSize, 10.0L);
}

TEST_F(MapTableTest, HeaderDataMessages) {
  // The unknown WIDTH is skipped with its inner list, so X gives no message. The lone bracket
  // after it is reported but does not end the reading, as FAMILY shows.
  LoadHeader("(SEVENBITSAFEFLAG TRUE)\n(HEADER D 18 O 0)\n(WIDTH R 1 (X))\n)\n(FAMILY F)\n");
  EXPECT_EQ(ctx.model.work.header.data.family, "F");
  EXPECT_EQ(Messages(), (Lines{"*** Warning : SEVENBITSAFEFLAG is ignored",
                               "*** Warning : HEADER is ignored",
                               "*** Error : Unknown operator is ignored :WIDTH",
                               "*** Error : Illegal \")\" is ignored"}));
}

// A header source is read by its name; DUMMY and EMPTY are font data only.
TEST_F(MapTableTest, HeaderDataNamedDummyIsAMissingFile) {
  // The reader is called directly here, so the test sets inScript itself, which it has to do
  // before the call.
  ctx.state.inScript = true;
  ReadHeaderData(ctx.script, ctx.model, "DUMMY", ctx.model.work.header);
  EXPECT_EQ(Messages().front(), "*** Unable to open file : DUMMY");
  EXPECT_TRUE(ctx.state.severeError);
}

// ---------------------------------------------------------------- real fonts

// What tftopl writes for a real font, generated at test time.
bool MakePropertyList(const std::string& font, const std::string& plName) {
  // Both programs have to be found by the shell. If either is missing the function returns false,
  // which callers use to skip the test and not to fail it.
  if (std::system("command -v tftopl >/dev/null 2>&1 && command -v kpsewhich >/dev/null 2>&1") != 0)
    return false;
  // The steps are chained with &&, so tftopl runs only when kpsewhich has found a file name that
  // is not empty. The font name and the output name go into the command without quotes and must be
  // free of blanks and shell characters.
  const std::string cmd = "tfm=$(kpsewhich " + font + ".tfm) && [ -n \"$tfm\" ] && tftopl \"$tfm\" " +
                          plName + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST_F(MapTableTest, RealCmr10LoadsWithoutErrors) {
  if (!MakePropertyList("cmr10", "CMR10.PL")) GTEST_SKIP() << "tftopl or cmr10.tfm not installed";
  LoadFontNamed("CMR10");
  // Real tftopl output must load without a single warning, which covers any operator in it that
  // the small files above do not use.
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_FALSE(ctx.state.errorFlag);
  const WorkFont& w = ctx.model.work;
  EXPECT_EQ(w.header.data.family, "CMR");
  EXPECT_EQ(w.header.data.codingScheme, "TEX TEXT");
  EXPECT_EQ(w.header.data.designSize, 10.0L);
  EXPECT_EQ(w.header.data.face, 0352);
  EXPECT_REAL(w.header.fontDimen[6], 1.000003L);
  int present = 0;
  for (const FontChar& c : w.chars) present += c.present ? 1 : 0;
  // cmr10 has 128 characters, so a character that is lost, or one marked present by mistake,
  // changes the count.
  EXPECT_EQ(present, 128);
  EXPECT_REAL(WorkChar('A').charWd, 0.750002L);
  // The kerns after a character's metrics are COMMENT lists and do not
  // reach the character.
  EXPECT_FALSE(w.ligList.empty());
  // Every record must still be Idle: a real font repeats no label, so a Deleted record would mean
  // a wrong duplicate.
  for (const LigRecord* r : Records(w.ligList)) EXPECT_EQ(r->state, LigState::Idle);
}

TEST_F(MapTableTest, RealCmr10AsHeaderSource) {
  if (!MakePropertyList("cmr10", "CMR10.PL")) GTEST_SKIP() << "tftopl or cmr10.tfm not installed";
  // The work header is shared state that the loader fills, so it is reset before the direct call.
  ctx.model.work.header.Reset();
  ctx.state.inScript = true;
  ReadHeaderData(ctx.script, ctx.model, "CMR10", ctx.model.work.header);
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_EQ(ctx.model.work.header.data.family, "CMR");
  // Parameter 2 of a TeX text font is the space between words.
  EXPECT_REAL(ctx.model.work.header.fontDimen[2], 0.333334L);
}

TEST_F(MapTableTest, RealFontsWithParametersAndBoundaryChar) {
  if (!MakePropertyList("ecrm1000", "ECRM1000.PL")) GTEST_SKIP() << "ecrm1000.tfm not installed";
  LoadFontNamed("ECRM1000");
  EXPECT_FALSE(ctx.state.errorFlag);
  // Messages are optional here, but each one that is logged must be this warning, and errorFlag
  // must stay false.
  for (const std::string& line : Messages())
    EXPECT_EQ(line, "*** Warning : FONTDIMEN/PARAMETER is ignored");
  ASSERT_TRUE(ctx.model.work.boundaryChar);
  // The constant is octal, so the boundary character is code 23.
  EXPECT_EQ(*ctx.model.work.boundaryChar, 027);
}

TEST_F(MapTableTest, RealMathExtensionFontLoadsItsVarChars) {
  if (!MakePropertyList("cmex10", "CMEX10.PL")) GTEST_SKIP() << "cmex10.tfm not installed";
  LoadFontNamed("CMEX10");
  EXPECT_EQ(Messages(), Lines{});
  EXPECT_FALSE(ctx.state.errorFlag);
  const FontChar& c = WorkChar(014);
  EXPECT_EQ(c.largerKind, LargerKind::VarCharRep);
  // This character repeats itself, so its REP is its own code; a part that refers back to the
  // character must be stored like any other.
  EXPECT_EQ(c.varRep, 014);
  // Code 0 is a real character here with a larger variant, which checks that the lowest code is
  // not treated as empty.
  EXPECT_EQ(WorkChar(0).largerKind, LargerKind::NextLarger);
}

}  // namespace
}  // namespace glymix::testing
