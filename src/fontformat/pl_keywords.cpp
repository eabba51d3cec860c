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

// The FONTDIMEN parameters and the ligature instructions by their
// tables of names.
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
      {property::kChecksum, kChecksum},
      {property::kDesignSize, kDesignSize},
      {property::kDesignUnits, kDesignUnits},
      {property::kCodingScheme, kCodingScheme},
      {property::kFamily, kFamily},
      {property::kFace, kFace},
      {property::kSevenBitSafeFlag, kSevenBitSafeFlag},
      {property::kHeader, kHeader},
      {property::kFontDimen, kFontDimen},
      {property::kLigTable, kLigTable},
      {property::kBoundaryChar, kBoundaryChar},
      {property::kCharacter, kCharacter},
      {property::kParameter, kParameter},
      {property::kCharWd, kCharWd},
      {property::kCharHt, kCharHt},
      {property::kCharDp, kCharDp},
      {property::kCharIc, kCharIc},
      {property::kNextLarger, kNextLarger},
      {property::kVarChar, kVarChar},
      {property::kTop, kTop},
      {property::kMid, kTop + 1},
      {property::kBot, kTop + 2},
      {property::kRep, kRep},
      {property::kExt, kRep},  // the older name of REP
      {property::kComment, kComment},
      {property::kLabel, kLabel},
      {property::kStop, kStop},
      {property::kSkip, kSkip},
      {property::kKrn, kKrn},
      {property::kVtitle, kVtitle},
      {property::kMapFont, kMapFont},
      {property::kMap, kMap},
      {property::kFontName, kFontName},
      {property::kFontArea, kFontArea},
      {property::kFontChecksum, kFontChecksum},
      {property::kFontAt, kFontAt},
      {property::kFontDsize, kFontDsize},
      {property::kSelectFont, kSelectFont},
      {property::kSetChar, kSetChar},
      {property::kSetRule, kSetRule},
      {property::kMoveRight, kMoveRight},
      {property::kMoveLeft, kMoveLeft},
      {property::kMoveDown, kMoveDown},
      {property::kMoveUp, kMoveUp},
      {property::kPush, kPush},
      {property::kPop, kPop},
      {property::kSpecial, kSpecial},
      {property::kSpecialHex, kSpecialHex},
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
