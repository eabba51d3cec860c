#pragma once
// A compiler of virtual property list text into the TFM and VF files that
// TeX Live's vptovf (run without --verbose) writes for it, byte for byte,
// together with everything vptovf prints while doing so.
//
// vptovf never refuses to write its files: after an error it goes on (the
// property in error is skipped or its value taken as 0) and writes both
// files, but it ends with exit status 1, and a caller should take such
// files as unusable. Remarks that are no errors (dimensions rounded to fit
// the TFM tables, characters created because something refers to them, a
// broken NEXTLARGER cycle, ligatures cleared because of a loop, a
// dimension too large, written as 0) leave the exit status 0.
//
// A few VPLs make vptovf loop for ever (a dimension read as
// 2047.9999995 or more, which equals the end mark of its sorted lists, or
// an interval search that wraps around); `completed` is then false and
// there are no files.
//
// Usage:
//   VplCompilation r = CompileVpl(vplText);
//   if (r.ExitStatus() != 0) ...            // vptovf would fail
//   r.Packing(DimensionKind::Height).printedAmount  // "0.0082302" or ""
//   write r.tfm and r.vf                    // what vptovf writes

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vplcompiler/dimension_packing.h"
#include "vplcompiler/vpl_font_check.h"
#include "fontformat/vptovf_console.h"

namespace glymix::vpl {

struct VplCompilation {
  bool completed = true;
  std::vector<uint8_t> tfm;
  std::vector<uint8_t> vf;
  // In vptovf's order. Error messages carry the line number and the two
  // lines of context vptovf prints.
  std::vector<pl::VptovfMessage> messages;
  // Per DimensionKind: how the dimensions were fitted into the TFM tables.
  PackingReport packing;
  // The pair an infinite ligature loop starts with, when vptovf found one
  // (and cleared every ligature).
  std::optional<LigLoopStart> ligLoop;

  bool HasErrors() const;
  // vptovf's exit status: 1 after any error, else 0.
  int ExitStatus() const { return HasErrors() ? 1 : 0; }
  // Everything vptovf writes on standard error, in order.
  std::string PrintedText() const;
  const DimensionPacking& Packing(DimensionKind kind) const { return packing[static_cast<int>(kind)]; }
};

// `text` is read as bytes; lines end at LF, CR or CR LF.
VplCompilation CompileVpl(std::string_view text);

}  // namespace glymix::vpl
