/*
 * Reduces each of a font's four dimension lists to its capacity in place and records which
 * characters change value. Characters refer to values by node number, and SetIndices overwrites
 * node values with midpoints, so the old values are saved by node first and compared with the
 * merged entries afterwards. A hung list ends the run early, leaving the reports of later kinds at
 * their defaults.
 */
#include "vplcompiler/dimension_packing.h"

#include <map>

#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

namespace {

struct KindFacts {
  int list;
  int capacity;
  const char* name;  // as vptovf's message names the kind
  std::array<int, 256> VplFont::*nodes;
};

constexpr KindFacts kKinds[4] = {
    {kWidthList, tfm::kMaxWidths - 1, "width", &VplFont::charWd},
    {kHeightList, tfm::kMaxHeights - 1, "height", &VplFont::charHt},
    {kDepthList, tfm::kMaxDepths - 1, "depth", &VplFont::charDp},
    {kItalicList, tfm::kMaxItalics - 1, "italic correction", &VplFont::charIc},
};

}  // namespace

PackingReport PackDimensions(VplFont& font, pl::VptovfConsole& console) {
  PackingReport report;
  DimensionLists& dims = font.dims;
  for (int k = 0; k < 4; ++k) {
    const KindFacts& kind = kKinds[k];
    DimensionPacking& r = report[k];
    r.distinct = dims.Count(kind.list);
    r.capacity = kind.capacity;
    std::map<int, tfm::FixWord> given;  // node -> value before merging
    for (int p = dims.Next(kind.list); p != 0; p = dims.Next(p)) given[p] = dims.Value(p);

    tfm::FixWord delta = dims.Shorten(kind.list, kind.capacity);
    dims.SetIndices(kind.list, delta);
    r.interval = delta;
    r.kept = dims.Count(kind.list);
    if (delta > 0) {
      // Half the interval, rounded up in whole fix_word units before the floating division: an
      // interval of 5 gives 3 units.
      r.printedAmount = FormatFixed(Wrap32(int64_t{delta} + 1) / 2 / static_cast<double>(tfm::kFixUnity), 7);
      console.Rounding(std::string("I had to round some ") + kind.name + "s by " + r.printedAmount +
                       " units.");
    }
    if (dims.Hung()) return report;

    // The values the TFM file holds, by entry number.
    std::vector<tfm::FixWord> entries(1, 0);
    // SetIndices numbers the surviving nodes from 1 in link order, so pushing them in that order
    // after the zero entry makes a node's index its position here.
    for (int p = dims.Next(kind.list); p != 0; p = dims.Next(p)) entries.push_back(dims.Value(p));
    const std::array<int, 256>& nodes = font.*kind.nodes;
    for (int c = 0; c < 256; ++c) {
      int p = nodes[c];
      auto it = given.find(p);
      if (p == 0 || it == given.end()) continue;
      uint8_t index = dims.Index(p);
      tfm::FixWord written = index < entries.size() ? entries[index] : 0;
      if (written != it->second) r.changed.push_back({static_cast<uint8_t>(c), it->second, written});
    }
  }
  return report;
}

}  // namespace glymix::vpl
