#pragma once
// Component font slots (fonts 0..50) and the options they share with the
// global OPTIONS.

#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "base/limits.h"
#include "base/source_position.h"
#include "model/glyph_names.h"

namespace glymix {


enum class AutoTfmMode : uint8_t { None = 0, AutoTfmMapChar = 1, AutoTfmChar = 2 };
enum class IncludeCharMode : uint8_t {
  NoLigTable = 0, LigData = 1, KrnData = 2, LigTable = 3, AllChar = 4
};
enum class AutoMapMode : uint8_t {
  None = 0, Full = 1, SevenToEight = 2, EightToSeven = 3, EightToEight = 4,
  SevenToSeven = 5, Jwncyr = 6, Cyrtug = 7, ByName = 8
};

struct FontSlot {
  // A constructor of its own, so that a slot is no aggregate: GCC zeroes
  // the whole of an aggregate slot before it sets the members (a new
  // model's 51 slots and each FontSlot{} of a reset), and a slot is mostly
  // the room of 256 glyph names that it fills only once they are looked up.
  FontSlot() {}

  std::string fontName;  // at most 255
  std::string tfmInput;  // at most 255
  std::string fontArea;  // at most 255
  std::string encoding;  // ENCODING: an .enc file for the glyph names of its codes
  uint32_t checksum = 0;
  long double designSize = 10.0L;
  long double designUnits = 1.0L;
  long double fontAt = 1.0L;
  uint8_t autoTfmFont = 0;
  AutoTfmMode autoTfmMode = AutoTfmMode::None;
  bool autoTfmWidth = false;
  bool autoTfmWidthGiven = false;
  uint8_t trace = 0;
  IncludeCharMode includeChar = IncludeCharMode::NoLigTable;
  bool ligTable = true;
  bool newDiscard = false;
  bool phantom = false;
  bool noNextChar = false;
  bool phantomGiven = false;
  bool noNextCharGiven = false;
  bool checksumGiven = false;
  bool fontAtGiven = false;
  bool traceGiven = false;
  bool includeCharGiven = false;
  bool ligTableGiven = false;
  bool newDiscardGiven = false;
  bool defined = false;
  bool used = false;
  AutoMapMode autoMap = AutoMapMode::None;
  SourcePosition at;  // the MAPFONT
  // The glyph names of its codes, once looked up (none: it has none);
  // whether the TeX tree's files were asked for them.
  std::optional<GlyphNames> glyphNames;
  bool glyphNamesSought = false;
};

using FontSlotTable = std::array<FontSlot, kFontSlots>;

// The options of the font being processed: each the slot's own value
// where it gave one, else the global one.
struct FontOptions {
  uint8_t trace = 0;
  IncludeCharMode includeChar = IncludeCharMode::NoLigTable;
  bool ligTable = true;
  bool newDiscard = false;
};

// The global options of OPTIONS.
struct OptionSet {
  uint8_t trace = 0;
  IncludeCharMode includeChar = IncludeCharMode::NoLigTable;
  bool noNextChar = false;
  bool phantom = false;
  bool ligTable = true;
  bool newDiscard = false;
  bool screen = false;
  AutoTfmMode autoTfmMode = AutoTfmMode::None;
  uint8_t autoTfmFont = 0;
  bool autoTfmWidth = false;
};

}  // namespace glymix
