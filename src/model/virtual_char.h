#pragma once
// A character (code) of the virtual font: where its glyph comes from,
// where its metrics come from, and what the MAP TABLE set for it itself.

#include <array>
#include <cstdint>
#include <optional>

#include "base/source_position.h"
#include "model/char_shape.h"
#include "model/composite.h"
#include "model/dvi_node.h"

namespace glymix {

// Where the glyph of a code comes from; the MAP TABLE names each kind
// (UNKNOWN, SELECTFONT/SETCHAR, DVI, DISCARD, ACCENT and BELOWACCENT).
enum class GlyphSource : uint8_t {
  Unknown = 0,     // a free code: not in the virtual font
  Mapped = 1,      // a character of a component font (MapSource)
  DviProgram = 2,  // the DVI commands of its own list
  Discarded = 3,   // taken out: not in the virtual font, and not free
  Composite = 4,   // a character of a component font (MapSource, its base)
                   // with accents placed on it (Composite)
};

// The character of a component font a code is mapped from (SELECTFONT,
// SETCHAR). Without a value of its own each part is the code itself and
// the MAPFONT current at its CHARACTER; a DVI character that names one
// takes that character's metrics.
struct MapSource {
  uint8_t character = 0;
  uint8_t font = 0;
  bool characterGiven = false;
  bool fontGiven = false;
};

// The character whose TFM metrics (and LIGTABLE program) a code takes:
// TFMFONT and TFMCHAR, or NOTFMDATA, or an AUTOTFM rule.
struct TfmSource {
  uint8_t character = 0;
  uint8_t font = 0;
  bool characterGiven = false;
  bool fontGiven = false;
  bool data = false;   // the metrics come from this character
  bool given = false;  // TFMFONT, TFMCHAR or NOTFMDATA was given (or AUTOTFM decided)
};

// What the MAP TABLE set for the code itself; nothing where it set
// nothing. The metrics here are in the virtual font's design units once
// the table's values are converted. A metric given here is never taken
// from a source.
struct CharOverrides {
  std::optional<long double> charWd;
  std::optional<long double> charHt;
  std::optional<long double> charDp;
  std::optional<long double> charIc;
  std::optional<long double> pkWidth;
  std::optional<bool> phantom;       // PHANTOM, NOPHANTOM
  std::optional<bool> autoTfmWidth;  // AUTOTFMWIDTH, NOAUTOTFMWIDTH
  std::optional<uint8_t> nextLarger;
  bool varChar = false;  // a VARCHAR list, with the parts below
  std::optional<uint8_t> top;
  std::optional<uint8_t> mid;
  std::optional<uint8_t> bot;
  std::optional<uint8_t> rep;
};

// The shape holds the metrics the code ends with: the MAP TABLE's own
// (CharOverrides), else those of its source (the TFM or mapped character
// of a component font), else, for a DVI program, what its moves cover.
struct VirtualChar : CharShape {
  // A constructor of its own, as FontSlot has: a new model's table of 256
  // codes is not zeroed whole before every member is set anyway.
  VirtualChar() {}

  GlyphSource glyph = GlyphSource::Unknown;
  MapSource map;
  DviList dviList;  // DviProgram only
  Composite composite;  // Composite only: its accents
  TfmSource tfm;
  CharOverrides given;
  long double pkWidth = 0.0L;  // the width of the glyph itself
  bool phantom = false;        // the code sets no glyph, only moves by its width
  bool autoTfmWidth = false;   // the glyph is centred in the TFM character's width
  // The operator that made the code (its CHARACTER, or the MAPFONT whose
  // automap took it), for the messages about it.
  SourcePosition at;
};

using VirtualCharTable = std::array<VirtualChar, 256>;

// The code is one of the virtual font's: mapped from a real font (with
// accents or without) or built of DVI commands.
inline bool InVirtualFont(const VirtualChar& e) {
  return e.glyph == GlyphSource::Mapped || e.glyph == GlyphSource::DviProgram ||
         e.glyph == GlyphSource::Composite;
}

// The code sets one glyph of a component font (MapSource): as it is, or
// with accents.
inline bool SetsMappedGlyph(const VirtualChar& e) {
  return e.glyph == GlyphSource::Mapped || e.glyph == GlyphSource::Composite;
}

// A base glyph with accents placed on it.
inline bool IsComposite(const VirtualChar& e) { return e.glyph == GlyphSource::Composite; }

// The code has a character of a component font behind it (MapSource): it
// sets that glyph, or, as a DVI program that names one, takes its
// metrics.
inline bool MappedFromRealFont(const VirtualChar& e) {
  return SetsMappedGlyph(e) ||
         (e.glyph == GlyphSource::DviProgram && (e.map.characterGiven || e.map.fontGiven));
}

// The glyph keeps its own width (PKWIDTH) inside a box of another width
// and is centred in it: the box width was given, or comes from a TFM
// character under AUTOTFMWIDTH. A phantom centres no glyph at all.
inline bool CentersGlyph(const VirtualChar& e) {
  return !e.phantom &&
         (e.given.pkWidth || (e.autoTfmWidth && (e.given.charWd || e.tfm.data)));
}

// The shapes of the codes in the virtual font.
CharShapeRefs VirtualShapes(VirtualCharTable& chars);

// Every code free, every DVI list freed.
void ResetCharTable(VirtualCharTable& table);
// Frees a code's DVI list.
void FreeDVIList(VirtualChar& entry);

}  // namespace glymix
