#pragma once
// The character record shared by the virtual font's 256 codes
// (CharMapEntry) and the work font's 256 characters (FontChar), so that
// metrics and NEXTLARGER/VARCHAR data copy field by field between them.

#include <array>
#include <cstdint>

#include "model/dvi_node.h"

namespace glymix {

enum class CharStatus : uint8_t { Unknown = 0, Map = 1, SetDvi = 2, Discard = 3 };
enum class LargerKind : uint8_t { None = 0, NextLarger = 1, VarChar = 2, VarCharRep = 3 };
enum class TWork : uint8_t { NoWork = 0, IncludeRequested = 1, DiscardRequested = 2 };

struct CharRecord {
  DviList dviList;  // status SETDVI only
  long double charWd = 0.0L;
  long double charHt = 0.0L;
  long double charDp = 0.0L;
  long double charIc = 0.0L;
  long double pkWidth = 0.0L;
  CharStatus status = CharStatus::Unknown;
  LargerKind largerKind = LargerKind::None;
  uint8_t nextLarger = 0;
  uint8_t varTop = 0;
  uint8_t varMid = 0;
  uint8_t varBot = 0;
  uint8_t varRep = 0;
  bool charWdGiven = false;
  bool charHtGiven = false;
  bool charDpGiven = false;
  bool charIcGiven = false;
  bool varCharGiven = false;
  bool nextLargerGiven = false;
  bool topGiven = false;
  bool midGiven = false;
  bool botGiven = false;
  bool repGiven = false;
  uint8_t mapChar = 0;
  uint8_t mapFont = 0;
  uint8_t tfmChar = 0;
  uint8_t tfmFont = 0;
  bool tfmCharGiven = false;
  bool tfmFontGiven = false;
  bool mapCharGiven = false;
  bool mapFontGiven = false;
  bool tfmData = false;
  bool autoTfmWidth = false;
  bool autoTfmWidthGiven = false;
  bool tfmGiven = false;
  bool pkWidthGiven = false;
  bool phantom = false;
  bool phantomGiven = false;
  bool present = false;
  bool mark = false;
  bool included = false;
  TWork work = TWork::NoWork;
};

using CharMapEntry = CharRecord;
using FontChar = CharRecord;
using CharTable = std::array<CharRecord, 256>;

// The glyph keeps its own width (PKWIDTH) inside a box of another width
// and is centred in it: the box width was given, or comes from a TFM
// character under AUTOTFMWIDTH. A phantom sets no glyph at all.
inline bool CentersGlyph(const CharRecord& e) {
  return !e.phantom && (e.pkWidthGiven || (e.autoTfmWidth && (e.charWdGiven || e.tfmData)));
}

// The character is one of the virtual font's: mapped from a real font or
// built of DVI commands.
inline bool InVirtualFont(const CharRecord& e) {
  return e.status == CharStatus::Map || e.status == CharStatus::SetDvi;
}

// Every field zero; DVI lists freed.
void ResetCharTable(CharTable& table);
// Frees a character's DVI list.
void FreeDVIList(CharRecord& entry);

}  // namespace glymix
