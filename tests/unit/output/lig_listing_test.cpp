/*
 * Compares the LIGTABLE listing that ListLigtable writes to the LOG file with the expected lines.
 * Each test fills the main list, the boundary list or both through AddLig and calls List, which
 * writes the listing, closes the log and reads LIST.LOG back from a temporary folder. The tests
 * cover the headings, the numbering, the marks for the state of a record, the text of the record
 * kinds and the code forms. The last one checks that the console stays free of the listing and
 * that the echo flag keeps its value.
 */
#include "output/lig_listing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "unit/test_context.h"
#include "unit/writers_test_support.h"

namespace glymix {
namespace {

using testing::AddLig;
using testing::ReadCrLfLines;
using Lines = std::vector<std::string>;

// A run whose LOG file is LIST.LOG in a fresh directory; the listing is
// read back from that file.
class LigListingTest : public ::testing::Test {
 protected:
  // The log needs both settings before the first message: the table name gives LIST.LOG its name,
  // and the flag turns the log on.
  LigListingTest() {
    ctx.mapTableName = "LIST";
    ctx.state.logEnabled = true;
  }
  // The titles passed in begin with a blank, which is why two blanks follow the colon in the
  // expected headings.
  Lines List(const std::string& title) {
    ListLigtable(ctx.report, ctx.model.settings, title, mainList, boundaryList);
    // The log is closed before the file is read, so that everything written is on disk.
    ctx.log.CloseLog();
    // With nothing to list no LOG file is made, and the empty result tells the caller so.
    if (!std::filesystem::exists("LIST.LOG")) return {};
    bool crlf = false;
    Lines lines = ReadCrLfLines("LIST.LOG", &crlf);
    EXPECT_TRUE(crlf);
    return lines;
  }

