/*
 * Turns a FONTDIMEN parameter name into its number by a linear search for an exact, case-sensitive
 * match.
 */
#include "model/header_data.h"

#include <cstring>

namespace glymix {

int FontDimenIndex(const std::string& name) {
  struct Entry { const char* name; int index; };
  // Math symbol and math extension fonts use the same numbers for different parameters, so two
  // names may share one: NUM1 and DEFAULTRULETHICKNESS both give 8.
  static const Entry kNames[] = {
      {"SLANT", 1},          {"SPACE", 2},
      {"STRETCH", 3},        {"SHRINK", 4},
      {"XHEIGHT", 5},        {"QUAD", 6},
      {"EXTRASPACE", 7},     {"NUM1", 8},
      {"DEFAULTRULETHICKNESS", 8}, {"NUM2", 9},
      {"BIGOPSPACING1", 9},  {"NUM3", 10},
      {"BIGOPSPACING2", 10}, {"DENOM1", 11},
      {"BIGOPSPACING3", 11}, {"DENOM2", 12},
      {"BIGOPSPACING4", 12}, {"SUP1", 13},
      {"BIGOPSPACING5", 13}, {"SUP2", 14},
      {"SUP3", 15},          {"SUB1", 16},
      {"SUB2", 17},          {"SUPDROP", 18},
      {"SUBDROP", 19},       {"DELIM1", 20},
      {"DELIM2", 21},        {"AXISHEIGHT", 22},
  };
  for (const Entry& e : kNames)
    if (name == e.name) return e.index;
  // Parameters start at 1, which leaves 0 free for an unknown name.
  return 0;
}

}  // namespace glymix
