#pragma once
// Header values of a font: HeaderData, its 29 given-flags and the 22
// FONTDIMEN parameters.

#include <array>
#include <cstdint>
#include <string>

#include "base/limits.h"

namespace glymix {

struct HeaderData {
  uint32_t checksum = 0;
  std::string family = "UNSPECIFIED";        // at most 255
  int16_t face = 0;
  std::string codingScheme = "UNSPECIFIED";  // at most 255
  long double designSize = 10.0L;
  long double designUnits = 1.0L;
  uint8_t boundaryChar = 255;
  bool boundaryCharGiven = false;
};

// Index 1..22 (index 0 unused), in the order SLANT .. AXISHEIGHT.
struct FontDimenSet {
  std::array<long double, 23> value{};
  long double& operator[](int k) { return value[k]; }
  long double operator[](int k) const { return value[k]; }
};

// Entries of HeaderGiven.
enum HeaderIndex : int {
  kGivenChecksum = 0,
  kGivenFamily = 1,
  kGivenFace = 2,
  kGivenCodingScheme = 3,
  kGivenDesignSize = 4,
  kGivenDesignUnits = 5,
  kGivenBoundaryChar = 6,
  // 7..28: FONTDIMEN parameter k at 6 + k
};
inline constexpr int FontDimenGivenIndex(int k) { return 6 + k; }

struct HeaderGiven {
  std::array<bool, 29> flag{};
  bool& operator[](int i) { return flag[i]; }
  bool operator[](int i) const { return flag[i]; }
};

// A header triple, as held by the virtual font and by the work font.
struct HeaderTriple {
  HeaderData data;
  FontDimenSet fontDimen;
  HeaderGiven given;
  void Reset() { *this = HeaderTriple{}; }
};

}  // namespace glymix