  // Members are built in this order and destroyed in reverse, so the folder exists before the
  // context and outlives it. ctx refers into t and must come after it.
  testing::TempDir dir;
  testing::TestContext t;
  RunContext& ctx = t.ctx;
  LigList mainList;
  LigList boundaryList;
};

// Not even the heading is written, and since the first message is what opens the log, the file
// never appears.
TEST_F(LigListingTest, TwoEmptyListsWriteNothingAtAll) {
  EXPECT_TRUE(List(" Joined LIGTABLE").empty());
  EXPECT_FALSE(std::filesystem::exists("LIST.LOG"));
  EXPECT_TRUE(t.ConsoleLines().empty());
}

TEST_F(LigListingTest, MainListAloneIsNumberedFromOne) {
  AddLig(ctx, mainList, TLig::Label, 'A');
  AddLig(ctx, mainList, TLig::Krn, 'A', 0, -0.5L);
  AddLig(ctx, mainList, TLig::Stop);
  const Lines expected = {
      " ",
      "### LIGTABLE :  Font D 3 (Clean)",
      "    MAIN LIGTABLE",
      "   1           (LABEL C A)",
      "   2           (KRN C A R -0.5)",
      "   3           (STOP)",
      "  ",
  };
  EXPECT_EQ(List(" Font D 3 (Clean)"), expected);
}

// The mark after the number shows the state of the record: Bound, +++++ for Added, ..... for Idle,
// ..M.. for Replaced, ----- for Deleted, and blanks for Active. The boundary list is filled first
// here, but each list is numbered by itself, so the main one starts again at 1.
TEST_F(LigListingTest, BoundaryListComesFirstAndNumberingRestarts) {
  AddLig(ctx, boundaryList, TLig::Krn, 'a', 0, 1.25L, LigState::Bound);
  AddLig(ctx, boundaryList, TLig::Lig, 'i', 'f', 0.0L, LigState::Added);
  AddLig(ctx, mainList, TLig::Label, 'f', 0, 0.0L, LigState::Idle);
  AddLig(ctx, mainList, TLig::Lig, 'i', 'j', 0.0L, LigState::Replaced);
  AddLig(ctx, mainList, TLig::Krn, 'k', 0, 2.0L, LigState::Deleted);
  AddLig(ctx, mainList, TLig::Stop, 0, 0, 0.0L, LigState::Active);
  const Lines expected = {
      " ",
      "### LIGTABLE :  Joined LIGTABLE",
      "    BOUNDARYCHAR LIGTABLE",
      "   1   Bound   (KRN C a R 1.25)",
      "   2   +++++   (LIG C i C f)",
      "    MAIN LIGTABLE",
      "   1   .....   (LABEL C f)",
      "   2   ..M..   (LIG C i C j)",
      "   3   -----   (KRN C k R 2.0)",
      "   4           (STOP)",
      "  ",
  };
  EXPECT_EQ(List(" Joined LIGTABLE"), expected);
}

TEST_F(LigListingTest, BoundaryListAloneHasNoMainHeading) {
  AddLig(ctx, boundaryList, TLig::Krn, 'A', 0, 0.5L);
  const Lines expected = {" ", "### LIGTABLE :  Font D 0 (Conv)", "    BOUNDARYCHAR LIGTABLE",
                          "   1           (KRN C A R 0.5)", "  "};
  EXPECT_EQ(List(" Font D 0 (Conv)"), expected);
}

TEST_F(LigListingTest, EveryRecordKindHasItsPropertyListText) {
  AddLig(ctx, mainList, TLig::LabelBoundary);
  AddLig(ctx, mainList, TLig::Skip, 2);
  const TLig ligKinds[] = {TLig::Lig,          TLig::SlashLig,      TLig::SlashLigGt,
                           TLig::LigSlash,     TLig::LigSlashGt,    TLig::SlashLigSlash,
                           TLig::SlashLigSlashGt, TLig::SlashLigSlashGtGt};
  // Code 32 is a blank, which could not be seen as a character, so it is written as the octal
  // number O 040, while the digit 0 is written as C 0.
  for (TLig k : ligKinds) AddLig(ctx, mainList, k, '0', 32);
  const Lines lines = List(" Output LIGTABLE");
  const Lines expected = {
      " ",
      "### LIGTABLE :  Output LIGTABLE",
      "    MAIN LIGTABLE",
      "   1           (LABEL BOUNDARYCHAR)",
      "   2           (SKIP D 2)",
      "   3           (LIG C 0 O 040)",
      "   4           (/LIG C 0 O 040)",
      "   5           (/LIG> C 0 O 040)",
      "   6           (LIG/ C 0 O 040)",
      "   7           (LIG/> C 0 O 040)",
      "   8           (/LIG/ C 0 O 040)",
      "   9           (/LIG/> C 0 O 040)",
      "  10           (/LIG/>> C 0 O 040)",
      "  ",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(LigListingTest, CodesFollowTheOutputForms) {
  ctx.model.settings.outputCharForm = OutputCharForm::AllCode;
  ctx.model.settings.outputNumberForm = OutputNumberForm::Hexadecimal;
  AddLig(ctx, mainList, TLig::Label, 'A');
  // One third shows that numbers are rounded to eight decimals, and 255 that a hexadecimal code
  // has two digits.
  AddLig(ctx, mainList, TLig::Krn, 255, 0, 1.0L / 3.0L);
  const Lines lines = List(" External LIGTABLE");
  // Stops the test before the lines are indexed if the listing is shorter than expected.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "   1           (LABEL H 41)");
  EXPECT_EQ(lines[4], "   2           (KRN H FF R 0.33333333)");
}

TEST_F(LigListingTest, NothingReachesTheConsoleAndEchoIsRestored) {
  AddLig(ctx, mainList, TLig::Stop);
  ASSERT_TRUE(ctx.state.consoleEcho);
  const Lines lines = List(" Joined LIGTABLE");
  // The five lines are the blank line, the title, the MAIN LIGTABLE heading, the STOP record and
  // the closing line.
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_TRUE(ctx.state.consoleEcho);
  // Only the host's note naming the LOG file, which the first message opens.
  for (const std::string& line : t.ConsoleLines())
    EXPECT_EQ(line.find("LIGTABLE"), std::string::npos) << line;
  // The second run starts with the echo off. It must stay off, which shows that the old value is
  // put back rather than the echo simply turned on.
  ctx.state.consoleEcho = false;
  ListLigtable(ctx.report, ctx.model.settings, " Joined LIGTABLE", mainList, boundaryList);
  EXPECT_FALSE(ctx.state.consoleEcho);
}

}  // namespace
}  // namespace glymix
