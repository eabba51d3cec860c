// vptovf's search for infinite ligature loops, on tables entered by hand.

#include "fontformat/lig_loop_check.h"

#include <gtest/gtest.h>

#include <string>

namespace glymix::tfm {
namespace {

// A step of character c's program: op (0 LIG, 1 LIG/, 2 /LIG, 3 /LIG/)
// on the right character y, inserting z.
void Step(LigLoopCheck& check, int c, int y, int op, int z) {
  ASSERT_TRUE(check.Enter(
      pl::FourBytes{0, static_cast<uint8_t>(y), static_cast<uint8_t>(op), static_cast<uint8_t>(z)},
      c));
}

TEST(LigLoopCheck, APairThatNeedsItselfIsTheLoop) {
  LigLoopCheck check;
  Step(check, 'A', 'B', 2, 'C');  // f(A, B) is f(A, C)
  Step(check, 'A', 'C', 1, 'A');  // f(A, C) is f(A, C)
  const LigLoopCheck::Outcome out = check.FindLoop();
  EXPECT_FALSE(out.tableFull);
  EXPECT_TRUE(out.loop);
}

// A reader may skip the search for a font without a step that
// Reexamines: only those can make a pair need itself (here A A -> A).
TEST(LigLoopCheck, OnlyStepsThatReexamineCanLoop) {
  for (const int op : {0, 1, 2, 3, 5, 6, 7, 11}) {
    SCOPED_TRACE("op " + std::to_string(op));
    LigLoopCheck check;
    Step(check, 'A', 'A', op, 'A');
    const pl::FourBytes step{0, 'A', static_cast<uint8_t>(op), 'A'};
    EXPECT_EQ(check.FindLoop().loop, LigLoopCheck::Reexamines(step));
    EXPECT_EQ(LigLoopCheck::Reexamines(step), op == 1 || op == 2 || op == 3 || op == 7);
  }
  EXPECT_FALSE(LigLoopCheck::Reexamines(pl::FourBytes{0, 'A', 128 + 2, 0}));  // a kern
}

TEST(LigLoopCheck, ChainsAsLongAsTheTableNeedNoDeepHostStack) {
  // A snake through 120 x 256 pairs: along each row by /LIG (the right
  // character changes), to the next row by LIG/ (the left one does); the
  // last pair is a plain LIG. Its value needs every other pair's first.
  LigLoopCheck check;
  constexpr int kRows = 120;
  for (int x = 0; x < kRows; ++x) {
    const bool up = x % 2 == 0;
    for (int k = 0; k < 256; ++k) {
      const int y = up ? k : 255 - k;
      if (k < 255) Step(check, x, y, 2, up ? y + 1 : y - 1);
      else if (x + 1 < kRows) Step(check, x, y, 1, x + 1);
      else Step(check, x, y, 0, 'z');
    }
  }
  const LigLoopCheck::Outcome out = check.FindLoop();
  EXPECT_FALSE(out.tableFull);
  EXPECT_FALSE(out.loop);
}

}  // namespace
}  // namespace glymix::tfm
