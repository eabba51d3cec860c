// The rules of LIGTABLE programs: the checks of a list just read, the
// repair of labels and skips, the recount and the purge.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/lig_program.h"
#include "model/lig_program_check.h"
#include "unit/virtual_char_fixture.h"

namespace glymix {
namespace {

using testing::BuildLigList;
using testing::DescribeLigList;
using testing::TailIsLast;
using Lines = std::vector<std::string>;

class LigProgramTest : public testing::VirtualCharFixture {
 protected:
  bool ErrorFlag() const { return t.ctx.state.errorFlag; }

  LabelSet labels{};
};

// ---------------------------------------------------------------- checks

TEST_F(LigProgramTest, ListNotStartedWithLabelIsAnErrorAndTheRestIsExamined) {
  LigList list = Build("KRN a 1; STOP; LABEL b; KRN c; STOP; LABEL b; KRN d; STOP");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_TRUE(ErrorFlag());
  EXPECT_EQ(Console(), (Lines{"*** Error : LIGTABLE is not started with LABEL record",
                              "*** Error : Character C b is in LABEL field",
                              "              (record 6 of the LIGTABLE) more than once"}));
  EXPECT_EQ(DescribeLigList(list),
            "KRN a 1 @I; STOP @I; LABEL b @I; KRN c @I; STOP @I; LABEL b @D; KRN d @I; STOP @I");
}

TEST_F(LigProgramTest, EveryRepeatedLabelIsDeletedWithItsRecordNumber) {
  LigList list = Build("LABEL a; KRN x; STOP; LABEL a; STOP; LABEL BC; LABEL a; KRN y; STOP; "
                       "LABEL BC; KRN z; STOP");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_EQ(Console(), (Lines{"*** Error : Character C a is in LABEL field",
                              "              (record 4 of the LIGTABLE) more than once",
                              "*** Error : Character C a is in LABEL field",
                              "              (record 7 of the LIGTABLE) more than once",
                              "*** Error : LABEL BOUNDARYCHAR is found more than once",
                              "              (record 10 of the LIGTABLE) more than once"}));
  EXPECT_TRUE(ErrorFlag());
  EXPECT_EQ(DescribeLigList(list),
            "LABEL a @I; KRN x @I; STOP @I; LABEL a @D; STOP @I; LABEL BC @I; LABEL a @D; "
            "KRN y @I; STOP @I; LABEL BC @D; KRN z @I; STOP @I");
  EXPECT_TRUE(labels['a']);
  EXPECT_TRUE(labels[256]);
  EXPECT_FALSE(labels['x']);
}

TEST_F(LigProgramTest, TheLabelSetCarriesOverToTheNextList) {
  LigList first = Build("LABEL a; KRN x; STOP");
  LigList second = Build("LABEL a; KRN y; STOP");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, first, labels);
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, second, labels);
  EXPECT_EQ(Console(), (Lines{"*** Error : Character C a is in LABEL field",
                              "              (record 1 of the LIGTABLE) more than once"}));
  EXPECT_EQ(second.head->state, LigState::Deleted);
}

TEST_F(LigProgramTest, ASkipOverAStopDoesNotEndTheProgram) {
  LigList list = Build("LABEL c; KRN a; SKIP 1; KRN b; STOP; KRN d; STOP");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(list.head->state, LigState::Idle);
}

TEST_F(LigProgramTest, ProgramsWithoutStopLoseTheirLabel) {
  // c jumps over the only STOP; d runs into the end; e is a repeated label
  // and is reported for that alone.
  LigList list = Build("LABEL c; KRN a; SKIP 1; KRN b; STOP; LABEL d; KRN x; LABEL c; KRN y");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_EQ(Console(), (Lines{"*** Error : LIG Program for character C c has no STOP",
                              "              (record 1 of the LIGTABLE)",
                              "*** Error : LIG Program for character C d has no STOP",
                              "              (record 6 of the LIGTABLE)",
                              "*** Error : Character C c is in LABEL field",
                              "              (record 8 of the LIGTABLE) more than once"}));
  EXPECT_TRUE(ErrorFlag());
  EXPECT_EQ(DescribeLigList(list),
            "LABEL c @D; KRN a @I; SKIP 1 @I; KRN b @I; STOP @I; LABEL d @D; KRN x @I; "
            "LABEL c @D; KRN y @I");
}

