#pragma once
// The program's main line: everything between start and exit, in order.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "base/version.h"
#include "driver/run_context.h"

namespace glymix {

constexpr const char* kBanner = "This is Glymix (version " GLYMIX_VERSION ")";
constexpr const char* kUsage =
    "Usage: Glymix <datafile> [<macro defs>] [/l:<logfile>] [/u:<default dirs>]";
constexpr const char* kVersionLine = "glymix " GLYMIX_VERSION;
// The lines of --help.
extern const char* const kHelpLines[];

// Exit statuses: the VPL was written and no error was reported; errors
// were reported and the VPL was written all the same; the run failed
// (severe errors, no MAP TABLE, an output file that could not be written,
// which ends the run at once even after the VPL).
constexpr int kExitClean = 0;
constexpr int kExitErrors = 1;
constexpr int kExitFailed = 2;

// One whole run with the given command-line parameters (without the
// program name); returns the exit status. `errors` takes the one line that
// says why the run ended when the console cannot be written.
int RunGlymix(const std::vector<std::string>& args, std::ostream& console,
              const HostEnvironment& env, std::ostream& errors = std::cerr);

// The phases of a run, in the order RunGlymix calls them (see
// docs/run-sequence.md): the MAP TABLE, the header sources, the table's
// own values in output units, AUTOTFM, each component font, PHANTOM, the
// LIGTABLE merge, the output names, the saved table, the purge, the VPL,
// the check of the base fonts, the proof sheet, the .fd file, the
// installation, the summary.
namespace run_phase {
void ReadMapTableFile(RunContext& ctx);
void ReadHeaderSources(RunContext& ctx);
// The glyph names of the component fonts that need them, from the TeX
// tree's files, before any font is loaded.
void LoadGlyphNames(RunContext& ctx);
// OUTPUT (COMPOSE): the free codes of OUTPUT's ENCODING that decompose
// into a letter and accents one font has by name become composites.
void ComposeLetters(RunContext& ctx);
void ConvertTableValues(RunContext& ctx);
void ApplyAutoTfm(RunContext& ctx);
void ProcessFont(RunContext& ctx, uint8_t f);
// After the last font: the names that waited for a font that was never
// loaded; the codes of OUTPUT's ENCODING left empty.
void FinishGlyphNames(RunContext& ctx);
void ApplyPhantom(RunContext& ctx);
void FinishLigTables(RunContext& ctx);
// An output that would take the place of another output or of a file the
// run read is a severe error: then no output is written, and a LOG named
// after an input is dropped.
void CheckOutputFiles(RunContext& ctx);
void WriteSaveTable(RunContext& ctx);
void PurgeLists(RunContext& ctx);
void WriteVplFile(RunContext& ctx);
// After the VF and TFM files: whether TeX and the drivers find every font
// the virtual font selects.
void CheckBaseFonts(RunContext& ctx);
// After the VPL, when OUTPUT (PROOF) or /P asks for it.
void WriteProofSheetFile(RunContext& ctx);
// When OUTPUT (FD) asks for it: the family's .fd file with this shape.
void WriteFdFile(RunContext& ctx);
// With /I: the VF, TFM and .fd files into the user's TeX tree.
void InstallFont(RunContext& ctx);
void Summary(RunContext& ctx);
}  // namespace run_phase

}  // namespace glymix
