#include "vplcompiler/dimension_lists.h"

#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

namespace {
constexpr tfm::FixWord kInfinity = 0x7FFFFFFF;
// Far more steps than any list of 1028 values needs.
constexpr long kStepLimit = 200'000;
}  // namespace

DimensionLists::DimensionLists() { memory_[0] = kInfinity; }

int DimensionLists::SortIn(int h, tfm::FixWord d, const std::function<void()>& overflow) {
  if (d == 0 && h != kWidthList) return 0;
  if (d == kInfinity) {
    // Nothing compares above the end mark: vptovf never finds the place.
    hung_ = true;
    return 0;
  }
  int p = h;
  while (d >= memory_[link_[p]]) p = link_[p];
  if (d == memory_[p] && p != h) return p;
  if (memPtr_ == kNodes) {
    overflow();
    return p;
  }
  ++memPtr_;
  memory_[memPtr_] = d;
  link_[memPtr_] = link_[p];
  link_[p] = memPtr_;
  ++memory_[h];
  return memPtr_;
}

// The fewest intervals of length d that cover list h; nextD becomes the
// smallest length above d that would give another covering.
int DimensionLists::MinCover(int h, tfm::FixWord d, tfm::FixWord& nextD) {
  int m = 0;
  int p = link_[h];
  nextD = memory_[0];
  while (p != 0) {
    ++m;
    tfm::FixWord l = memory_[p];
    while (memory_[link_[p]] <= Wrap32(int64_t{l} + d)) {
      p = link_[p];
      if (p == 0) {  // the end mark itself is covered: vptovf runs on for ever
        hung_ = true;
        return 0;
      }
    }
    p = link_[p];
    tfm::FixWord gap = Wrap32(int64_t{memory_[p]} - l);
    if (gap < nextD) nextD = gap;
  }
  return m;
}

tfm::FixWord DimensionLists::Shorten(int h, int m) {
  if (memory_[h] <= m) return 0;
  excess_ = static_cast<uint8_t>(memory_[h] - m);
  tfm::FixWord nextD;
  int k = MinCover(h, 0, nextD);
  tfm::FixWord d = nextD;
  // First double d until few enough intervals do, then walk up through
  // the lengths at which the covering changes.
  tfm::FixWord half;
  do {
    half = d;
    d = Wrap32(int64_t{d} + d);
    // A length that wrapped around to 0 stays 0: vptovf would never end.
    if (d == 0) {
      hung_ = true;
      return 0;
    }
    k = MinCover(h, d, nextD);
    if (hung_) return 0;
  } while (k > m);
  // vptovf halves the last length again; its compiler makes that the
  // length before the doubling, which differs only when the doubling
  // wrapped around.
  d = half;
  k = MinCover(h, d, nextD);
  long steps = 0;
  while (k > m) {
    // The lengths rise through the gaps between values; one that does
    // not, or a search far longer than any list needs, would not end.
    if (nextD == d || ++steps > kStepLimit) {
      hung_ = true;
      return 0;
    }
    d = nextD;
    k = MinCover(h, d, nextD);
    if (hung_) return 0;
  }
  return d;
}

void DimensionLists::SetIndices(int h, tfm::FixWord d) {
  int q = h;
  int p = link_[q];
  uint8_t m = 0;
  while (p != 0) {
    ++m;
    tfm::FixWord l = memory_[p];
    index_[p] = m;
    while (memory_[link_[p]] <= Wrap32(int64_t{l} + d)) {
      p = link_[p];
      if (p == 0) {
        hung_ = true;
        return;
      }
      index_[p] = m;
      --excess_;
      if (excess_ == 0) d = 0;
    }
    link_[q] = p;
    memory_[p] = Wrap32(int64_t{l} + Wrap32(int64_t{memory_[p]} - l) / 2);
    q = p;
    p = link_[p];
  }
  memory_[h] = m;
}

}  // namespace glymix::vpl