TEST_F(LigProgramTest, LabelsInARowShareTheirProgramsVerdict) {
  // a and b share a program that stops; c, d and e one that runs into the
  // end; the repeated a between them changes nothing for f.
  LigList list = Build("LABEL a; LABEL b; KRN x; STOP; LABEL c; LABEL d; LABEL e; KRN y; "
                       "LABEL a; LABEL f; KRN z");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_EQ(Console(), (Lines{"*** Error : LIG Program for character C c has no STOP",
                              "              (record 5 of the LIGTABLE)",
                              "*** Error : LIG Program for character C d has no STOP",
                              "              (record 6 of the LIGTABLE)",
                              "*** Error : LIG Program for character C e has no STOP",
                              "              (record 7 of the LIGTABLE)",
                              "*** Error : Character C a is in LABEL field",
                              "              (record 9 of the LIGTABLE) more than once",
                              "*** Error : LIG Program for character C f has no STOP",
                              "              (record 10 of the LIGTABLE)"}));
}

TEST_F(LigProgramTest, AnUnfinishedBoundaryProgramIsNamedAsSuch) {
  LigList list = Build("LABEL BC; KRN a");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_EQ(Console(), (Lines{"*** Error : LIG Program for character BOUNDARYCHAR has no STOP",
                              "              (record 1 of the LIGTABLE)"}));
}

TEST_F(LigProgramTest, AnAlreadyDeletedLabelIsNotReportedAgain) {
  labels['a'] = true;
  LigList list = Build("LABEL a @D; KRN x");
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_TRUE(Console().empty());
}

// ---------------------------------------------------- checks against a font

struct FontLigCase {
  const char* name;
  const char* list;
  const char* present;  // the characters the font defines
  int boundary;         // the font's BOUNDARYCHAR, -1 for none
  Lines lines;
  bool errorFlag;
};

class FontLigtableTable : public ::testing::TestWithParam<FontLigCase> {};

TEST_P(FontLigtableTable, ReportsAndChangesNothing) {
  const FontLigCase& c = GetParam();
  testing::TestContext t;
  HeaderData header;
  header.designSize = 10.0L;
  header.designUnits = 1000.0L;
  std::optional<uint8_t> boundary;
  if (c.boundary >= 0) boundary = static_cast<uint8_t>(c.boundary);
  FontCharTable chars{};
  for (const char* p = c.present; *p; ++p) chars[static_cast<uint8_t>(*p)].present = true;
  LigList list = BuildLigList(t.ctx.model.ligPool, c.list);
  CheckFontLigtable(t.ctx.report, t.ctx.model.settings, header, boundary, PresentShapes(chars),
                    list);
  EXPECT_EQ(t.ConsoleLines(), c.lines);
  EXPECT_EQ(t.ctx.state.errorFlag, c.errorFlag);
  for (const LigRecord* r = list.head; r; r = r->next) {
    if (!IsLabel(r->kind)) {
      EXPECT_EQ(r->state, LigState::Idle);
    }
  }
}

