/*
 * Drops a virtual font code whose component character does not exist, with an error unless the
 * whole font is missing.
 */
#include "engine/font_pass.h"

namespace glymix {

void DiscardUnmappedCode(const FontPass& pass, uint8_t v, uint8_t s) {
  VirtualChar& e = pass.chars[v];
  if (!pass.work.missing)
    pass.report.Report(Message::Error("Character " + pass.Code(v) + " is mapped to character " +
                                      pass.Code(s))
                           .Then(15, "in " + ComponentFontText(pass.slot, pass.font) +
                                         " which does not contain")
                           .Then(15, "this character. Character " + pass.Code(v) +
                                         " is discarded.")
                           .At(e.at));
  // The code's DVI list is released along with the glyph, since a discarded code has nothing left
  // to set.
  FreeDVIList(e);
  e.glyph = GlyphSource::Discarded;
}

}  // namespace glymix
