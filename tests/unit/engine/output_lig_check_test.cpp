// The last LIGTABLE checks before output: labels of characters with
// NEXTLARGER or VARCHAR, SKIPs above 127, SKIPs behind a label. A
// correction must keep every pair of the programs meaning what it meant.

#include "engine/output_lig_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/skip_walk.h"
#include "unit/lig_builder.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::BuildLigList;
using testing::DescribeLigList;
using Lines = std::vector<std::string>;

// What each (label, right character) pair does, as TeX follows the
// programs: the first instruction for the right character, by the skip
// rule; pairs without one are left out.
std::map<std::pair<int, int>, std::string> Pairs(LigList& list) {
  std::map<std::pair<int, int>, std::string> pairs;
  for (LigRecord* label = list.head; label; label = label->next) {
    if (label->kind != TLig::Label) continue;
    FollowProgram(label, false, [&](WalkStep step, const SkipWalk& walk) {
      if (step != WalkStep::Execute) return;
      const LigRecord* r = walk.Record();
      const auto key = std::make_pair(int{label->char1}, int{r->char1});
      if (!pairs.count(key)) pairs[key] = testing::DescribeRecord(*r);
    });
  }
  return pairs;
}

class OutputLigCheckTest : public ::testing::Test {
 protected:
  LigList& Main() { return t.ctx.model.joinedLigList; }
  void Build(const std::string& text) {
    Main() = BuildLigList(t.ctx.model.ligPool, text, LigState::Active);
  }
  VirtualChar& Use(uint8_t c) {
    VirtualChar& e = t.ctx.model.chars[c];
    e.glyph = GlyphSource::Mapped;
    return e;
  }
  Lines Console() const { return t.ConsoleLines(); }

  testing::TestContext t;
};

TEST_F(OutputLigCheckTest, ACharacterWithNextLargerOrVarCharLosesItsLabel) {
  Build("LABEL a; LABEL b; KRN c 1; STOP; LABEL d; KRN c 2; STOP");
  Use('a').largerKind = LargerKind::NextLarger;
  Use('d').largerKind = LargerKind::VarChar;
  Use('b');
  CheckOutputLigtable(t.ctx.report, t.ctx.model);
  EXPECT_EQ(DescribeLigList(Main()), "LABEL b @A; KRN c 1 @A; STOP @A; KRN c 2 @A; STOP @A");
  EXPECT_EQ(Console(),
            (Lines{"*** Error : Character C a has a NEXTLARGER and a LIGTABLE program;",
                   "            a TFM character has one of them only: its LIGTABLE label is "
                   "dropped.",
                   "*** Error : Character C d has a VARCHAR and a LIGTABLE program;",
                   "            a TFM character has one of them only: its LIGTABLE label is "
                   "dropped."}));
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

TEST_F(OutputLigCheckTest, AnOrdinaryFontIsLeftAlone) {
  Build("LABEL a; KRN b 1; SKIP 1; KRN c 2; LABEL b; KRN d 3; STOP");
  Use('a');
  const std::string before = DescribeLigList(Main());
  CheckOutputLigtable(t.ctx.report, t.ctx.model);
  EXPECT_EQ(DescribeLigList(Main()), before);
  EXPECT_TRUE(Console().empty());
}

// A program that skips 130 instructions to reach its tail, and another
// program inside the skipped stretch whose own SKIP jumps over the place
// where the copies go: every pair keeps its meaning and no SKIP is above
// 127 afterwards.
TEST_F(OutputLigCheckTest, ALongSkipIsReplacedByWhatItJumpsTo) {
  std::string text = "LABEL A; KRN #1 1; KRN #2 2; SKIP 130";
  for (int i = 0; i < 130; ++i) text += "; KRN #" + std::to_string(100 + (i % 100)) + " 9";
  text += "; KRN #3 3; LIG #4 #5; STOP; LABEL B; KRN #6 6; SKIP 2; KRN #7 7; KRN #8 8; KRN #9 4;"
          " STOP; LABEL C; KRN #10 1; STOP";
  Build(text);
  // A label inside the stretch that the long SKIP passes over.
  LigRecord* inside = Main().head;
  for (int i = 0; i < 60; ++i) inside = inside->next;
  LigRecord* label = t.ctx.model.ligPool.New();
  label->kind = TLig::Label;
  label->char1 = 'D';
  label->state = LigState::Active;
  label->next = inside->next;
  inside->next = label;
  const auto before = Pairs(Main());

  CheckOutputLigtable(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Pairs(Main()), before);
  for (const LigRecord* r = Main().head; r; r = r->next) {
    if (r->kind == TLig::Skip) {
      EXPECT_LE(r->char1, 127);
    }
  }
  ASSERT_FALSE(Console().empty());
  EXPECT_EQ(Console().front(),
            "*** Error : SKIP D 130 passes over more instructions than a TFM file allows (127):");
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

TEST_F(OutputLigCheckTest, ASkipBehindALabelStartsTheProgramWhereItJumps) {
  Build("LABEL A; SKIP 1; KRN b 1; KRN c 2; STOP; LABEL B; KRN b 3; STOP");
  const auto before = Pairs(Main());
  CheckOutputLigtable(t.ctx.report, t.ctx.model);
  EXPECT_EQ(Pairs(Main()), before);
  const LigRecord* afterLabel = Main().head->next;
  EXPECT_NE(afterLabel->kind, TLig::Skip);
  EXPECT_EQ(Console().front(),
            "*** Error : SKIP D 1 follows a LABEL; a TFM program starts with an instruction:");
}

}  // namespace
}  // namespace glymix
