#pragma once
// Header values of a font: HeaderData, which of them were given, and the
// 22 FONTDIMEN parameters.

#include <array>
#include <cstdint>
#include <string>

#include "base/limits.h"
#include "base/source_position.h"

namespace glymix {

struct HeaderData {
  uint32_t checksum = 0;
  std::string family = "UNSPECIFIED";        // at most 255
  int16_t face = 0;
  std::string codingScheme = "UNSPECIFIED";  // at most 255
  long double designSize = 10.0L;
  long double designUnits = 1.0L;
};

// Index 1..22 (index 0 unused), in the order SLANT .. AXISHEIGHT.
struct FontDimenSet {
  std::array<long double, 23> value{};
  long double& operator[](int k) { return value[k]; }
  long double operator[](int k) const { return value[k]; }
};

// Which header values a source gave (or, for the virtual header, the MAP
// TABLE's HEADER): a value given is not taken from a later source.
struct HeaderGiven {
  bool family = false;
  bool face = false;
  bool codingScheme = false;
  bool designSize = false;
  bool designUnits = false;
  std::array<bool, kFontDimenCount + 1> fontDimen{};  // index 1..22, as FontDimenSet
  bool operator==(const HeaderGiven&) const = default;
};

// Where the MAP TABLE's HEADER gave each value, for the checks that come
// after it was read.
struct HeaderPositions {
  SourcePosition checksum, family, face, codingScheme, designSize, designUnits;
  std::array<SourcePosition, kFontDimenCount + 1> fontDimen{};  // index 1..22
};

// A header triple, as held by the virtual font and by the work font.
struct HeaderTriple {
  HeaderData data;
  FontDimenSet fontDimen;
  HeaderGiven given;
  HeaderPositions at;
  void Reset() { *this = HeaderTriple{}; }
};

}  // namespace glymix
