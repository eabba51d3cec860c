#pragma once
// Which character of which base font each character of a virtual font
// (.vf) sets, where its packet sets exactly one: how a virtual font's
// codes take the glyph names of its base fonts.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glymix {

struct VfCharSource {
  int font = -1;  // index into VfCharSources::fonts; -1: none, or more than one glyph
  uint8_t character = 0;
};

struct VfCharSources {
  bool valid = false;               // the bytes are a VF file
  std::vector<std::string> fonts;   // the base fonts' names, in the order defined
  std::array<VfCharSource, 256> chars;
};

VfCharSources ParseVfCharSources(std::span<const uint8_t> bytes);

}  // namespace glymix
