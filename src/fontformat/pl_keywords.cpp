/*
 * Turns a property name into its numeric code through one constant table that the compiler fills.
 * Each name is padded with zeros to 24 bytes and handled as three 64-bit words, both when the
 * table is made and when a name is looked up. Insertion and search share the same hash and the
 * same step to the next slot, so a change to one needs the same change in the other. Nothing is
 * written at run time.
 */
#include "fontformat/pl_keywords.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "base/property_names.h"

namespace glymix::pl::code {

namespace {

struct NameCode {
  std::string_view name;
  int code;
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
// hash of the three words of its padded form and a comparison of them,
// once for every property a compiled VPL has.
constexpr std::size_t kSlots = 256;  // well over twice the names

using Words = std::array<uint64_t, 3>;

// The cast needs both types to be 24 bytes. The words depend on the byte order of the target,
// which does no harm because table and lookup make them alike.
constexpr Words WordsOf(const PaddedName& name) { return std::bit_cast<Words>(name); }

// Does not check the length: a name over 24 characters would run past the array, so callers bound
// it first.
constexpr PaddedName Padded(std::string_view name) {
  PaddedName padded{};
  for (std::size_t i = 0; i < name.size(); ++i) padded[i] = name[i];
  return padded;
}

constexpr std::size_t Hash(const Words& w) {
  const uint64_t h = (w[0] * 0x9E3779B97F4A7C15ull) ^ (w[1] * 0xC2B2AE3D27D4EB4Full) ^
                     (w[2] * 0x165667B19E3779F9ull);
  // The shift leaves 0 to 255, which indexes the table without a modulo; another kSlots needs
  // another shift.
  return static_cast<std::size_t>((h ^ (h >> 29)) >> 56);  // 8 bits: kSlots
}

// The free mark is -1 and not 0, because 0 is the code of COMMENT.
struct Slot {
  Words words{};
  int code = -1;  // -1: a free slot
};
using Table = std::array<Slot, kSlots>;

constexpr void Insert(Table& table, std::string_view name, int code) {
  const Words words = WordsOf(Padded(name));
  std::size_t slot = Hash(words);
  while (table[slot].code >= 0) {
    if (table[slot].words == words) return;
    slot = (slot + 1) % kSlots;
  }
  table[slot] = {words, code};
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
  // Op codes without a name are null and leave gaps: "/LIG/>>" is op 11 and gets 104 + 11 = 115.
  for (int op = 0; op < kLigOpCodes; ++op)
    if (kLigOpNames[op]) Insert(table, kLigOpNames[op], kLig + op);
  return table;
}

constexpr Table kTable = MakeTable();

constexpr int Find(const PaddedName& name) {
  const Words words = WordsOf(name);
  // Only a match or a free slot ends this loop, so the table must never be full.
  for (std::size_t slot = Hash(words);; slot = (slot + 1) % kSlots) {
    const Slot& s = kTable[slot];
    if (s.code < 0) return -1;
    if (s.words == words) return s.code;
  }
}

// CHARW must fail although CHARWD begins with it: the padding makes the lengths count.
static_assert(Find(Padded("CHARWD")) == kCharWd && Find(Padded("EXT")) == kRep &&
              Find(Padded("/LIG/>>")) == kLig + 11 &&
              Find(Padded("DEFAULTRULETHICKNESS")) == kParameter + 8 &&
              Find(Padded("CHARW")) == -1);

}  // namespace

int LookUpProperty(const PaddedName& name) { return Find(name); }

// The length is tested before Padded copies the name. A zero inside is refused because "TOP"
// followed by a zero would pad to the same words as "TOP" and match.
int LookUpProperty(std::string_view name) {
  if (name.size() > static_cast<std::size_t>(kLongestName) ||
      name.find('\0') != std::string_view::npos)
    return -1;
  return Find(Padded(name));
}

}  // namespace glymix::pl::code