// A list that had the reading checks since it was read whole (a TFM
// file's) is checked against the font without walking its programs again:
// the reports and the states are those of the full check.
TEST(FontLigtable, AListCheckedWhenReadNeedsNoSecondWalk) {
  for (const char* text :
       {"LABEL a; KRN b -50; LIG b c; STOP", "KRN a; STOP; LABEL b; KRN c; STOP",
        "LABEL a; KRN x; STOP; LABEL a; STOP; LABEL BC; LABEL a; KRN y; STOP; LABEL BC; STOP",
        "LABEL c; KRN a; SKIP 1; KRN b; STOP; LABEL d; KRN x; LABEL c; KRN y",
        "LABEL a; LABEL b; KRN x; STOP; LABEL c; LABEL d; KRN y; LABEL a; LABEL f; KRN z",
        "LABEL q; KRN a; SKIP 0; KRN #200; STOP; KRN c; STOP"}) {
    std::vector<Lines> lines;
    std::vector<std::string> states;
    for (const bool checked : {false, true}) {
      testing::TestContext t;
      HeaderData header;
      header.designSize = 10.0L;
      header.designUnits = 1000.0L;
      FontCharTable chars{};
      for (const char* p = "abcdxy"; *p; ++p) chars[static_cast<uint8_t>(*p)].present = true;
      LigList list = BuildLigList(t.ctx.model.ligPool, text);
      LabelSet read{};
      CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, read);
      CheckFontLigtable(t.ctx.report, t.ctx.model.settings, header, std::nullopt,
                        PresentShapes(chars), list, checked);
      lines.push_back(t.ConsoleLines());
      states.push_back(DescribeLigList(list));
    }
    EXPECT_EQ(lines[1], lines[0]) << text;
    EXPECT_EQ(states[1], states[0]) << text;
  }
}

// The kern bound is judged as |kern| / (units / size) > 2048 for kerns
// right at the bound of odd ratios, to the last bit, and far from it.
TEST(FontLigtable, KernsAtTheBoundAreJudgedByTheQuotient) {
  for (const long double size : {10.0L, 7.3L, 0.001L, 1e30L}) {
    for (const long double units : {1000.0L, 1.0L, 3.7L}) {
      const long double ratio = units / size;
      const long double edge = 2048.0L * ratio;
      std::vector<long double> kerns = {0.0L, edge / 2, edge * 2, -edge};
      long double below = edge, above = edge;
      for (int i = 0; i < 4; ++i) {
        kerns.push_back(below);
        kerns.push_back(-above);
        below = std::nextafter(below, 0.0L);
        above = std::nextafter(above, edge * 4);
      }
      kerns.push_back(below);
      kerns.push_back(above);
      kerns.push_back(edge * (1.0L - 1e-12L));
      kerns.push_back(edge * (1.0L + 1e-18L));
      for (const long double kern : kerns) {
        testing::TestContext t;
        HeaderData header;
        header.designSize = size;
        header.designUnits = units;
        FontCharTable chars{};
        chars['a'].present = true;
        LigList list = BuildLigList(t.ctx.model.ligPool, "LABEL a; KRN a 0; STOP");
        list.head->next->kern = kern;
        CheckFontLigtable(t.ctx.report, t.ctx.model.settings, header, std::nullopt,
                          PresentShapes(chars), list);
        const bool tooBig = std::fabs(kern) / ratio > 2048.0L;
        EXPECT_EQ(!t.ConsoleLines().empty(), tooBig)
            << "size " << static_cast<double>(size) << " units " << static_cast<double>(units)
            << " kern/edge - 1 " << static_cast<double>(kern / edge - 1);
      }
    }
  }
}

const std::string k15 = "               ";

