#pragma once
// The sorted lists of the distinct widths, heights, depths and italic
// corrections of a font, and their reduction to what a TFM file holds
// (255, 15, 15 and 63 values besides the zero entry) the way vptovf does
// it: find the smallest interval length d such that the values can be
// covered by that many intervals of length d, then replace the values of
// each interval, from the smallest up, by the midpoint of the interval's
// first and last value (until enough values are gone).
//
// The lists live in one array of nodes with links; a character refers to
// its value by node. Node 0 holds an "infinite" value that ends every
// list; nodes 1..4 are the list heads, whose values count the entries.
// vptovf's 32-bit sums wrap here as they do in vptovf (they only can for
// values far outside what TeX accepts).

#include <array>
#include <cstdint>
#include <functional>

#include "fontformat/tfm_format.h"

namespace glymix::vpl {

enum DimensionList : int { kWidthList = 1, kHeightList = 2, kDepthList = 3, kItalicList = 4 };

class DimensionLists {
 public:
  static constexpr int kNodes = 1028 + 4;  // room for 257 values per list

  DimensionLists();

  // The node of value d in list h, inserted when new. A zero height, depth
  // or italic correction is node 0 (no entry). A full memory is reported
  // through `overflow` and gives the node before the value's place.
  int SortIn(int h, tfm::FixWord d, const std::function<void()>& overflow);

  // The smallest interval length that leaves at most m values in list h
  // (0 when the list is short enough already).
  tfm::FixWord Shorten(int h, int m);
  // Merges list h by intervals of length d and numbers its nodes 1, 2, ...
  void SetIndices(int h, tfm::FixWord d);

  tfm::FixWord Value(int node) const { return memory_[node]; }
  int Next(int node) const { return link_[node]; }
  // The entry a node was merged into (after SetIndices), 0 for node 0.
  uint8_t Index(int node) const { return index_[node]; }
  int Count(int h) const { return memory_[h]; }
  void SetCount(int h, int n) { memory_[h] = n; }

  // vptovf would loop for ever on these lists (a value equal to its
  // "infinite" end mark, or an interval search that cannot end).
  bool Hung() const { return hung_; }

 private:
  int MinCover(int h, tfm::FixWord d, tfm::FixWord& nextD);

  std::array<tfm::FixWord, kNodes + 1> memory_{};
  std::array<int, kNodes + 1> link_{};
  std::array<uint8_t, kNodes + 1> index_{};
  int memPtr_ = kItalicList;
  uint8_t excess_ = 0;  // values still to remove; a byte, as in vptovf
  bool hung_ = false;
};

}  // namespace glymix::vpl
