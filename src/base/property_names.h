#pragma once
// Names that property lists give and that more than one layer knows:
// glymix's readers and its writers (the VPL above all) use them, and so
// does the VPL compiler's dictionary, which reads them as vptovf does.

#include "base/limits.h"

namespace glymix {

// The property names of a virtual property list, by the list they belong
// to; the FONTDIMEN parameters and the ligature instructions follow below.
namespace property {
// Outer level.
inline constexpr const char* kChecksum = "CHECKSUM";
inline constexpr const char* kDesignSize = "DESIGNSIZE";
inline constexpr const char* kDesignUnits = "DESIGNUNITS";
inline constexpr const char* kCodingScheme = "CODINGSCHEME";
inline constexpr const char* kFamily = "FAMILY";
inline constexpr const char* kFace = "FACE";
inline constexpr const char* kSevenBitSafeFlag = "SEVENBITSAFEFLAG";
inline constexpr const char* kHeader = "HEADER";
inline constexpr const char* kFontDimen = "FONTDIMEN";
inline constexpr const char* kLigTable = "LIGTABLE";
inline constexpr const char* kBoundaryChar = "BOUNDARYCHAR";
inline constexpr const char* kVtitle = "VTITLE";
inline constexpr const char* kMapFont = "MAPFONT";
inline constexpr const char* kCharacter = "CHARACTER";
inline constexpr const char* kComment = "COMMENT";  // at every level
// MAPFONT lists.
inline constexpr const char* kFontName = "FONTNAME";
inline constexpr const char* kFontArea = "FONTAREA";
inline constexpr const char* kFontChecksum = "FONTCHECKSUM";
inline constexpr const char* kFontAt = "FONTAT";
inline constexpr const char* kFontDsize = "FONTDSIZE";
// FONTDIMEN lists: a parameter by its number.
inline constexpr const char* kParameter = "PARAMETER";
// CHARACTER lists.
inline constexpr const char* kCharWd = "CHARWD";
inline constexpr const char* kCharHt = "CHARHT";
inline constexpr const char* kCharDp = "CHARDP";
inline constexpr const char* kCharIc = "CHARIC";
inline constexpr const char* kNextLarger = "NEXTLARGER";
inline constexpr const char* kMap = "MAP";
inline constexpr const char* kVarChar = "VARCHAR";
// VARCHAR lists; EXT is the older name of REP, read but never written.
inline constexpr const char* kTop = "TOP";
inline constexpr const char* kMid = "MID";
inline constexpr const char* kBot = "BOT";
inline constexpr const char* kRep = "REP";
inline constexpr const char* kExt = "EXT";
// MAP lists.
inline constexpr const char* kSelectFont = "SELECTFONT";
inline constexpr const char* kSetChar = "SETCHAR";
inline constexpr const char* kSetRule = "SETRULE";
inline constexpr const char* kMoveRight = "MOVERIGHT";
inline constexpr const char* kMoveLeft = "MOVELEFT";
inline constexpr const char* kMoveDown = "MOVEDOWN";
inline constexpr const char* kMoveUp = "MOVEUP";
inline constexpr const char* kPush = "PUSH";
inline constexpr const char* kPop = "POP";
inline constexpr const char* kSpecial = "SPECIAL";
inline constexpr const char* kSpecialHex = "SPECIALHEX";
// LIGTABLE lists; the LIG forms are kLigOpNames.
inline constexpr const char* kLabel = "LABEL";
inline constexpr const char* kStop = "STOP";
inline constexpr const char* kSkip = "SKIP";
inline constexpr const char* kKrn = "KRN";
}  // namespace property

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
