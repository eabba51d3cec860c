#pragma once
// The search for infinite ligature loops as vptovf makes it. Every step of
// every ligature/kern program that can be reached is entered, by the pair
// (left character, right character) it acts on, into an ordered hash table
// (a step whose pair an earlier step of the same program took is never
// used and is not entered). Then the ligature function f(x, y), the
// character that the pair x y finally leaves, is evaluated for every entry;
// an evaluation that needs itself is a loop.
//
// The pairs are gathered first (a bit per pair tells one taken) and put
// into the table only when the search is made: a table that comes near its
// size makes every entry search long runs of slots, and a font with more
// pairs than it holds is not searched at all. The table is the same as if
// each pair had gone in when it was entered.

#include <cstdint>
#include <vector>

#include "fontformat/pl_values.h"

namespace glymix::tfm {

class LigLoopCheck {
 public:
  static constexpr int kHashSize = 32579;

  LigLoopCheck();

  // True for a ligature step that makes the pair's value depend on
  // another pair's (LIG/, /LIG, /LIG/, /LIG/>). Without any, no value
  // needs another and no program can loop.
  static bool Reexamines(const pl::FourBytes& step) { return ReexaminesOp(step[2]); }
  // The same for the op byte of a step.
  static bool ReexaminesOp(int op) { return op == 1 || op == 2 || op == 3 || op == 7; }

  // Enters `step` of the program of character c (256: the boundary
  // program); false when the pair is taken or the table is full.
  bool Enter(const pl::FourBytes& step, int c);

  struct Outcome {
    bool tableFull = false;  // too many pairs to check
    bool loop = false;       // a loop starts with x y (x 256: the boundary)
    int x = 0;
    int y = 0;
  };
  Outcome FindLoop();

 private:
  enum Class : int { kSimple = 0, kLeftZ = 1, kRightZ = 2, kBothZ = 3, kPending = 4 };

  struct Entry {
    int32_t key;  // 256x+y+1
    uint8_t cls;
    int16_t z;
  };

  void Insert(const Entry& e);   // into the ordered hash table
  int Find(int x, int y) const;  // the slot of the pair; -1: none
  int Eval(int x, int y);

  std::vector<uint64_t> taken_;  // a bit per key
  std::vector<Entry> entries_;   // the pairs in the order they came
  // Per slot, in types no wider than the values need.
  std::vector<int32_t> hash_;  // 256x+y+1 of the pair, 0 for an empty slot
  std::vector<uint8_t> class_;
  std::vector<int16_t> ligZ_;  // a character, or 257 for none
  std::vector<int32_t> list_;  // the slots in the order they were filled
  int count_ = 0;
  int xCycle_ = 0;
  int yCycle_ = 256;
};

}  // namespace glymix::tfm
