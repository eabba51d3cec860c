/*
 * Runs the stages of a compilation over one shared VplFont: read, check, pack the dimensions,
 * write the TFM bytes, then the VF bytes. The order is fixed, because a stage works on what the
 * one before left in the font. Messages gather in one console and are handed over at the end, also
 * when the dimension lists hang and no files are made.
 */
#include "vplcompiler/vpl_compiler.h"

#include <memory>

#include "fontformat/pl_scanner.h"
#include "vplcompiler/tfm_writer.h"
#include "vplcompiler/vf_writer.h"
#include "vplcompiler/vpl_font.h"
#include "vplcompiler/vpl_font_check.h"
#include "vplcompiler/vpl_reader.h"

namespace glymix::vpl {

bool VplCompilation::HasErrors() const {
  for (const pl::VptovfMessage& m : messages)
    if (m.IsError()) return true;
  return false;
}

std::string VplCompilation::PrintedText() const {
  std::string t;
  for (const pl::VptovfMessage& m : messages) t += m.text;
  return t;
}

VplCompilation CompileVpl(std::string_view text) {
  VplCompilation result;
  pl::VptovfConsole console;
  pl::PlScanner scanner(text, console);
  // The font holds large tables; it lives on the heap.
  auto font = std::make_unique<VplFont>();
  // Moves result away, so it may run only once, as CompileVpl returns.
  auto finish = [&](bool completed) {
    result.completed = completed;
    result.messages = console.TakeMessages();
    return std::move(result);
  };

  ReadVpl(scanner, *font, console);
  if (font->dims.Hung()) return finish(false);
  result.ligLoop =
      CheckVplFont(*font, console, [&] { ReportDimensionOverflow(scanner, console); });
  result.packing = PackDimensions(*font, console);
  if (font->dims.Hung()) return finish(false);
  result.tfm = WriteTfm(*font, console);
  result.vf = WriteVf(*font);
  return finish(true);
}

}  // namespace glymix::vpl
