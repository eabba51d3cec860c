#pragma once
// The glyph names of the virtual font's codes (OUTPUT ENCODING) and of a
// component font's, from the files of the TeX tree that kpathsea finds.
// A component font takes the first of: its MAPFONT's ENCODING; the
// encoding file of its line in pdftex.map; its AFM file; the known
// encoding of its CODINGSCHEME. The LOG says which it took.

#include <cstdint>
#include <optional>
#include <string>

#include "encoding/glyph_list.h"
#include "model/font_model.h"
#include "script/script.h"

namespace glymix {

// The names of an .enc file found by kpathsea ("enc files"); none, with
// the error reported, when it cannot be found or read.
std::optional<GlyphNames> ReadEncodingFile(Script& script, const std::string& name,
                                           GlyphNameSource source);

// OUTPUT (ENCODING name): the virtual font's names, read at once, for the
// codes that follow in the table.
void LoadOutputEncoding(Script& script, FontModel& model, const std::string& name);

// Font f has a use for glyph names: an ENCODING, BYNAME, a code given by
// name, or COMPOSE.
bool NeedsGlyphNames(const FontModel& model, uint8_t f);

// The names of font f from the files of the TeX tree alone (ENCODING, the
// map file, the VF, the AFM), before its data is loaded; kept in
// model.slots[f].glyphNames and logged when found.
void LoadTreeGlyphNames(Script& script, FontModel& model, uint8_t f);
// Once its data is loaded (`codingScheme` is its own): the names of font
// f, the known encoding of its CODINGSCHEME last; logs where they came
// from, or that it has none.
void LoadFontGlyphNames(Script& script, FontModel& model, uint8_t f,
                        const std::string& codingScheme);

// The glyph lists of the TeX tree, glyph name to Unicode: glyphlist.txt,
// then texglyphlist.txt for the names it adds (kpathsea's "map" format,
// else "texmfscripts"). A list that cannot be found is an error.
GlyphList ReadGlyphLists(Script& script);

}  // namespace glymix
