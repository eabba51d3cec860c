#pragma once
// Writes the proof sheet of the virtual font: a plain TeX file that sets
// every code of the font in a chart, each glyph with the real font and code
// it comes from (or "DVI" for a glyph built of DVI commands), the
// ligature/kern pairs of the font, its chains of larger sizes and, for a
// text font, a sample paragraph. Like the VPL it is written from a model
// that PrepareOutput made ready; it corrects nothing.

#include <string>

#include "base/date_text.h"
#include "base/line_sink.h"
#include "model/font_model.h"

namespace glymix {

// The proof sheet's file beside the VPL file `vplName`: its directory and
// its name, in the case it is written, with "-proof.tex".
std::string ProofSheetFileName(const std::string& vplName);

// The name TeX loads the virtual font by: the VPL file's name without
// directory and extension.
std::string ProofFontName(const std::string& vplName);

// The sheet of the font that the model's outputName (the VPL file) names;
// `now` is the date it shows.
void WriteProofSheet(const FontModel& model, const DateTime& now, LineSink& out);

}  // namespace glymix
