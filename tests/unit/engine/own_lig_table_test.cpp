// The MAP TABLE's own LIGTABLE: its check against the codes in use and
// its merge into the joined LIGTABLE.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lig_program.h"
#include "engine/own_lig_table.h"
#include "model/lig_program_check.h"
#include "model/skip_walk.h"
#include "unit/virtual_char_fixture.h"

namespace glymix {
namespace {

using testing::BuildLigList;
using testing::DescribeLigList;
using testing::TailIsLast;
using Lines = std::vector<std::string>;
// Messages are compared line by line with their exact indentation; these are the 12 and 15 blanks
// that open the continuation lines.
const std::string k12 = "            ";
const std::string k15 = "               ";

class OwnLigtableTest : public testing::VirtualCharFixture {};

// --------------------------------------------------- CheckOwnLigtable

TEST_F(OwnLigtableTest, TheCheckingFormActivatesAndDeletesAbsentReferences) {
  MapAll("abcx");
  RunSettings& s = M().settings;
  s.boundaryChar = 255;  // not in use
  // The record numbers in the messages pass over a record that is deleted beforehand: LABEL a @D
  // is not counted, so KRN #255, the sixth record of this text, is reported as record 5.
  s.ownLigTable = Build("LABEL q; KRN a; STOP; LABEL a @D; LABEL b; KRN #255; LIG a q; "
                          "LIG q a; LIG #255 x; KRN c; STOP; LABEL BC; KRN a; STOP");
  CheckOwnLigtable(t.ctx.report, t.ctx.model, true);
  EXPECT_EQ(Console(),
            (Lines{"*** Error : LIGTABLE [input] contains the record LABEL",
                   k15 + "with the absent character C q", k12 + "LIGTABLE record 1 is ignored.",
                   "*** Error : LIGTABLE [input] contains the record KRN",
                   k15 + "with the absent character O 377", k12 + "LIGTABLE record 5 is ignored.",
                   "*** Error : LIGTABLE [input] contains the record LIG(Insert Char)",
                   k15 + "with the absent character C q", k12 + "LIGTABLE record 6 is ignored.",
                   "*** Error : LIGTABLE [input] contains the record LIG(Next Char)",
                   k15 + "with the absent character C q", k12 + "LIGTABLE record 7 is ignored.",
                   "*** Error : LIGTABLE [input] contains the record LIG(Next Char)",
                   k15 + "with the absent character O 377", k12 + "LIGTABLE record 8 is ignored."}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
  // Records are deleted one by one, not program by program: LABEL q goes, while the KRN a and STOP
  // behind it are activated. A LIG goes when either of its two characters is absent.
  EXPECT_EQ(DescribeLigList(s.ownLigTable),
            "LABEL q @D; KRN a @A; STOP @A; LABEL a @D; LABEL b @A; KRN #255 @D; LIG a q @D; "
            "LIG q a @D; LIG #255 x @D; KRN c @A; STOP @A; LABEL BC @A; KRN a @A; STOP @A");
  // Both records that name code 255 were deleted, so the boundary character does not count as
  // used. The index stays empty because filling it is left to the form called with false.
  EXPECT_FALSE(s.boundaryCharUsed);
  for (LigRecord* r : M().charIndex) EXPECT_EQ(r, nullptr);
}

TEST_F(OwnLigtableTest, TheIndexingFormFillsCharIndexAndNotesTheBoundary) {
  MapAll("abx");
  RunSettings& s = M().settings;
  s.boundaryChar = 200;
  // The list is built Active because no checking form has run on it, and the index takes active
  // labels. Code 200 is not mapped, but this form lets it pass without a message.
  s.ownLigTable = Build("LABEL a; KRN #200; LIG #200 x; STOP; LABEL b; LABEL a; KRN b; STOP; "
                          "LABEL BC; KRN a; STOP; LABEL x @I; STOP",
                          LigState::Active);
  CheckOwnLigtable(t.ctx.report, t.ctx.model, false);
  EXPECT_TRUE(Console().empty());
  EXPECT_TRUE(s.boundaryCharUsed);
  LigRecord* first = s.ownLigTable.head;
  EXPECT_EQ(M().charIndex['a'], first) << "the first LABEL a";
  EXPECT_EQ(M().charIndex['b']->kind, TLig::Label);
  // Slot 256, one past the last character code, belongs to the program of LABEL BC.
  EXPECT_EQ(M().charIndex[256]->kind, TLig::LabelBoundary);
  EXPECT_EQ(M().charIndex['x'], nullptr) << "an inactive label is not indexed";
  // The LIG whose next character is the boundary character turns Bound; the KRN to the same
  // character stays Active.
  EXPECT_EQ(first->next->next->state, LigState::Bound);
  EXPECT_EQ(first->next->state, LigState::Active);
}

// ---------------------------------------------------------- ExtractOwnProgram

TEST_F(OwnLigtableTest, ExtractProgramCopiesTheExecutedActiveInstructions) {
  MapAll("abcd");
  RunSettings& s = M().settings;
  s.ownLigTable = Build("LABEL a; KRN b 1; SKIP 1; KRN c 2; LIG d b @D; KRN d 3; STOP",
                          LigState::Active);
  M().charIndex['a'] = s.ownLigTable.head;
  // The walk takes KRN b, SKIP 1 passes KRN c, the deleted LIG is left out, KRN d is taken and
  // STOP ends it. The copies carry no STOP, so the merge can put them in front of instructions
  // that go on.
  LigList program = ExtractOwnProgram(t.ctx.report, t.ctx.model, 'a');
  EXPECT_EQ(DescribeLigList(program), "KRN b 1 @+; KRN d 3 @+");
  EXPECT_TRUE(TailIsLast(program));
  // Taking a program turns its label Idle, while the instructions are handed out as copies.
  EXPECT_EQ(s.ownLigTable.head->state, LigState::Idle);
  EXPECT_EQ(program.tail->next, nullptr);
  EXPECT_TRUE(Console().empty());
  // Taken once, the program is not there any more.
  EXPECT_TRUE(ExtractOwnProgram(t.ctx.report, t.ctx.model, 'a').empty());
}

TEST_F(OwnLigtableTest, ExtractProgramReportsWhatItCannotTake) {
  RunSettings& s = M().settings;
  s.ownLigTable = Build("LABEL a; KRN b; LABEL BC; KRN c", LigState::Active);
  LigRecord* labelA = s.ownLigTable.head;
  LigRecord* labelBC = labelA->next->next;
  // Codes outside 0 to 256, and a code whose entry is null, give an empty list without a message:
  // the console below shows nothing for these three calls.
  EXPECT_TRUE(ExtractOwnProgram(t.ctx.report, t.ctx.model, -1).empty());
  EXPECT_TRUE(ExtractOwnProgram(t.ctx.report, t.ctx.model, 257).empty());
  EXPECT_TRUE(ExtractOwnProgram(t.ctx.report, t.ctx.model, 'b').empty());
  // Both entries now point to LABEL a, which is neither a label of b nor a boundary label. The
  // record is checked against the code before anything is taken, so labelA stays Active.
  M().charIndex['b'] = labelA;
  M().charIndex[256] = labelA;
  EXPECT_TRUE(ExtractOwnProgram(t.ctx.report, t.ctx.model, 'b').empty());
  EXPECT_TRUE(ExtractOwnProgram(t.ctx.report, t.ctx.model, 256).empty());
  EXPECT_EQ(labelA->state, LigState::Active);
  M().charIndex[256] = labelBC;
  // A missing STOP is reported, but the instructions found up to the end of the list are still
  // returned.
  EXPECT_EQ(DescribeLigList(ExtractOwnProgram(t.ctx.report, t.ctx.model, 256)), "KRN c @+");
  EXPECT_EQ(Console(),
            (Lines{"*** Internal Error : CharIndex references to illegal record (LABEL ?)",
                   "*** Internal Error : CharIndex references to illegal record (LABEL BCHAR ?)",
                   "*** Error : LIG Program [input] for character O 000 has no STOP"}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

// --------------------------------------------------- MergeOwnLigtable

// The programs of a list as "label: instructions | ...", by the skip rule,
// for the list as the VPL gets it (after the purge).
std::string Programs(const LigList& list) {
  std::string out;
  for (LigRecord* r = list.head; r; r = r->next) {
    if (!IsLabel(r->kind)) continue;
    if (!out.empty()) out += " | ";
    out += (r->kind == TLig::LabelBoundary ? std::string("BC") : testing::CharToken(r->char1)) + ":";
    // Each label gets a walk of its own, so shared instructions appear under every label that
    // reaches them: LABEL x; KRN p; LABEL c; KRN y; STOP gives "x: p y | c: y".
    SkipWalk walk(r, false);
    WalkStep step;
    while ((step = walk.Next()) != WalkStep::Stop && step != WalkStep::End)
      if (step == WalkStep::Execute) out += " " + testing::CharToken(walk.Record()->char1);
    if (step == WalkStep::End) out += " (no STOP)";
  }
  return out;
}

class MergeTest : public OwnLigtableTest {
 protected:
  // All letters of the merge tests are mapped; otherwise the checking form would delete the
  // records that name them.
  void SetUp() override { MapAll("abcdepqrsxyz"); }
  // The order matters: the first check deletes the label of a program without STOP, the second
  // activates the own records and deletes those with absent characters, and the merge works on
  // what is active then. The joined list is built Active because the two checks handle the own
  // list only.
  void Merge(const std::string& joined, const std::string& own) {
    M().joinedLigList = Build(joined, LigState::Active);
    M().settings.ownLigTable = Build(own);
    LabelSet labels{};
    CheckLigPrograms(t.ctx.report, t.ctx.model.settings, M().settings.ownLigTable, labels);
    CheckOwnLigtable(t.ctx.report, t.ctx.model, true);
    MergeOwnLigtable(t.ctx.report, t.ctx.model);
  }
  void Purge() {
    // The purge drops the records marked @I, @D and @R and leaves the inserted ones as ordinary
    // active records, so an expectation on states or replaced SKIPs has to come before it.
    PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, M().joinedLigList, true);
    PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, M().joinedBoundaryList, true);
    PurgeLigList(t.ctx.model.settings, t.ctx.model.ligPool, M().settings.ownLigTable, true);
  }
};

TEST_F(MergeTest, AnOwnProgramGoesToTheHeadWithASkipOverIt) {
  // The program of x flows into the label of c.
  Merge("LABEL x; KRN p; LABEL c; KRN y; STOP", "LABEL c; KRN q 1; KRN r 2; STOP");
  // Without the new SKIP, x would run from p into q and r, which belong to c alone. SKIP 2 passes
  // exactly these two, since a label does not count as an instruction. The own STOP is not copied:
  // c goes on with y.
  EXPECT_EQ(DescribeLigList(M().joinedLigList),
            "LABEL x @A; KRN p @A; SKIP 2 @+; LABEL c @A; KRN q 1 @+; KRN r 2 @+; KRN y @A; "
            "STOP @A");
  EXPECT_TRUE(TailIsLast(M().joinedLigList));
  EXPECT_EQ(DescribeLigList(M().settings.ownLigTable),
            "LABEL c @I; KRN q 1 @I; KRN r 2 @I; STOP @I");
  EXPECT_EQ(M().charIndex['c'], nullptr);
  EXPECT_TRUE(Console().empty());
  Purge();
  EXPECT_EQ(Programs(M().joinedLigList), "x: p y | c: q r y");
  EXPECT_TRUE(M().settings.ownLigTable.empty());
}

TEST_F(MergeTest, NoSkipBehindAStopAndAJumpIntoTheLabelIsRecounted) {
  // a ends with STOP in front of c; b's SKIP passes the label of d.
  Merge("LABEL a; KRN p; STOP; LABEL c; KRN y; STOP; LABEL b; KRN x; SKIP 1; LABEL d; KRN z; "
        "KRN s; STOP",
        "LABEL c; KRN q; STOP; LABEL d; KRN r; STOP");
  // SKIP 1 of b passed z and landed on s. With r inserted behind LABEL d it has to pass r and z,
  // so a SKIP 2 takes its place and the old record stays as @R until the purge. The program of a
  // ends in front of c, so nothing is needed there.
  EXPECT_EQ(DescribeLigList(M().joinedLigList),
            "LABEL a @A; KRN p @A; STOP @A; LABEL c @A; KRN q @+; KRN y @A; STOP @A; LABEL b @A; "
            "KRN x @A; SKIP 1 @R; SKIP 2 @+; LABEL d @A; KRN r @+; KRN z @A; KRN s @A; STOP @A");
  Purge();
  EXPECT_EQ(Programs(M().joinedLigList), "a: p | c: q y | b: x s | d: r z s");
  EXPECT_TRUE(Console().empty());
}

TEST_F(MergeTest, InsertedRecordsStaySkippedAcrossAStop) {
  // x jumps over z and the STOP into the program of c.
  Merge("LABEL x; KRN p; SKIP 1; KRN z; STOP; LABEL c; KRN y; STOP",
        "LABEL c; KRN q; KRN r; STOP");
  Purge();
  // A STOP in front of the label does not prove that no program enters from above. SKIP 1 passed z
  // alone, as the STOP does not count; reaching y now means passing z, q and r.
  EXPECT_EQ(Programs(M().joinedLigList), "x: p y | c: q r y");
}

TEST_F(MergeTest, ALabelSharingTheProgramMovesPastTheInsertedRecords) {
  Merge("LABEL a; LABEL c; KRN y; STOP", "LABEL c; KRN q; STOP");
  Purge();
  // Left in front of q, LABEL a would gain an instruction that was given for c only.
  EXPECT_EQ(DescribeLigList(M().joinedLigList), "LABEL c @A; KRN q @A; LABEL a @A; KRN y @A; STOP @A");
  EXPECT_EQ(Programs(M().joinedLigList), "c: q y | a: y");
}

TEST_F(MergeTest, ProgramsWithoutJoinedProgramStayInTheOwnLigtable) {
  M().settings.boundaryChar = 'z';
  // The joined boundary program is a list of bare instructions without a label. It is set before
  // Merge(), which does not replace it.
  M().joinedBoundaryList = Build("KRN a 1", LigState::Active);
  Merge("LABEL a; KRN p; STOP",
        "LABEL BC; KRN b 2; STOP; LABEL d; LABEL a; KRN q; STOP; LABEL e; KRN z; SKIP 1; KRN x; "
        "KRN y; STOP");
  EXPECT_EQ(DescribeLigList(M().joinedBoundaryList), "KRN b 2 @+; KRN a 1 @A");
  // KRN q stays active although a has taken its copy, because d still runs through it. In e, SKIP
  // 1 and the KRN x it passes turn idle together; dropping only one of them would change what e
  // executes.
  EXPECT_EQ(DescribeLigList(M().settings.ownLigTable),
            "LABEL BC @I; KRN b 2 @I; STOP @I; LABEL d @A; LABEL a @I; KRN q @A; STOP @A; "
            "LABEL e @A; KRN z @A; SKIP 1 @I; KRN x @I; KRN y @A; STOP @A");
  // The checking form does not fill charIndex, so this entry was set by the merge itself.
  EXPECT_EQ(M().charIndex['d'], M().settings.ownLigTable.head->next->next->next)
      << "an entry without a joined program stays set";
  EXPECT_TRUE(M().settings.boundaryCharUsed);
  Purge();
  EXPECT_EQ(Programs(M().joinedLigList), "a: q p");
  EXPECT_EQ(Programs(M().settings.ownLigTable), "d: q | e: z y");
}

TEST_F(MergeTest, AnUnfinishedOwnProgramLosesItsLabel) {
  // SKIP 1 passes KRN r together with its STOP, so the program of d runs off the end of the list.
  Merge("LABEL a; KRN p; STOP", "LABEL d; KRN q; SKIP 1; KRN r; STOP");
  EXPECT_EQ(Console(), (Lines{"*** Error : LIG Program for character C d has no STOP",
                              "              (record 1 of the LIGTABLE)"}));
  // The reading check already deleted the label; nothing of it survives.
  Purge();
  EXPECT_TRUE(M().settings.ownLigTable.empty());
}

TEST_F(MergeTest, AnUnfinishedProgramFoundByTheMergeIsReported) {
  M().joinedLigList = Build("LABEL a; KRN p; STOP", LigState::Active);
  // Neither check runs here, so the list must be built Active, and the merge has to notice by
  // itself that the SKIP jumps past the last STOP.
  M().settings.ownLigTable = Build("LABEL d; KRN q; SKIP 1; KRN r; STOP", LigState::Active);
  MergeOwnLigtable(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Console(), (Lines{"*** Error : LIGTABLE for character C d is unfinished.",
                              k15 + "Corresponding LABEL is deleted."}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
  EXPECT_EQ(M().settings.ownLigTable.head->state, LigState::Deleted);
}

TEST_F(MergeTest, AnOwnBoundaryKernSurvivesOnlyWhenItsCodeIsInUse) {
  // Code 255 is not in use: the checking form deletes the kern to it.
  M().settings.boundaryChar = 255;
  Merge("LABEL a; KRN p; STOP", "LABEL d; KRN #255 1; KRN a 2; STOP");
  EXPECT_EQ(Console(), (Lines{"*** Error : LIGTABLE [input] contains the record KRN",
                              k15 + "with the absent character O 377",
                              k12 + "LIGTABLE record 2 is ignored."}));
  Purge();
  EXPECT_EQ(DescribeLigList(M().settings.ownLigTable), "LABEL d @A; KRN a 2 @A; STOP @A");
  EXPECT_FALSE(M().settings.boundaryCharUsed);

  // With the code in use the kern stays and the boundary is noted.
  testing::TestContext u;
  u.ctx.model.chars[255].glyph = GlyphSource::Mapped;
  u.ctx.model.chars['d'].glyph = GlyphSource::Mapped;
  // The records come from the pool of u, the model that holds the list. boundaryChar is not set
  // here, so this case depends on the value a fresh context gives it.
  u.ctx.model.settings.ownLigTable =
      BuildLigList(u.ctx.model.ligPool, "LABEL d; KRN #255 1; STOP");
  CheckOwnLigtable(u.ctx.report, u.ctx.model, true);
  MergeOwnLigtable(u.ctx.report, u.ctx.model);
  EXPECT_TRUE(u.ctx.model.settings.boundaryCharUsed);
  EXPECT_EQ(DescribeLigList(u.ctx.model.settings.ownLigTable), "LABEL d @A; KRN #255 1 @A; STOP @A");
}

}  // namespace
}  // namespace glymix
