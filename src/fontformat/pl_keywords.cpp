#include "fontformat/pl_keywords.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/property_names.h"

namespace glymix::pl::code {

namespace {

// Looked up by a string_view, once for every property a compiled VPL has.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};
using Names = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// The FONTDIMEN parameters and the ligature instructions by the names
// that glymix writes too.
Names WithSharedNames(Names names) {
  for (int k = 1; k <= kFontDimenCount; ++k) {
    names.emplace(kFontDimenNames[k].name, kParameter + k);
    if (kFontDimenNames[k].mathName) names.emplace(kFontDimenNames[k].mathName, kParameter + k);
  }
  for (int op = 0; op < kLigOpCodes; ++op)
    if (kLigOpNames[op]) names.emplace(kLigOpNames[op], kLig + op);
  return names;
}

const Names& Dictionary() {
  static const Names names = WithSharedNames({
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
  });
  return names;
}

}  // namespace

int LookUpProperty(std::string_view name) {
  const auto& names = Dictionary();
  auto it = names.find(name);
  return it == names.end() ? -1 : it->second;
}

}  // namespace glymix::pl::code
