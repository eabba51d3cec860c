#pragma once
// Names that property lists give and that more than one layer knows:
// glymix's readers and its VPL writer use them, and so does the VPL
// compiler, which reads them as vptovf does.

#include "base/limits.h"

namespace glymix {

struct FontDimenNamePair {
  const char* name;
  const char* mathName;  // the second name of a math font's parameter, or null
};

// The FONTDIMEN parameters 1..22 by number; entry 0 unused.
inline constexpr FontDimenNamePair kFontDimenNames[kFontDimenCount + 1] = {
    {"", nullptr},
    {"SLANT", nullptr},
    {"SPACE", nullptr},
    {"STRETCH", nullptr},
    {"SHRINK", nullptr},
    {"XHEIGHT", nullptr},
    {"QUAD", nullptr},
    {"EXTRASPACE", nullptr},
    {"NUM1", "DEFAULTRULETHICKNESS"},
    {"NUM2", "BIGOPSPACING1"},
    {"NUM3", "BIGOPSPACING2"},
    {"DENOM1", "BIGOPSPACING3"},
    {"DENOM2", "BIGOPSPACING4"},
    {"SUP1", "BIGOPSPACING5"},
    {"SUP2", nullptr},
    {"SUP3", nullptr},
    {"SUB1", nullptr},
    {"SUB2", nullptr},
    {"SUPDROP", nullptr},
    {"SUBDROP", nullptr},
    {"DELIM1", nullptr},
    {"DELIM2", nullptr},
    {"AXISHEIGHT", nullptr},
};

// The ligature instructions by the op code a TFM file gives them (a LIG
// that keeps the left character adds 1, the right one 2, and each ">"
// that the cursor skips 4); null for the codes that are none.
inline constexpr int kLigOpCodes = 12;
inline constexpr const char* kLigOpNames[kLigOpCodes] = {
    "LIG", "LIG/", "/LIG", "/LIG/", nullptr, "LIG/>", "/LIG>", "/LIG/>", nullptr, nullptr, nullptr,
    "/LIG/>>"};

}  // namespace glymix
