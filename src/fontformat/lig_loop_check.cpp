#include "fontformat/lig_loop_check.h"

#include <utility>

#include "fontformat/tfm_format.h"

namespace glymix::tfm {

namespace {

// Keys 256x+y+1 for x up to 256 (the boundary program) and y up to 255.
constexpr std::size_t kKeyCount = 257 * 256 + 1;

}  // namespace

LigLoopCheck::LigLoopCheck() : taken_((kKeyCount + 63) / 64, 0) {}

bool LigLoopCheck::Enter(const pl::FourBytes& step, int c) {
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
  const int key = 256 * c + y + 1;
  uint64_t& word = taken_[static_cast<std::size_t>(key) / 64];
  const uint64_t bit = uint64_t{1} << (key % 64);
  if (word & bit) return false;
  word |= bit;
  entries_.push_back({key, static_cast<uint8_t>(cls), static_cast<int16_t>(zz)});
  ++count_;
  return true;
}

void LigLoopCheck::Insert(const Entry& e) {
  int key = e.key;
  int cls = e.cls;
  int zz = e.z;
  int h = (1009 * key) % kHashSize;
  // Keys are kept in decreasing order along each probe sequence.
  while (hash_[h] > 0) {
    if (hash_[h] <= key) {
      if (hash_[h] == key) return;
      std::swap(hash_[h], key);
      const int c0 = class_[h], z0 = ligZ_[h];
      class_[h] = static_cast<uint8_t>(cls);
      ligZ_[h] = static_cast<int16_t>(zz);
      cls = c0;
      zz = z0;
    }
    h = h > 0 ? h - 1 : kHashSize;
  }
  hash_[h] = key;
  class_[h] = static_cast<uint8_t>(cls);
  ligZ_[h] = static_cast<int16_t>(zz);
  list_.push_back(h);
}

int LigLoopCheck::Find(int x, int y) const {
  const int key = 256 * x + y + 1;
  int h = (1009 * key) % kHashSize;
  while (hash_[h] > key) h = h > 0 ? h - 1 : kHashSize;
  return hash_[h] == key ? h : -1;
}

// f(x, y). A pair of class LeftZ asks f(z, y), RightZ f(x, z) and BothZ
// f(f(x, z), y); the pair is Pending meanwhile, and met again it is the
// loop: its value becomes 257, no character, which ends every evaluation
// that meets it. The calls are kept on a stack of their own, not the
// host's: a chain of pairs can be as long as the table.
int LigLoopCheck::Eval(int x, int y) {
  struct Call {
    int h;
    int cls;          // the pair's class before it became Pending
    int y;            // BothZ: the right character of the second call
    bool second;      // BothZ: f(x, z) is known, f(that, y) is asked
  };
  std::vector<Call> calls;
  int result = 0;
  bool calling = true;
  for (;;) {
    if (calling) {
      calling = false;
      const int h = Find(x, y);
      if (h < 0) {
        result = y;  // no step for the pair: y stays
      } else if (class_[h] == kSimple) {
        result = ligZ_[h];
      } else if (class_[h] == kPending) {
        xCycle_ = x;
        yCycle_ = y;
        ligZ_[h] = 257;
        class_[h] = kSimple;
        result = 257;
      } else {
        calls.push_back({h, class_[h], y, false});
        class_[h] = kPending;
        if (calls.back().cls == kLeftZ) x = ligZ_[h];
        else y = ligZ_[h];  // RightZ, and BothZ's first call f(x, z)
        calling = true;
        continue;
      }
    }
    if (calls.empty()) return result;
    Call& top = calls.back();
    if (top.cls == kBothZ && !top.second) {
      top.second = true;
      x = result;
      y = top.y;
      calling = true;
      continue;
    }
    ligZ_[top.h] = static_cast<int16_t>(result);
    class_[top.h] = kSimple;
    calls.pop_back();
  }
}

LigLoopCheck::Outcome LigLoopCheck::FindLoop() {
  Outcome out;
  if (count_ < kHashSize) {
    hash_.assign(kHashSize + 1, 0);
    class_.assign(kHashSize + 1, 0);
    ligZ_.assign(kHashSize + 1, 0);
    list_.clear();
    list_.reserve(entries_.size());
    for (const Entry& e : entries_) Insert(e);
    for (const int t : list_) {
      if (class_[t] > kSimple) Eval((hash_[t] - 1) / 256, (hash_[t] - 1) % 256);
    }
  }
  out.tableFull = count_ == kHashSize;
  out.loop = !out.tableFull && yCycle_ < 256;
  out.x = xCycle_;
  out.y = yCycle_;
  return out;
}

}  // namespace glymix::tfm
