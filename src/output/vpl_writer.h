#pragma once
// Writes the virtual font as a virtual property list (VPL). The model is
// written as it stands; PrepareOutput makes it ready first.

#include <cstddef>
#include <string>
#include <vector>

#include "base/date_text.h"
#include "base/line_sink.h"
#include "model/font_model.h"

namespace glymix {

// The VPL as one text, every line ended by "\n", as the VPL compiler reads
// it. Where each line ends is kept apart: a line holds whatever its value
// holds, and the file gets the lines as they were written.
struct VplText {
  std::string text;
  std::vector<std::size_t> lineEnds;  // the offset of each line's "\n"

  void EndLine() {
    lineEnds.push_back(text.size());
    text += '\n';
  }
  void Clear() {
    text.clear();
    lineEnds.clear();
  }
};

// `now` is the date of the VTITLE's date line; `out` is cleared first.
void WriteVplText(const FontModel& model, const DateTime& now, VplText& out);
// The lines of `text` to `out`, one WriteLine each.
void WriteVplLines(const VplText& text, LineSink& out);
// Both of the above.
void WriteVpl(const FontModel& model, const DateTime& now, LineSink& out);

}  // namespace glymix
