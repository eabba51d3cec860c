#include "fontformat/pl_keywords.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "base/property_names.h"

namespace glymix::pl::code {

namespace {

struct NameCode {
  std::string_view name;
  int code = -1;  // -1: a free slot of the table below
};

// The names by list; a name given twice keeps its first code.
constexpr NameCode kListNames[] = {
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
};

// An open-addressing table, filled at compile time: a name is found by a
// hash of its bytes and a comparison or two, once for every property a
// compiled VPL has.
constexpr std::size_t kSlots = 256;  // well over twice the names

constexpr std::size_t Hash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h % kSlots;
}

using Table = std::array<NameCode, kSlots>;

constexpr void Insert(Table& table, std::string_view name, int code) {
  std::size_t slot = Hash(name);
  while (table[slot].code >= 0) {
    if (table[slot].name == name) return;
    slot = (slot + 1) % kSlots;
  }
  table[slot] = {name, code};
}

// The list names, then the FONTDIMEN parameters and the ligature
// instructions by their tables of names.
constexpr Table MakeTable() {
  Table table{};
  for (const NameCode& n : kListNames) Insert(table, n.name, n.code);
  for (int k = 1; k <= kFontDimenCount; ++k) {
    Insert(table, kFontDimenNames[k].name, kParameter + k);
    if (kFontDimenNames[k].mathName) Insert(table, kFontDimenNames[k].mathName, kParameter + k);
  }
  for (int op = 0; op < kLigOpCodes; ++op)
    if (kLigOpNames[op]) Insert(table, kLigOpNames[op], kLig + op);
  return table;
}

constexpr Table kTable = MakeTable();

constexpr int Find(std::string_view name) {
  for (std::size_t slot = Hash(name);; slot = (slot + 1) % kSlots) {
    const NameCode& n = kTable[slot];
    if (n.code < 0) return -1;
    if (n.name == name) return n.code;
  }
}

static_assert(Find("CHARWD") == kCharWd && Find("EXT") == kRep && Find("/LIG/>>") == kLig + 11 &&
              Find("DEFAULTRULETHICKNESS") == kParameter + 8 && Find("CHARW") == -1);

}  // namespace

int LookUpProperty(std::string_view name) { return Find(name); }

}  // namespace glymix::pl::code
