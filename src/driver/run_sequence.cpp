#include "driver/run_sequence.h"

#include <memory>

#include "driver/parameters.h"
#include "driver/program_stop.h"
#include "driver/text_format.h"
#include "engine/cleaning_pass.h"
#include "engine/conversion_pass.h"
#include "engine/font_check.h"
#include "engine/joining_pass.h"
#include "engine/lig_program.h"
#include "engine/output_checks.h"
#include "maptable/font_data_loader.h"
#include "maptable/map_table_reader.h"
#include "maptable/map_table_writer.h"
#include "output/lig_listing.h"
#include "output/vpl_writer.h"
#include "platform/output_failure.h"
#include "platform/text_file.h"

namespace glymix {
namespace {

// A LIGTABLE listing goes to the LOG only.
void ListToLog(RunContext& ctx, const std::string& title, const LigList& mainList,
               const LigList& boundaryList) {
  const bool echo = ctx.state.consoleEcho;
  ctx.state.consoleEcho = false;
  ListLigtable(ctx, title, mainList, boundaryList);
  ctx.state.consoleEcho = echo;
}

void ScaleDviList(DviList& list, long double scale) {
  for (DviNode& n : list) {
    switch (n.kind) {
      case DviKind::SetRule:
        n.value1 *= scale;
        n.value2 *= scale;
        break;
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown:
        n.value1 *= scale;
        break;
      default:
        break;
    }
  }
}

bool InUse(const CharMapEntry& e) {
  return e.status == CharStatus::Map || e.status == CharStatus::SetDvi;
}

void AssignAutoTfm(CharMapEntry& e, uint8_t code, AutoTfmMode mode, uint8_t font, bool width) {
  e.tfmChar = mode == AutoTfmMode::AutoTfmMapChar ? e.mapChar : code;
  if (!e.autoTfmWidthGiven) e.autoTfmWidth = width;
  e.tfmFont = font;
  e.tfmData = true;
  e.tfmGiven = true;
}

// Creates an output file, writes it and replaces the old one.
template <class Writer>
void WriteOutputFile(const std::string& name, Writer write) {
  TextOutputFile file;
  if (!file.Create(name)) throw OutputFailure("glymix: cannot create file " + name);
  write(file);
  file.Close();
}

}  // namespace

std::string OutputFileName(const std::string& given, const std::string& defaultOutputDir,
                           const std::string& defaultExtension) {
  FileNameParts parts = SplitFileName(given);
  if (IsEmptyOrBlank(parts.directory)) parts.directory = defaultOutputDir;
  if (IsEmptyOrBlank(parts.name)) parts.name = "NONAME";
  if (IsEmptyOrBlank(parts.extension)) parts.extension = defaultExtension;
  return JoinPath(parts.directory, parts.name + parts.extension);
}

namespace run_phase {

void ReadHeaderSources(RunContext& ctx) {
  RunSettings& s = ctx.model.settings;
  HeaderTriple& work = ctx.model.work.header;
  if (s.headerFont == -9999) s.headerFont = 0;
  if (s.headerFont >= 0) {
    const int n = s.headerFont;
    if (n <= kMaxFont && ctx.model.slots[static_cast<std::size_t>(n)].defined) {
      FontSlot& slot = ctx.model.slots[static_cast<std::size_t>(n)];
      work.Reset();
      ctx.state.inScript = true;
      ReadHeaderData(ctx, slot.fontName, work);
      ctx.state.inScript = false;
      HeaderMerge(ctx, work, slot.fontAt, slot.fontAtGiven);
    } else {
      ctx.Log("Font number " + FormatInt(n) + " is not defined");
    }
  }
  if (!s.headerFile.empty()) {
    work.Reset();
    ctx.state.inScript = true;
    ReadHeaderData(ctx, s.headerFile, work);
    ctx.state.inScript = false;
    HeaderMerge(ctx, work, work.data.designSize, false);
  }
}

void ConvertTableValues(RunContext& ctx) {
  RunSettings& s = ctx.model.settings;
  const HeaderData& out = s.header.data;
  ctx.tableScale = (s.tbfSize * out.designUnits) / (s.tbfUnits * out.designSize);
  const long double scale = ctx.tableScale;
  for (int k = 2; k <= kFontDimenCount; ++k) s.header.fontDimen[k] *= scale;
  for (CharMapEntry& e : ctx.model.chars) {
    if (e.charWdGiven) e.charWd *= scale;
    if (e.charHtGiven) e.charHt *= scale;
    if (e.charDpGiven) e.charDp *= scale;
    if (e.charIcGiven) e.charIc *= scale;
    if (e.pkWidthGiven) e.pkWidth *= scale;
    if (e.status == CharStatus::SetDvi) ScaleDviList(e.dviList, scale);
  }
  for (LigRecord* r = s.tableLigTable.head; r; r = r->next)
    if (r->kind == TLig::Krn) r->kern *= scale;
}

void ApplyAutoTfm(RunContext& ctx) {
  const OptionSet& global = ctx.model.settings.options;
  for (int c = 0; c < 256; ++c) {
    CharMapEntry& e = ctx.model.chars[static_cast<std::size_t>(c)];
    if (!InUse(e) || e.tfmGiven) continue;
    const uint8_t code = static_cast<uint8_t>(c);
    if (e.mapFont <= kMaxFont) {
      const FontSlot& slot = ctx.model.slots[e.mapFont];
      if (slot.defined && slot.autoTfmMode != AutoTfmMode::None)
        AssignAutoTfm(e, code, slot.autoTfmMode, slot.autoTfmFont, slot.autoTfmWidth);
    }
    if (global.autoTfmMode != AutoTfmMode::None)
      AssignAutoTfm(e, code, global.autoTfmMode, global.autoTfmFont, global.autoTfmWidth);
  }
}

void ProcessFont(RunContext& ctx, uint8_t f) {
  FontSlot& slot = ctx.model.slots[f];
  const OptionSet& global = ctx.model.settings.options;
  WorkFont& work = ctx.model.work;

  // 1. Options without their own given-flag value take the global one.
  if (!slot.phantomGiven) slot.phantom = global.phantom;
  if (!slot.noNextCharGiven) slot.noNextChar = global.noNextChar;
  if (!slot.autoTfmWidthGiven) slot.autoTfmWidth = global.autoTfmWidth;

  // 2-4. Load the font data.
  const std::string dataName = IsEmptyOrBlank(slot.tfmInput) ? slot.fontName : slot.tfmInput;
  ResetWorkFont(work);
  ctx.state.inScript = true;
  ReadFontData(ctx, dataName, work);
  ctx.state.inScript = false;

  // 5-6. Check it and take over its header values.
  FontCheck(ctx, work.header.data, work.header.fontDimen, work.chars, work.ligList);
  if (!slot.checksumGiven) slot.checksum = work.header.data.checksum;
  slot.designSize = work.header.data.designSize;
  slot.designUnits = work.header.data.designUnits;

  // 7-8. Effective options of this font.
  FontOptions& opt = ctx.fontOptions;
  opt.trace = slot.traceGiven ? slot.trace : global.trace;
  opt.includeChar = slot.includeCharGiven ? slot.includeChar : global.includeChar;
  opt.ligTable = slot.ligTableGiven ? slot.ligTable : global.ligTable;
  opt.newDiscard = slot.newDiscardGiven ? slot.newDiscard : global.newDiscard;
  if (!opt.ligTable) work.ligList.clear();

  // 9-14. Cleaning and conversion, to the LOG only without SCREEN.
  if (!global.screen) ctx.state.consoleEcho = false;
  CleaningPass(ctx, f, work);
  if (opt.trace == 1 || opt.trace == 3)
    ListToLog(ctx, " Font D " + FormatInt(f) + " (Clean)", work.ligList, work.boundaryList);
  if (slot.fontAt <= 0.0L) {
    ctx.LogError("*** Error : FONTAT for font D " + FormatInt(f) + " is < 0 : " +
                 FormatRealSci(slot.fontAt));
    ctx.Log("            FONTAT is set to 1.0");
    slot.fontAt = 1.0L;
  }
  ConversionPass(ctx, f, work.prototypes, work);
  if (opt.trace == 2 || opt.trace == 3)
    ListToLog(ctx, " Font D " + FormatInt(f) + " (Conv)", work.ligList, work.boundaryList);
  ctx.state.consoleEcho = true;

  // 16. Join it into the virtual font.
  JoiningPass(ctx, f, work.prototypes, work);
}

void ApplyPhantom(RunContext& ctx) {
  for (CharMapEntry& e : ctx.model.chars) {
    if (!InUse(e) || e.phantomGiven) continue;
    if (e.mapFont <= kMaxFont) {
      const FontSlot& slot = ctx.model.slots[e.mapFont];
      if (slot.defined && slot.phantom) e.phantom = true;
    }
  }
}

void FinishLigTables(RunContext& ctx) {
  FontModel& m = ctx.model;
  CheckOutputChars(ctx);
  CheckExternalLigtable(ctx, true);

  const uint8_t trace = m.settings.options.trace;
  ctx.fontOptions.trace = trace;
  if (trace >= 1 && trace <= 3) {
    for (LigList* list : {&m.joinedLigList, &m.joinedBoundaryList})
      for (LigRecord* r = list->head; r; r = r->next)
        if (IsActiveState(r->state)) r->state = LigState::Active;
    ListToLog(ctx, " Joined LIGTABLE", m.joinedLigList, m.joinedBoundaryList);
  }
  if (!m.settings.tableLigTable.empty()) {
    ctx.Log("Add new records to LIGTABLE ...");
    MergeExternalLigtable(ctx);
    if (trace == 1 || trace == 3)
      ListToLog(ctx, " External LIGTABLE", m.settings.tableLigTable, LigList{});
    if (trace == 2 || trace == 3)
      ListToLog(ctx, " Output LIGTABLE", m.joinedLigList, m.joinedBoundaryList);
  }
}

void WriteSaveTable(RunContext& ctx) {
  RunSettings& s = ctx.model.settings;
  if (s.saveTableName.empty()) return;
  s.saveTableName = OutputFileName(s.saveTableName, ctx.defaultOutputDir, ".TBF");
  ctx.Log("File " + s.saveTableName + " is used for resulting MAP TABLE");
  WriteOutputFile(s.saveTableName, [&](LineSink& out) { WriteMapTable(ctx, out); });
}

void PurgeLists(RunContext& ctx) {
  PurgeLigList(ctx, ctx.model.joinedLigList, true);
  PurgeLigList(ctx, ctx.model.joinedBoundaryList, true);
  PurgeLigList(ctx, ctx.model.settings.tableLigTable, true);
}

void WriteVplFile(RunContext& ctx) {
  RunSettings& s = ctx.model.settings;
  if (ctx.state.severeError) {
    ctx.LogError("*** No output due to severe errors!");
    return;
  }
  s.outputName = OutputFileName(s.outputName, ctx.defaultOutputDir, ".VPL");
  ctx.Log("File " + s.outputName + " is used for OUTPUT data");
  WriteOutputFile(s.outputName, [&](LineSink& out) { WriteVpl(ctx, out); });
}

void Summary(RunContext& ctx) {
  ctx.state.logEnabled = false;
  if (ctx.state.errorFlag) {
    ctx.Log("There were errors in creating *.VPL file");
    ctx.Log("See LOG file for more information");
  }
  ctx.log.CloseLog();
}

}  // namespace run_phase

namespace {

int Run(RunContext& ctx, const std::vector<std::string>& args) {
  // 1-2. Banner, or the usage text.
  ctx.console.WriteLine("");
  ctx.console.WriteLine(kBanner);
  if (args.empty()) {
    ctx.console.WriteLine(kUsage);
    return 0;
  }

  // 3-5. The model is reset with the context; then the parameters.
  ctx.state.inScript = false;
  ProcessParameters(ctx, args);
  ctx.state.logEnabled = true;

  // 6. A MAP TABLE must be named.
  if (IsEmptyOrBlank(ctx.mapTableName)) {
    ctx.Log("*** Error : no MAP TABLE name is specified");
    ctx.state.severeError = true;
    ctx.log.CloseLog();
    return 0;
  }

  // 7. The MAP TABLE.
  ctx.model.settings.header.Reset();
  ctx.state.inScript = true;
  ReadMapTable(ctx, ctx.mapTableName);
  ctx.state.inScript = false;

  // 8-11. Header sources, MAP TABLE units, AUTOTFM.
  run_phase::ReadHeaderSources(ctx);
  run_phase::ConvertTableValues(ctx);
  run_phase::ApplyAutoTfm(ctx);

  // 12. The component fonts, in ascending order.
  for (int f = 0; f <= kMaxFont; ++f)
    if (ctx.model.slots[static_cast<std::size_t>(f)].defined)
      run_phase::ProcessFont(ctx, static_cast<uint8_t>(f));

  // 13-21. Finish the virtual font and write it.
  run_phase::ApplyPhantom(ctx);
  run_phase::FinishLigTables(ctx);
  run_phase::WriteSaveTable(ctx);
  run_phase::PurgeLists(ctx);
  run_phase::WriteVplFile(ctx);
  run_phase::Summary(ctx);
  return 0;
}

// The run with its two early ends: HALTPGM and a failed output file.
int RunUntilEnd(RunContext& ctx, const std::vector<std::string>& args) {
  try {
    return Run(ctx, args);
  } catch (const ProgramStop& stop) {
    return stop.exitStatus;
  } catch (const OutputFailure& failure) {
    // Keep what the LOG holds so far; the message names the file.
    try {
      ctx.log.CloseLog();
    } catch (const OutputFailure&) {
    }
    try {
      ctx.console.WriteLine(failure.what());
    } catch (const OutputFailure&) {
    }
    return 1;
  }
}

}  // namespace

int RunGlymix(const std::vector<std::string>& args, std::ostream& console,
              const HostEnvironment& env) {
  auto ctx = std::make_unique<RunContext>(console, env);
  const int status = RunUntilEnd(*ctx, args);
  // Console lines that still wait in the stream's buffer go out now; a
  // console that cannot take them ends the run with status 1.
  try {
    ctx->console.Flush();
  } catch (const OutputFailure&) {
    return 1;
  }
  return status;
}

}  // namespace glymix
