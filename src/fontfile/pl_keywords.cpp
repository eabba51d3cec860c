/*
 * Turns the property names of PL and VPL files into integer codes through one constant table that
 * is searched by exact, case-sensitive name. Some codes are a base plus an offset, so a caller can
 * get a parameter number or a ligature operation back by subtraction.
 */
#include "fontfile/pl_keywords.h"

#include <map>
#include <string>

namespace glymix::fontfile::plcode {

namespace {

// The offset from kParameter is the FONTDIMEN number: QUAD is kParameter + 6, hence parameter 6.
// The offset from kLig is the operation byte of a lig/kern step: /LIG/> is kLig + 7. Several names
// may share a code, as NUM1 and DEFAULTRULETHICKNESS both give kParameter + 8, so a code can't be
// turned back into a single name.
const std::map<std::string, int, std::less<>>& Dictionary() {
  // Built on the first call and constant from then on, which keeps the returned reference valid
  // for later lookups.
  static const std::map<std::string, int, std::less<>> names = {
      {"CHECKSUM", kChecksum},
      {"DESIGNSIZE", kDesignSize},
      {"DESIGNUNITS", kDesignUnits},
      {"CODINGSCHEME", kCodingScheme},
      {"FAMILY", kFamily},
      {"FACE", kFace},
      {"SEVENBITSAFEFLAG", kSevenBitSafeFlag},
      {"HEADER", kHeader},
      {"FONTDIMEN", kFontDimen},
      {"LIGTABLE", kLigTable},
      {"BOUNDARYCHAR", kBoundaryChar},
      {"CHARACTER", kCharacter},
      {"PARAMETER", kParameter},
      {"CHARWD", kCharWd},
      {"CHARHT", kCharHt},
      {"CHARDP", kCharDp},
      {"CHARIC", kCharIc},
      {"NEXTLARGER", kNextLarger},
      {"VARCHAR", kVarChar},
      {"TOP", kTop},
      {"MID", kTop + 1},
      {"BOT", kTop + 2},
      {"REP", kRep},
      {"EXT", kRep},  // the older name of REP
      {"COMMENT", kComment},
      {"LABEL", kLabel},
      {"STOP", kStop},
      {"SKIP", kSkip},
      {"KRN", kKrn},
      {"LIG", kLig},
      {"/LIG", kLig + 2},
      {"/LIG>", kLig + 6},
      {"LIG/", kLig + 1},
      {"LIG/>", kLig + 5},
      {"/LIG/", kLig + 3},
      {"/LIG/>", kLig + 7},
      {"/LIG/>>", kLig + 11},
      {"VTITLE", kVtitle},
      {"MAPFONT", kMapFont},
      {"MAP", kMap},
      {"FONTNAME", kFontName},
      {"FONTAREA", kFontArea},
      {"FONTCHECKSUM", kFontChecksum},
      {"FONTAT", kFontAt},
      {"FONTDSIZE", kFontDsize},
      {"SELECTFONT", kSelectFont},
      {"SETCHAR", kSetChar},
      {"SETRULE", kSetRule},
      {"MOVERIGHT", kMoveRight},
      {"MOVELEFT", kMoveLeft},
      {"MOVEDOWN", kMoveDown},
      {"MOVEUP", kMoveUp},
      {"PUSH", kPush},
      {"POP", kPop},
      {"SPECIAL", kSpecial},
      {"SPECIALHEX", kSpecialHex},
      {"SLANT", kParameter + 1},
      {"SPACE", kParameter + 2},
      {"STRETCH", kParameter + 3},
      {"SHRINK", kParameter + 4},
      {"XHEIGHT", kParameter + 5},
      {"QUAD", kParameter + 6},
      {"EXTRASPACE", kParameter + 7},
      {"NUM1", kParameter + 8},
      {"NUM2", kParameter + 9},
      {"NUM3", kParameter + 10},
      {"DENOM1", kParameter + 11},
      {"DENOM2", kParameter + 12},
      {"SUP1", kParameter + 13},
      {"SUP2", kParameter + 14},
      {"SUP3", kParameter + 15},
      {"SUB1", kParameter + 16},
      {"SUB2", kParameter + 17},
      {"SUPDROP", kParameter + 18},
      {"SUBDROP", kParameter + 19},
      {"DELIM1", kParameter + 20},
      {"DELIM2", kParameter + 21},
      {"AXISHEIGHT", kParameter + 22},
      {"DEFAULTRULETHICKNESS", kParameter + 8},
      {"BIGOPSPACING1", kParameter + 9},
      {"BIGOPSPACING2", kParameter + 10},
      {"BIGOPSPACING3", kParameter + 11},
      {"BIGOPSPACING4", kParameter + 12},
      {"BIGOPSPACING5", kParameter + 13},
  };
  return names;
}

}  // namespace

int LookUpProperty(std::string_view name) {
  const auto& names = Dictionary();
  // The transparent std::less<> lets find compare the string_view directly, without building a
  // std::string for each lookup.
  auto it = names.find(name);
  // An unknown name gives -1, which must be tested before any offset is taken from the result.
  return it == names.end() ? -1 : it->second;
}

}  // namespace glymix::fontfile::plcode
