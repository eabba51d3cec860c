/*
 * Takes a glyph name to its character through the glyph list, takes that character apart
 * recursively through a table of pairs, and turns the parts back into glyph names. The first part
 * is named by the glyph list and the others by the small accent table. A name gives a result only
 * if every step succeeds; there are no partial decompositions.
 */
#include "encoding/unicode_decomposition.h"

#include <algorithm>
#include <array>

namespace glymix {
namespace {

struct Decomposition {
  char32_t character, first, second;
};

// The entries must be in ascending order of `character`, since Find searches them by bisection.
constexpr Decomposition kDecompositions[] = {
#include "encoding/unicode_decomposition_table.inc"
};

constexpr AccentMark kAccentMarks[] = {
    {0x0300, "grave", false},        {0x0301, "acute", false},
    {0x0302, "circumflex", false},   {0x0303, "tilde", false},
    {0x0304, "macron", false},       {0x0306, "breve", false},
    {0x0307, "dotaccent", false},    {0x0308, "dieresis", false},
    {0x030A, "ring", false},         {0x030B, "hungarumlaut", false},
    {0x030C, "caron", false},        {0x0323, "dotbelow", true},
    {0x0326, "commaaccent", true},   {0x0327, "cedilla", true},
    {0x0328, "ogonek", true},        {0x0331, "macronbelow", true},
};

const Decomposition* Find(char32_t c) {
  const auto* end = std::end(kDecompositions);
  const auto* it = std::lower_bound(
      std::begin(kDecompositions), end, c,
      [](const Decomposition& d, char32_t v) { return d.character < v; });
  return it != end && it->character == c ? it : nullptr;
}

// Works depth first, the first part before the second: U+1EC7 is U+1EB9 and U+0302, and U+1EB9 is
// e and U+0323, so the output is e, U+0323, U+0302.
void Append(char32_t c, std::vector<char32_t>& out, int depth) {
  // At depth 8 a character is put out as it stands, which bounds the recursion whatever the table
  // holds.
  const Decomposition* d = depth < 8 ? Find(c) : nullptr;
  if (!d) {
    out.push_back(c);
    return;
  }
  Append(d->first, out, depth + 1);
  // A zero second means that the character maps to one other character alone.
  if (d->second) Append(d->second, out, depth + 1);
}

}  // namespace

std::span<const AccentMark> AccentMarks() { return kAccentMarks; }

const AccentMark* FindAccentMark(char32_t mark) {
  for (const AccentMark& m : kAccentMarks)
    if (m.mark == mark) return &m;
  return nullptr;
}

std::vector<char32_t> CanonicalDecomposition(char32_t c) {
  std::vector<char32_t> out;
  Append(c, out, 0);
  return out;
}

std::optional<GlyphDecomposition> DecomposeGlyph(std::string_view name, const GlyphList& list) {
  const GlyphUnicode u = list.Unicode(name);
  // An unknown name has no characters and a ligature may have several; neither has one letter to
  // take apart.
  if (u.size() != 1) return std::nullopt;
  const std::vector<char32_t> parts = CanonicalDecomposition(u[0]);
  if (parts.size() < 2) return std::nullopt;
  GlyphDecomposition out;
  out.base = list.Name(parts[0]);
  // A mark can itself decompose into marks, as U+0344 does; then no letter is there to carry them.
  if (out.base.empty() || FindAccentMark(parts[0])) return std::nullopt;
  for (std::size_t k = 1; k < parts.size(); ++k) {
    const AccentMark* m = FindAccentMark(parts[k]);
    // Leaving out one unknown mark would describe a different glyph, so the whole result is
    // dropped.
    if (!m) return std::nullopt;
    out.accents.push_back({m->glyph, m->below});
  }
  return out;
}

}  // namespace glymix