INSTANTIATE_TEST_SUITE_P(
    Cases, FontLigtableTable,
    ::testing::Values(
        FontLigCase{"clean", "LABEL a; KRN b -50; LIG b c; STOP", "abc", -1, {}, false},
        FontLigCase{"notStartedTwice", "KRN a; STOP", "a", -1,
                    {"*** Error : LIGTABLE is not started with LABEL record",
                     "*** Error : LIGTABLE is not started with LABEL record"},
                    true},
        FontLigCase{"absentLabel", "LABEL q; KRN a; STOP", "a", -1,
                    {"*** Error : Character C q from the record 1",
                     k15 + "of the LIGTABLE [LABEL] is not defined."},
                    true},
        FontLigCase{"absentKern", "LABEL a; KRN q; STOP", "a", -1,
                    {"*** Error : Character C q from the record 2",
                     k15 + "of the LIGTABLE [KRN] is not defined."},
                    true},
        // A kern to the font's boundary code needs no character.
        FontLigCase{"boundaryKern", "LABEL a; KRN #200; LIG #200 a; STOP", "a", 200, {}, false},
        FontLigCase{"boundaryOnlyWhenGiven", "LABEL a; KRN #255; STOP", "a", -1,
                    {"*** Error : Character O 377 from the record 2",
                     k15 + "of the LIGTABLE [KRN] is not defined."},
                    true},
        // 2048.0 points is the limit: 20480 units at 1000 per 10 pt.
        FontLigCase{"kernAtLimit", "LABEL a; KRN a -204800; STOP", "a", -1, {}, false},
        FontLigCase{"kernTooBig", "LABEL a; KRN a -204801; STOP", "a", -1,
                    {"*** Error : Normalized KRN size (record 2",
                     k15 + "of the LIGTABLE) is greater than 2048.0"},
                    true},
        // The boundary exception is for the right character only.
        FontLigCase{"ligBothAbsent", "LABEL a; /LIG/> x #200; STOP", "a", 200,
                    {"*** Error : 1st character C x from the record 2",
                     k15 + "of the LIGTABLE [LIG] is not defined.",
                     "*** Error : 2nd character O 310 from the record 2",
                     k15 + "of the LIGTABLE [LIG] is not defined."},
                    true},
        FontLigCase{"stopAndSkipPlacement",
                    "LABEL a; STOP; LABEL b; KRN a; STOP; SKIP 1; LABEL BC; SKIP 0; KRN a; STOP",
                    "ab", -1,
                    {"*** Error : STOP follows SKIP or STOP or LABEL instruction",
                     k15 + "(record 2 from LIGTABLE)",
                     "*** Error : SKIP follows SKIP or STOP or LABEL instruction",
                     k15 + "(record 6 from LIGTABLE)",
                     "*** Error : SKIP follows SKIP or STOP or LABEL instruction",
                     k15 + "(record 8 from LIGTABLE)"},
                    true}),
    [](const ::testing::TestParamInfo<FontLigCase>& info) { return info.param.name; });

// ------------------------------------------------------------ TraceLabels

struct TraceCase {
  const char* name;
  const char* before;
  const char* after;
};

