#include "fontfile/lig_loop_check.h"

#include <utility>

#include "fontfile/tfm_format.h"

namespace glymix::fontfile {

LigLoopCheck::LigLoopCheck()
    : hash_(kHashSize + 1, 0), class_(kHashSize + 1, 0), ligZ_(kHashSize + 1, 0), list_(kHashSize + 1, 0) {}

bool LigLoopCheck::Enter(const FourBytes& step, int c) {
  if (count_ == kHashSize) return false;
  // What the step makes of the pair: z directly (simple), or f of the
  // pair with z in place of the left (left_z), the right (right_z) or
  // both in turn (both_z). A kern leaves the right character.
  int y = step[1];
  int op = step[2];
  int cls = kSimple;
  int zz = step[3];
  if (op >= tfm::kKernFlag) {
    zz = y;
  } else {
    switch (op) {
      case 0: case 6: break;                 // LIG, /LIG>
      case 5: case 11: zz = y; break;        // LIG/>, /LIG/>>
      case 1: case 7: cls = kLeftZ; break;   // LIG/, /LIG/>
      case 2: cls = kRightZ; break;          // /LIG
      case 3: cls = kBothZ; break;           // /LIG/
      default: break;
    }
  }
  int key = 256 * c + y + 1;
  int h = (1009 * key) % kHashSize;
  // Keys are kept in decreasing order along each probe sequence.
  while (hash_[h] > 0) {
    if (hash_[h] <= key) {
      if (hash_[h] == key) return false;
      std::swap(hash_[h], key);
      std::swap(class_[h], cls);
      std::swap(ligZ_[h], zz);
    }
    h = h > 0 ? h - 1 : kHashSize;
  }
  hash_[h] = key;
  class_[h] = cls;
  ligZ_[h] = zz;
  list_[++count_] = h;
  return true;
}

int LigLoopCheck::Eval(int x, int y) {
  int key = 256 * x + y + 1;
  int h = (1009 * key) % kHashSize;
  while (hash_[h] > key) h = h > 0 ? h - 1 : kHashSize;
  if (hash_[h] < key) return y;  // no step for the pair: y stays
  return F(h, x, y);
}

int LigLoopCheck::F(int h, int x, int y) {
  switch (class_[h]) {
    case kSimple: break;
    case kLeftZ:
      class_[h] = kPending;
      ligZ_[h] = Eval(ligZ_[h], y);
      class_[h] = kSimple;
      break;
    case kRightZ:
      class_[h] = kPending;
      ligZ_[h] = Eval(x, ligZ_[h]);
      class_[h] = kSimple;
      break;
    case kBothZ:
      class_[h] = kPending;
      ligZ_[h] = Eval(Eval(x, ligZ_[h]), y);
      class_[h] = kSimple;
      break;
    case kPending:
      // 257 is no character, so it ends every evaluation that meets it.
      xCycle_ = x;
      yCycle_ = y;
      ligZ_[h] = 257;
      class_[h] = kSimple;
      break;
    default: break;
  }
  return ligZ_[h];
}

LigLoopCheck::Outcome LigLoopCheck::FindLoop() {
  Outcome out;
  if (count_ < kHashSize) {
    for (int i = 1; i <= count_; ++i) {
      int t = list_[i];
      if (class_[t] > kSimple) F(t, (hash_[t] - 1) / 256, (hash_[t] - 1) % 256);
    }
  }
  out.tableFull = count_ == kHashSize;
  out.loop = !out.tableFull && yCycle_ < 256;
  out.x = xCycle_;
  out.y = yCycle_;
  return out;
}

}  // namespace glymix::fontfile
