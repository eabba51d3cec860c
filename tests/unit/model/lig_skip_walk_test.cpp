// The walk that follows one program by the skip rule.

#include <gtest/gtest.h>

#include <string>

#include "model/skip_walk.h"
#include "unit/lig_builder.h"

namespace glymix {
namespace {

using testing::BuildLigList;
using testing::DescribeRecord;

const char* StepName(WalkStep s) {
  switch (s) {
    case WalkStep::Label: return "label";
    case WalkStep::Execute: return "exec";
    case WalkStep::Passed: return "pass";
    case WalkStep::Skip: return "skip";
    case WalkStep::Stop: return "stop";
    case WalkStep::End: return "end";
  }
  return "?";
}

// The steps of the walk behind the list's first record, as
// "exec KRN a @I | pass ... | stop".
std::string Trace(LigList& list, bool stretch) {
  SkipWalk walk(list.head, stretch);
  std::string out;
  for (;;) {
    WalkStep step = walk.Next();
    if (!out.empty()) out += " | ";
    out += StepName(step);
    if (step == WalkStep::End) break;
    out += " " + DescribeRecord(*walk.Record());
    if (walk.EndsRange()) out += " <";
    if (step == WalkStep::Stop) break;
  }
  return out;
}

struct WalkCase {
  const char* list;
  bool stretch;
  const char* steps;
};

class SkipWalkTable : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SkipWalkTable, FollowsTheProgram) {
  LigPool pool;
  LigList list = BuildLigList(pool, GetParam().list);
  EXPECT_EQ(Trace(list, GetParam().stretch), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipWalkTable,
    ::testing::Values(
        // Labels are passed, instructions executed, STOP ends.
        WalkCase{"LABEL c; LABEL d; KRN a; LIG b x; STOP; KRN z", false,
                 "label LABEL d @I | exec KRN a @I | exec LIG b x @I | stop STOP @I"},
        // The skip passes KRN b and the STOP behind it; KRN d closes the range.
        WalkCase{"LABEL c; KRN a; SKIP 1; KRN b; STOP; KRN d; STOP", false,
                 "exec KRN a @I | skip SKIP 1 @I | pass KRN b @I | pass STOP @I | "
                 "exec KRN d @I < | stop STOP @I"},
        // Instructions count whatever their state; labels and skips inside a
        // range are passed without effect.
        WalkCase{"LABEL c; KRN a; SKIP 2; KRN b @D; LABEL e; SKIP 5; KRN f; KRN g; STOP", false,
                 "exec KRN a @I | skip SKIP 2 @I | pass KRN b @D | pass LABEL e @I | "
                 "pass SKIP 5 @I | pass KRN f @I | exec KRN g @I < | stop STOP @I"},
        // SKIP D 0 skips nothing.
        WalkCase{"LABEL c; KRN a; SKIP 0; KRN b; STOP", false,
                 "exec KRN a @I | skip SKIP 0 @I | exec KRN b @I < | stop STOP @I"},
        // Without a STOP the walk runs to the end of the list.
        WalkCase{"LABEL c; KRN a; SKIP 1; KRN b; STOP", false,
                 "exec KRN a @I | skip SKIP 1 @I | pass KRN b @I | pass STOP @I | end"},
        // Without stretching an Added instruction takes a place.
        WalkCase{"LABEL c; KRN a; SKIP 1; KRN b @+; KRN d; STOP", false,
                 "exec KRN a @I | skip SKIP 1 @I | pass KRN b @+ | exec KRN d @I < | stop STOP @I"},
        // With stretching it does not, also right behind the last place.
        WalkCase{"LABEL c; KRN a; SKIP 1; KRN b; KRN B @+; KRN d; STOP", true,
                 "exec KRN a @I | skip SKIP 1 @I | pass KRN b @I | pass KRN B @+ | "
                 "exec KRN d @I < | stop STOP @I"},
        // Behind a SKIP D 0, across a label: the own LIGTABLE's records of a merge.
        WalkCase{"LABEL c; KRN a; SKIP 0 @+; LABEL e; KRN x @+; KRN y @+; KRN d; STOP", true,
                 "exec KRN a @I | skip SKIP 0 @+ | pass LABEL e @I | pass KRN x @+ | "
                 "pass KRN y @+ | exec KRN d @I < | stop STOP @I"},
        // Outside a range an Added instruction is executed as any other.
        WalkCase{"LABEL c; KRN a @+; STOP", true, "exec KRN a @+ | stop STOP @I"}));

TEST(SkipWalk, StartRangeWalksFromASkip) {
  LigPool pool;
  LigList list = BuildLigList(pool, "SKIP 1; KRN a; KRN b; STOP");
  SkipWalk walk(list.head, true);
  walk.StartRange(list.head->char1);
  EXPECT_TRUE(walk.InRange());
  EXPECT_EQ(walk.Next(), WalkStep::Passed);
  EXPECT_EQ(walk.Next(), WalkStep::Execute);
  EXPECT_TRUE(walk.EndsRange());
  EXPECT_FALSE(walk.InRange());
  EXPECT_EQ(walk.Record()->char1, 'b');
  EXPECT_EQ(walk.Prev()->char1, 'a');
}

TEST(SkipWalk, WalksRecordsLinkedInBehindTheCurrentOne) {
  LigPool pool;
  LigList list = BuildLigList(pool, "LABEL c; KRN a; STOP");
  SkipWalk walk(list.head, false);
  ASSERT_EQ(walk.Next(), WalkStep::Execute);
  EXPECT_EQ(walk.Prev(), list.head);
  LigRecord* copy = pool.Copy(*walk.Record());
  copy->char1 = 'b';
  walk.Record()->next = copy;  // the copy keeps the STOP as its next
  ASSERT_EQ(walk.Next(), WalkStep::Execute);
  EXPECT_EQ(walk.Record(), copy);
  EXPECT_EQ(walk.Next(), WalkStep::Stop);
  // A finished walk stays finished.
  EXPECT_EQ(walk.Next(), WalkStep::Stop);
  EXPECT_EQ(walk.Record()->kind, TLig::Stop);
}

TEST(SkipWalk, EndLeavesTheLastRecordAsPrev) {
  LigPool pool;
  LigList list = BuildLigList(pool, "LABEL c; KRN a");
  SkipWalk walk(list.head, false);
  EXPECT_EQ(walk.Next(), WalkStep::Execute);
  EXPECT_EQ(walk.Next(), WalkStep::End);
  EXPECT_EQ(walk.Record(), nullptr);
  EXPECT_EQ(walk.Prev(), list.tail);
  EXPECT_EQ(walk.Next(), WalkStep::End);
}

}  // namespace
}  // namespace glymix

namespace glymix {
namespace {

TEST(FollowProgram, CallsBackForEveryStepAndSaysHowItEnded) {
  LigPool pool;
  LigList list = testing::BuildLigList(pool, "LABEL c; KRN a; SKIP 1; KRN b; KRN d; STOP; KRN z");
  std::string executed;
  int steps = 0;
  WalkStep end = FollowProgram(list.head, false, [&](WalkStep step, const SkipWalk& walk) {
    ++steps;
    if (step == WalkStep::Execute) executed += static_cast<char>(walk.Record()->char1);
  });
  EXPECT_EQ(end, WalkStep::Stop);
  EXPECT_EQ(executed, "ad");
  EXPECT_EQ(steps, 5);

  LigList open = testing::BuildLigList(pool, "LABEL c; KRN a");
  steps = 0;
  EXPECT_EQ(FollowProgram(open.head, false, [&](WalkStep, const SkipWalk&) { ++steps; }),
            WalkStep::End);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace glymix