class TraceLabelsTable : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceLabelsTable, SettlesStopsSkipsAndLabels) {
  testing::TestContext t;
  LigList list = BuildLigList(t.ctx.model.ligPool, GetParam().before, LigState::Active);
  TraceLabels(t.ctx.report, t.ctx.model.settings, t.ctx.model.ligPool, list);
  EXPECT_EQ(DescribeLigList(list), GetParam().after);
  EXPECT_TRUE(TailIsLast(list));
  EXPECT_TRUE(t.ConsoleLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceLabelsTable,
    ::testing::Values(
        TraceCase{"plain", "LABEL c; KRN x; STOP @I", "LABEL c @A; KRN x @A; STOP @A"},
        // Every instruction before the first SKIP is dead: the label moves
        // in front of the first live one, and the SKIP is dropped.
        TraceCase{"labelMove", "LABEL c; KRN x @D; SKIP 1; KRN y; KRN z; STOP",
                  "LABEL c @R; KRN x @D; SKIP 1 @I; KRN y @A; LABEL c @A; KRN z @A; STOP @A"},
        // Nothing alive after the jump: the SKIP becomes the STOP.
        TraceCase{"skipToStop", "LABEL c; KRN x; SKIP 1; KRN y; KRN z @D; STOP",
                  "LABEL c @A; KRN x @A; STOP @A; KRN y @A; KRN z @D; STOP @I"},
        // The jump passes something alive and lands on something alive.
        TraceCase{"liveSkip", "LABEL c; KRN x; SKIP 1; KRN y; KRN z; STOP @I",
                  "LABEL c @A; KRN x @A; SKIP 1 @A; KRN y @A; KRN z @A; STOP @A"},
        // The jump passes only dead records: it is not needed.
        TraceCase{"deadRange", "LABEL c; KRN x; SKIP 1; KRN y @D; KRN z; STOP",
                  "LABEL c @A; KRN x @A; SKIP 1 @I; KRN y @D; KRN z @A; STOP @A"},
        // Nothing alive at all: the program is empty.
        TraceCase{"emptyProgram", "LABEL c; KRN x @D; STOP", "LABEL c @I; KRN x @D; STOP @I"},
        // Unreached STOP and SKIP records are idle; inactive labels are not
        // followed.
        TraceCase{"unreached", "LABEL c @I; KRN x; SKIP 1; KRN y; STOP; LABEL d @D; KRN z; STOP",
                  "LABEL c @I; KRN x @A; SKIP 1 @I; KRN y @A; STOP @I; LABEL d @D; KRN z @A; STOP @I"},
        // The chain of a skip through a dead stretch to a second skip: the
        // first SKIP is made active when the second range ends alive.
        TraceCase{"skipChain",
                  "LABEL c; KRN x; SKIP 1; KRN y @D; KRN v @D; SKIP 1; KRN w; KRN z; STOP",
                  "LABEL c @A; KRN x @A; SKIP 1 @A; KRN y @D; KRN v @D; SKIP 1 @I; KRN w @A; "
                  "KRN z @A; STOP @A"},
        // Inserted copies in a skipped stretch stay skipped (stretching).
        TraceCase{"addedInRange", "LABEL c; KRN x; SKIP 0 @+; LABEL e; KRN p @+; KRN q @+; KRN y; STOP",
                  "LABEL c @A; KRN x @A; SKIP 0 @A; LABEL e @A; KRN p @+; KRN q @+; KRN y @A; "
                  "STOP @A"},
        // Two labels sharing a program behind a SKIP D 0 inserted after the
        // first: the first label moves past the inserted records.
        TraceCase{"sharedLabelAfterInsert", "LABEL a; SKIP 0 @+; LABEL c; KRN p @+; KRN y; STOP",
                  "LABEL a @R; SKIP 0 @I; LABEL c @A; KRN p @+; LABEL a @A; KRN y @A; STOP @A"}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

TEST_F(LigProgramTest, TraceLabelsDeletesAnUnfinishedProgram) {
  LigList list = Build("LABEL c; KRN x; SKIP 1; KRN y; STOP", LigState::Active);
  TraceLabels(t.ctx.report, t.ctx.model.settings, t.ctx.model.ligPool, list);
  EXPECT_EQ(Console(), (Lines{"*** Error : LIGTABLE for character C c is unfinished.",
                              "               Corresponding LABEL is deleted."}));
  EXPECT_TRUE(ErrorFlag());
  EXPECT_EQ(DescribeLigList(list), "LABEL c @D; KRN x @A; SKIP 1 @I; KRN y @A; STOP @I");
}

TEST_F(LigProgramTest, AMovedUnfinishedProgramIsReportedTwice) {
  LigList list = Build("LABEL c; KRN x @D; SKIP 1; KRN y; KRN z", LigState::Active);
  TraceLabels(t.ctx.report, t.ctx.model.settings, t.ctx.model.ligPool, list);
  EXPECT_EQ(Console(), (Lines{"*** Error : LIGTABLE for character C c is unfinished.",
                              "               Corresponding LABEL is deleted.",
                              "*** Error : LIGTABLE for character C c is unfinished.",
                              "               Corresponding LABEL is deleted."}));
  EXPECT_EQ(DescribeLigList(list),
            "LABEL c @R; KRN x @D; SKIP 1 @I; KRN y @A; LABEL c @D; KRN z @A");
}

// ------------------------------------------------------------ RecountSkips

struct RecountCase {
  const char* name;
  const char* before;
  const char* after;
  Lines lines;
};

class RecountSkipsTable : public ::testing::TestWithParam<RecountCase> {};

TEST_P(RecountSkipsTable, CountsTheActiveInstructionsOfEachJump) {
  testing::TestContext t;
  LigList list = BuildLigList(t.ctx.model.ligPool, GetParam().before, LigState::Active);
  RecountSkips(t.ctx.report, t.ctx.model.ligPool, list);
  EXPECT_EQ(DescribeLigList(list), GetParam().after);
  EXPECT_EQ(t.ConsoleLines(), GetParam().lines);
  EXPECT_EQ(t.ctx.state.errorFlag, !GetParam().lines.empty());
  EXPECT_TRUE(TailIsLast(list));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecountSkipsTable,
    ::testing::Values(
        RecountCase{"unchanged", "LABEL c; KRN x; SKIP 1; KRN y; KRN z; STOP",
                    "LABEL c @A; KRN x @A; SKIP 1 @A; KRN y @A; KRN z @A; STOP @A", {}},
        // Copies inserted behind a skipped instruction: the SKIP stays for the
        // listing and its recounted copy follows it.
        RecountCase{"copyInRange", "LABEL c; KRN x; SKIP 1; KRN y; KRN Y @+; KRN z; STOP",
                    "LABEL c @A; KRN x @A; SKIP 1 @R; SKIP 2 @+; KRN y @A; KRN Y @+; KRN z @A; "
                    "STOP @A",
                    {}},
        // Dead instructions use up places but are not counted; a chain of
        // skips through them is followed to its end.
        RecountCase{"chain",
                    "LABEL c; KRN x; SKIP 1; KRN y @D; KRN v @D; SKIP 2 @I; KRN w; KRN u @I; KRN z; "
                    "STOP",
                    "LABEL c @A; KRN x @A; SKIP 1 @A; KRN y @D; KRN v @D; SKIP 2 @I; KRN w @A; "
                    "KRN u @I; KRN z @A; STOP @A",
                    {}},
        RecountCase{"chainChangesCount",
                    "LABEL c; KRN x; SKIP 1; KRN y @D; KRN v @D; SKIP 1 @I; KRN w; KRN W @+; "
                    "KRN z; STOP",
                    "LABEL c @A; KRN x @A; SKIP 1 @R; SKIP 2 @+; KRN y @D; KRN v @D; SKIP 1 @I; "
                    "KRN w @A; KRN W @+; KRN z @A; STOP @A",
                    {}},
        // A jump over dead records only, inside which a second SKIP lies.
        RecountCase{"deadRangeGivesZero",
                    "LABEL c; KRN x; SKIP 1; KRN y @D; SKIP 3 @I; KRN w @D; KRN z; STOP",
                    "LABEL c @A; KRN x @A; SKIP 1 @R; SKIP 0 @+; KRN y @D; SKIP 3 @I; KRN w @D; "
                    "KRN z @A; STOP @A",
                    {"*** Error : SKIP D 0 is included in LIGTABLE"}},
        // SKIP D 0 skips nothing; it becomes Added and is reported.
        RecountCase{"skipZero", "LABEL c; KRN x; SKIP 0; KRN y; STOP",
                    "LABEL c @A; KRN x @A; SKIP 0 @+; KRN y @A; STOP @A",
                    {"*** Error : SKIP D 0 is included in LIGTABLE"}},
        // ... unless Added records follow it: they are inside its range.
        RecountCase{"skipZeroOverAdded",
                    "LABEL c; KRN x; SKIP 0 @+; LABEL e; KRN p @+; KRN q @+; KRN y; STOP",
                    "LABEL c @A; KRN x @A; SKIP 2 @+; LABEL e @A; KRN p @+; KRN q @+; KRN y @A; "
                    "STOP @A",
                    {}},
        RecountCase{"skipZeroActiveOverAdded", "LABEL c; KRN x; SKIP 0; KRN p @+; KRN y; STOP",
                    "LABEL c @A; KRN x @A; SKIP 1 @+; KRN p @+; KRN y @A; STOP @A", {}},
        // The jump lands on nothing alive before a STOP.
        RecountCase{"intoStop", "LABEL c; KRN x; SKIP 1; KRN y; KRN z @D; STOP",
                    "LABEL c @A; KRN x @A; STOP @A; KRN y @A; KRN z @D; STOP @A",
                    {"*** Error : SKIP --> STOP (so, SKIP is changed to STOP"}},
        RecountCase{"offTheEnd", "LABEL c; KRN x; SKIP 1; KRN y",
                    "LABEL c @A; KRN x @A; STOP @A; KRN y @A",
                    {"*** Error : SKIP exits outside LIGTABLE",
                     "              SKIP is changed to STOP"}},
        // The last record: its changed copy becomes the tail.
        RecountCase{"lastRecord", "LABEL c; KRN x; SKIP 2",
                    "LABEL c @A; KRN x @A; SKIP 2 @R; STOP @+",
                    {"*** Error : SKIP exits outside LIGTABLE",
                     "              SKIP is changed to STOP"}},
        // A SKIP must follow an instruction or a label.
        RecountCase{"misplaced",
                    "SKIP 1; LABEL c; KRN x; STOP; SKIP 1; KRN y; SKIP 1; SKIP 1; KRN z; KRN w; STOP",
                    "SKIP 1 @I; LABEL c @A; KRN x @A; STOP @A; SKIP 1 @I; KRN y @A; SKIP 1 @A; "
                    "SKIP 1 @I; KRN z @A; KRN w @A; STOP @A",
                    {}},
        RecountCase{"inactiveUntouched", "LABEL c; KRN x; SKIP 5 @I; KRN y; STOP",
                    "LABEL c @A; KRN x @A; SKIP 5 @I; KRN y @A; STOP @A", {}}),
    [](const ::testing::TestParamInfo<RecountCase>& info) { return info.param.name; });

TEST_F(LigProgramTest, ACountBeyondAByteBecomesAStop) {
  // 1 + 300 copies inside one jump: the count can neither wrap round to 45
  // nor be held at 255, which would jump elsewhere.
  std::string text = "LABEL c; KRN x; SKIP 1; KRN y";
  for (int i = 0; i < 300; ++i) text += "; KRN y @+";
  LigList list = Build(text + "; KRN z; STOP", LigState::Active);
  RecountSkips(t.ctx.report, t.ctx.model.ligPool, list);
  const LigRecord* copy = list.head->next->next->next;
  EXPECT_EQ(copy->kind, TLig::Stop);
  EXPECT_EQ(copy->state, LigState::Added);
  EXPECT_EQ(Console(), (Lines{"*** Error : SKIP passes over 301 instructions, more than a SKIP can count",
                              "              SKIP is changed to STOP"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

// ------------------------------------------------------------- PurgeLigList

TEST_F(LigProgramTest, PurgeKeepsExactlyTheActiveRecords) {
  LigList list = Build("LABEL a @I; LABEL b @A; KRN x @B; KRN y @+; LIG z q @R; KRN w @D; STOP @A; "
                       "SKIP 1 @I");
  PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, list, false);
  EXPECT_EQ(DescribeLigList(list), "LABEL b @A; KRN x @A; KRN y @A; STOP @A");
  EXPECT_TRUE(TailIsLast(list));
  EXPECT_FALSE(t.ctx.model.settings.boundaryCharUsed);

  LigList dead = Build("LABEL a @I; KRN x @D");
  PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, dead, true);
  EXPECT_TRUE(dead.empty());
  EXPECT_EQ(dead.tail, nullptr);
}

TEST_F(LigProgramTest, MarkActiveChangesOnlyTheStatesAndKeepsEveryRecord) {
  LigList list = Build("LABEL a @I; LABEL b @A; KRN x @B; KRN y @+; LIG z q @R; KRN w @D; STOP @A");
  MarkActive(list);
  EXPECT_EQ(DescribeLigList(list),
            "LABEL a @I; LABEL b @A; KRN x @A; KRN y @A; LIG z q @R; KRN w @D; STOP @A");
}

TEST_F(LigProgramTest, PurgeNotesTheBoundaryOnlyWhenAsked) {
  t.ctx.model.settings.boundaryChar = 200;
  // A label of code 200 and a dropped kern to it do not count.
  LigList list = Build("LABEL #200 @A; KRN #200 @D; KRN #199 @A; STOP @A");
  PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, list, true);
  EXPECT_FALSE(t.ctx.model.settings.boundaryCharUsed);

  struct Case { const char* list; bool note; bool used; };
  for (const Case& c : {Case{"LABEL a; KRN #200; STOP", false, false},
                        Case{"LABEL a; KRN #200; STOP", true, true},
                        Case{"LABEL a; LIG #200 b; STOP", true, true},
                        Case{"LABEL a; LIG b #200; STOP", true, false}}) {
    testing::TestContext u;
    u.ctx.model.settings.boundaryChar = 200;
    LigList l = BuildLigList(u.ctx.model.ligPool, c.list, LigState::Active);
    PurgeLigList(u.ctx.model.settings, u.ctx.model.ligPool, l, c.note);
    EXPECT_EQ(u.ctx.model.settings.boundaryCharUsed, c.used) << c.list << " note " << c.note;
  }
}

// ------------------------------------------------------------- large lists

// A list of near 60,000 records: 240 programs of 60 jumps each, every jump
// over an instruction and its inserted copy. Every operation stays one pass
// with a short forward walk per LABEL or SKIP.
TEST_F(LigProgramTest, LargeListsAreHandledInOnePass) {
  LigList list;
  LigPool& pool = t.ctx.model.ligPool;
  auto add = [&](TLig kind, uint8_t c, LigState s) {
    LigRecord* r = pool.New();
    r->kind = kind;
    r->char1 = c;
    r->state = s;
    list.PushBack(r);
  };
  for (int p = 0; p < 240; ++p) {
    add(TLig::Label, static_cast<uint8_t>(p), LigState::Idle);
    for (int j = 0; j < 60; ++j) {
      add(TLig::Krn, 'a', LigState::Idle);
      add(TLig::Skip, 1, LigState::Idle);
      add(TLig::Krn, 'b', LigState::Idle);
      add(TLig::Krn, 'c', LigState::Idle);
    }
    add(TLig::Krn, 'a', LigState::Idle);
    add(TLig::Stop, 0, LigState::Idle);
  }
  ASSERT_EQ(list.size(), 58320u);
  CheckLigPrograms(t.ctx.report, t.ctx.model.settings, list, labels);
  EXPECT_TRUE(Console().empty());
  // As the engine leaves it: everything active, c an inserted copy of b.
  for (LigRecord* r = list.head; r; r = r->next)
    r->state = r->kind == TLig::Krn && r->char1 == 'c' ? LigState::Added : LigState::Active;
  TraceLabels(t.ctx.report, t.ctx.model.settings, t.ctx.model.ligPool, list);
  RecountSkips(t.ctx.report, t.ctx.model.ligPool, list);
  PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, list, true);
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(list.size(), 58320u);
  std::size_t skips = 0;
  for (const LigRecord* r = list.head; r; r = r->next)
    if (r->kind == TLig::Skip) {
      ++skips;
      EXPECT_EQ(r->char1, 2);
    }
  EXPECT_EQ(skips, 240u * 60u);
}

}  // namespace
}  // namespace glymix
