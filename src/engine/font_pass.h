#pragma once
// What a pass over one component font works on: the font (its number,
// its MAPFONT slot and its work data, with the options in effect for it)
// and the virtual font it goes into (the run's settings and the
// character table). Built once per font; the passes take nothing else.

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

struct FontPass {
  Reporter& report;
  RunSettings& settings;    // character forms, DISCARD list, virtual header, BOUNDARYCHAR
  const uint8_t font;       // the font's number (MAPFONT D n)
  FontSlot& slot;           // its MAPFONT
  WorkFont& work;           // its header, characters, LIGTABLE, prototypes and options
  VirtualCharTable& chars;  // the virtual font's codes
  LigPool& ligPool;         // where the font's LIGTABLE records come from and go back to

  std::string Code(uint8_t c) const { return settings.CharCode(c); }
};

// Code v of the virtual font is mapped to character s of the pass's font,
// which has no such character: the code is discarded, and that is
// reported, unless the font's file was not found (which was said).
// Both the cleaning and the conversion pass meet such codes.
void DiscardUnmappedCode(const FontPass& pass, uint8_t v, uint8_t s);

// The pass data of font f of the model.
inline FontPass FontPassOf(Reporter& report, FontModel& model, uint8_t f) {
  return FontPass{report, model.settings, f, model.slots[f], model.work, model.chars,
                  model.ligPool};
}

}  // namespace glymix
