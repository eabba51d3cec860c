#pragma once
// What vptovf would make of the VPL about to be written, reported before it
// is written:
// - for each kind of dimension (widths, heights, depths, italic
//   corrections) with more distinct values than a TFM file holds, a
//   warning with how many there are, how many fit and vptovf's own amount
//   of rounding; the LOG then lists every character whose value changes;
// - anything else vptovf would print (an error, or a remark that it had
//   to change the font) is an error: glymix does not end in success with a
//   VPL that vptovf rejects or changes.

#include "base/reporter.h"
#include "vplcompiler/vpl_compiler.h"
#include "model/font_model.h"

namespace glymix {

void ReportVptovfVerdict(Reporter& report, const FontModel& model,
                         const vpl::VplCompilation& compiled);

}  // namespace glymix
