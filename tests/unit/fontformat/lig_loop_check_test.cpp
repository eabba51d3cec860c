// vptovf's search for infinite ligature loops, on tables entered by hand.

#include "fontformat/lig_loop_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fontformat/tfm_lig_program.h"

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

// The TFM reader makes no table for a font whose walked steps have none
// that Reexamines. On random programs over a few characters (pointer
// steps, boundary programs, shared tails, every op) its answer is that of
// the search over every walked step.
TEST(LigLoopCheck, TheTfmSearchAnswersAsTheFullSearch) {
  const unsigned seed = 20270104;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const uint8_t ops[] = {0, 1, 2, 3, 5, 6, 7, 11, 128, 129};
  int loops = 0, checked = 0;
  for (int round = 0; round < 6000; ++round) {
    tfm::Font f;
    f.bc = 'A';
    f.ec = 'D';
    f.chars.assign(4, tfm::CharInfo{});
    const int nl = 1 + pick(12);
    for (int k = 0; k < nl; ++k) {
      tfm::LigKernStep s;
      const int kind = pick(10);
      s.skip = kind == 0 ? 255 : kind == 1 ? 128 + pick(2) : static_cast<uint8_t>(pick(3));
      s.next = static_cast<uint8_t>('A' + pick(4));
      s.op = kind == 0 ? 0 : ops[pick(10)];
      s.remainder = static_cast<uint8_t>(s.skip > 128 ? pick(nl) : 'A' + pick(4));
      f.ligKern.push_back(s);
    }
    for (tfm::CharInfo& info : f.chars) {
      info.widthIndex = 1;
      if (pick(3) > 0) {
        info.tag = tfm::Tag::Lig;
        info.remainder = static_cast<uint8_t>(pick(nl));
      }
    }
    if (pick(3) == 0) f.ligKern.back() = {255, 0, 0, static_cast<uint8_t>(pick(nl))};
    tfm::LigProgramMap map;
    try {
      map = tfm::MapLigProgram(f);
    } catch (const tfm::TfmError&) {
      continue;  // refused before any search
    }
    // Every step of every program, as TeX walks it.
    LigLoopCheck full;
    auto walk = [&](int x, std::size_t i) {
      while (i < f.ligKern.size()) {
        const tfm::LigKernStep& s = f.ligKern[i];
        full.Enter(pl::FourBytes{s.skip, s.next, s.op, s.remainder}, x);
        if (s.skip >= 128) break;
        i += 1 + s.skip;
      }
    };
    for (int c = f.bc; c <= f.ec; ++c) {
      if (f.Info(c).tag != tfm::Tag::Lig) continue;
      std::size_t i = f.Info(c).remainder;
      if (i < f.ligKern.size() && f.ligKern[i].skip > 128) i = f.ligKern[i].Address();
      walk(c, i);
    }
    if (map.boundaryStart) walk(tfm::kBoundaryCode, static_cast<std::size_t>(*map.boundaryStart));
    const LigLoopCheck::Outcome expected = full.FindLoop();
    const auto found = tfm::FindLigatureLoop(f, map);
    ++checked;
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(found.has_value(), expected.loop);
    if (found) {
      ++loops;
      EXPECT_EQ(found->first, expected.x);
      EXPECT_EQ(found->second, expected.y);
    }
  }
  // The rounds must test both answers.
  EXPECT_GT(checked, 1000);
  EXPECT_GT(loops, 50);
}

// The one walked step the map does not call Accessible: a boundary
// program that starts at the boundary pointer itself (the last step, here
// 577 = 256 * 2 + 65, so the pointer reads as /LIG A A). f(boundary, A)
// needs itself.
TEST(LigLoopCheck, TheTfmSearchSeesABoundaryProgramAtItsOwnPointer) {
  tfm::Font f;
  f.bc = 'A';
  f.ec = 'A';
  f.chars.assign(1, tfm::CharInfo{1, 0, 0, 0, tfm::Tag::None, 0});
  f.ligKern.assign(577, tfm::LigKernStep{128, 'A', 0, 'A'});
  f.ligKern.push_back({255, 'A', 2, 65});
  const tfm::LigProgramMap map = tfm::MapLigProgram(f);
  ASSERT_EQ(map.boundaryStart, 577);
  EXPECT_EQ(map.use[577], tfm::StepUse::PassThrough);
  const auto loop = tfm::FindLigatureLoop(f, map);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->first, tfm::kBoundaryCode);
  EXPECT_EQ(loop->second, 'A');
}

// A pair is entered by its first step only; the table holds kHashSize
// pairs, and a font that fills it goes unsearched, as vptovf has it. The
// pairs are filled in an order whose probe runs grow long near the end.
TEST(LigLoopCheck, TheFirstStepOfAPairCountsAndAFullTableIsNotSearched) {
  // Two pairs of A, then the fillers, then A D: one short of full, or full
  // before A D comes.
  for (const int filler : {LigLoopCheck::kHashSize - 4, LigLoopCheck::kHashSize - 2}) {
    SCOPED_TRACE("filler pairs " + std::to_string(filler));
    LigLoopCheck check;
    Step(check, 'A', 'B', 2, 'C');  // f(A, B) is f(A, C)
    EXPECT_FALSE(check.Enter(pl::FourBytes{0, 'B', 0, 'Z'}, 'A'));  // taken: stays /LIG
    Step(check, 'A', 'C', 1, 'A');  // f(A, C) is f(A, C): the loop
    int entered = 0;
    for (int c = 256; c >= 0 && entered < filler; --c)
      for (int y = 0; y < 256 && entered < filler; ++y) {
        if (c == 'A') continue;
        Step(check, c, y, 0, 'Z');
        ++entered;
      }
    const bool full = 2 + filler == LigLoopCheck::kHashSize;
    EXPECT_EQ(check.Enter(pl::FourBytes{0, 'D', 0, 'Z'}, 'A'), !full);
    const LigLoopCheck::Outcome out = check.FindLoop();
    EXPECT_EQ(out.tableFull, full);
    EXPECT_EQ(out.loop, !full);
    if (!full) {
      EXPECT_EQ(out.x, 'A');
      EXPECT_TRUE(out.y == 'B' || out.y == 'C') << out.y;
    }
  }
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
