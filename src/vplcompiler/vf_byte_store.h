#pragma once
// The bytes that the MAP lists, VTITLE, FONTNAME and FONTAREA of a VPL
// leave for the VF file, one after the other, in a store of vptovf's size.
// A full store reports it and keeps overwriting its last byte.

#include <cstdint>
#include <vector>

#include "fontformat/pl_scanner.h"

namespace glymix::vpl {

struct VfByteStore {
  static constexpr int kSize = 100000;

  std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize + 1, 0);
  int ptr = 0;

  void Store(uint8_t b, pl::PlScanner& s);
};

}  // namespace glymix::vpl
