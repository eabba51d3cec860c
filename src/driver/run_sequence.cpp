#include "driver/run_sequence.h"

#include <bitset>
#include <memory>
#include <optional>
#include <string_view>

#include "base/limits.h"
#include "base/output_failure.h"
#include "base/program_stop.h"
#include "base/text_format.h"
#include "base/work_limit.h"
#include "driver/output_clash.h"
#include "driver/output_refusal.h"
#include "driver/parameters.h"
#include "engine/auto_tfm.h"
#include "engine/base_font_check.h"
#include "engine/compose_plan.h"
#include "engine/composite_placement.h"
#include "engine/font_processing.h"
#include "engine/header_sources.h"
#include "engine/lig_loop_break.h"
#include "engine/lig_program.h"
#include "engine/output_preparation.h"
#include "engine/own_lig_table.h"
#include "engine/phantom.h"
#include "engine/table_units.h"
#include "engine/virtual_char_check.h"
#include "engine/vptovf_verdict.h"
#include "vplcompiler/vpl_compiler.h"
#include "maptable/font_data_loader.h"
#include "maptable/font_glyph_names.h"
#include "maptable/glyph_name_codes.h"
#include "maptable/map_table_reader.h"
#include "output/fd_file.h"
#include "output/font_installation.h"
#include "model/vocabulary.h"
#include "output/lig_listing.h"
#include "output/map_table_writer.h"
#include "output/proof_sheet.h"
#include "output/vpl_writer.h"
#include "platform/host_path.h"
#include "platform/interrupts.h"
#include "platform/openout_rule.h"

namespace glymix {
namespace {

// Creates an output file, writes it and replaces the old one.
template <class Writer>
void WriteOutputFile(LineFileFactory& files, const std::string& name, Writer write) {
  std::unique_ptr<LineFile> file = files.Create(name);
  if (!file) {
    // Why, as the system says it, and the option that puts it elsewhere.
    const std::string reason = files.FailureReason();
    throw OutputFailure("glymix: cannot create file " + name +
                        (reason.empty() ? "" : ": " + reason) +
                        "; /O:DIR writes the output files elsewhere");
  }
  write(*file);
  file->Close();
}

// The names the saved table and the VPL are written under.
std::string SaveTableFileName(const RunContext& ctx) {
  return OutputFileName(ctx.model.settings.saveTableName, ctx.defaultOutputDir, ".TBF");
}
std::string VplFileName(const RunContext& ctx) {
  return OutputFileName(ctx.model.settings.outputName, ctx.defaultOutputDir, ".VPL");
}

// The shape of the family that OUTPUT (FD) declares this font as.
FdShape OwnFdShape(const RunContext& ctx) {
  // OUTPUT's ENCODING file tells the .fd file its LaTeX encoding.
  return FdShapeOf(ctx.model.settings.fd, VplFileName(ctx), ctx.model.settings.outputEncoding);
}

// The VF and TFM files beside the VPL: the name as the table wrote it, the
// extension in lower case, as TeX looks them up.
struct CompiledFontFile {
  const char* what;
  const char* extension;
  std::vector<uint8_t> vpl::VplCompilation::*bytes;
  std::string RunContext::*written;  // where the run notes the file it wrote
};
constexpr CompiledFontFile kCompiledFontFiles[] = {
    {"VF", ".vf", &vpl::VplCompilation::vf, &RunContext::vfWritten},
    {"TFM", ".tfm", &vpl::VplCompilation::tfm, &RunContext::tfmWritten}};

// The files this run is going to write, the LOG first (it is being
// written from the first message on). A further output of the run adds
// its entry here, so that it is checked as these are; one whose name
// comes from the MAP TABLE gives that name too (without the /O folder),
// for TeX's rule.
std::vector<OutputFile> PlannedOutputs(const RunContext& ctx) {
  const RunSettings& s = ctx.model.settings;
  std::vector<OutputFile> outputs;
  if (ctx.state.logOpen || ctx.state.logEnabled) outputs.push_back({"LOG", ctx.log.FileName()});
  if (!s.saveTableName.empty())
    outputs.push_back(
        {"SAVETABLE", SaveTableFileName(ctx), OutputFileName(s.saveTableName, "", ".TBF"),
         s.saveTableAt});
  if (!ctx.state.severeError) {
    const std::string vpl = VplFileName(ctx);
    // The table's own name, when it gave one, and the names beside it.
    const std::string tableVpl =
        s.outputName.empty() ? std::string() : OutputFileName(s.outputName, "", ".VPL");
    const auto beside = [&](const std::string& name) {
      return tableVpl.empty() ? std::string() : name;
    };
    outputs.push_back({"OUTPUT", vpl, tableVpl, s.outputAt});
    if (s.writeVf) {
      for (const CompiledFontFile& file : kCompiledFontFiles)
        outputs.push_back({file.what, FileBeside(vpl, file.extension),
                           beside(FileBeside(tableVpl, file.extension)), s.outputAt});
    }
    if (s.writeProof)
      outputs.push_back({"PROOF", ProofSheetFileName(vpl), beside(ProofSheetFileName(tableVpl)),
                         s.outputAt});
    if (s.fd.wanted) {
      const FdShape shape = OwnFdShape(ctx);
      outputs.push_back(
          {"FD", FdFileName(shape, vpl), beside(FdFileName(shape, tableVpl)), s.outputAt});
    }
    if (ctx.install) {
      // The files the installation would replace in the user's tree; their
      // names are the user's (/I), not the table's.
      const UserTexTree tree = FindUserTexTree();
      if (!tree.root.empty()) {
        const auto installed = [&](InstalledKind kind, const std::string& source) {
          outputs.push_back({"INSTALL", InstallTarget(tree.root, kind, source)});
        };
        installed(InstalledKind::Vf, FileBeside(vpl, ".vf"));
        installed(InstalledKind::Tfm, FileBeside(vpl, ".tfm"));
        if (s.fd.wanted) installed(InstalledKind::Fd, FdFileName(OwnFdShape(ctx), vpl));
      }
    }
  }
  return outputs;
}

// Locks the folders of the files against another run (output_lock.h),
// telling the user when it has to wait.
void LockFolders(RunContext& ctx, const std::vector<std::string>& dosNames) {
  std::vector<std::string> hostNames;
  for (const std::string& n : dosNames) hostNames.push_back(HostPath(n));
  ctx.outputLock.Acquire(hostNames, [&](const std::string& folder) {
    ctx.report.Info("Waiting for another run of glymix that writes into " +
                    (folder == "." ? std::string("the current folder") : folder) + " ...");
    ctx.console.Flush();  // seen while it waits
  });
}

// Puts the LOG in place, its folder locked first when the run ends before
// its outputs were checked.
void PutLogInPlace(RunContext& ctx) {
  if (ctx.state.logOpen) LockFolders(ctx, {ctx.log.FileName()});
  ctx.log.CloseLog();
}

}  // namespace

namespace run_phase {

void ReadMapTableFile(RunContext& ctx) {
  ctx.model.settings.header.Reset();
  ScriptReading reading(ctx.report);
  ReadMapTable(ctx.script, ctx.model, ctx.mapTableName);
}

void ReadHeaderSources(RunContext& ctx) {
  HeaderSources sources(ctx.report, ctx.model);
  HeaderTriple& work = ctx.model.work.header;
  if (const FontSlot* slot = sources.HeaderFont()) {
    PositionScope atMapFont(ctx.report, slot->at);
    work.Reset();
    {
      ScriptReading reading(ctx.report);
      ReadHeaderData(ctx.script, ctx.model, slot->fontName, work);
    }
    sources.MergeHeaderFont(*slot, work);
  }
  if (const std::string& file = ctx.model.settings.headerFile; !file.empty()) {
    work.Reset();
    {
      ScriptReading reading(ctx.report);
      ReadHeaderData(ctx.script, ctx.model, file, work);
    }
    sources.MergeHeaderFile(work);
  }
  // The design values are corrected at the HEADER line that gave them.
  PositionScope atDesignSize(ctx.report, ctx.model.settings.header.at.designSize);
  sources.Finish();
  // OUTPUT's ENCODING names the codes: it is the CODINGSCHEME unless the
  // HEADER gives one.
  RunSettings& s = ctx.model.settings;
  if (s.outputNames && !s.header.given.codingScheme) {
    const char* known = KnownCodingSchemeOf(s.outputEncoding);
    const std::string& name = s.outputNames->encodingName;
    // In capitals, as vptovf would write it.
    s.header.data.codingScheme = known ? known : UpperCase(name.empty() ? s.outputEncoding : name);
  }
}

void LoadGlyphNames(RunContext& ctx) {
  for (int f = 0; f <= kMaxFont; ++f) {
    const uint8_t font = static_cast<uint8_t>(f);
    if (ctx.model.slots[font].defined && NeedsGlyphNames(ctx.model, font))
      LoadTreeGlyphNames(ctx.script, ctx.model, font);
  }
}

void ComposeLetters(RunContext& ctx) {
  FontModel& model = ctx.model;
  if (!model.settings.compose) return;
  if (!model.settings.outputNames) {
    ctx.report.Report(Message::Error("COMPOSE composes nothing: OUTPUT has no ENCODING"));
    return;
  }
  const GlyphList list = ReadGlyphLists(ctx.script);
  const std::vector<PlannedComposite> plan = PlanComposites(model, list);
  if (plan.empty()) return;
  Message m = Message::Info(FormatInt(static_cast<int32_t>(plan.size())) +
                            " codes are composed of a letter and accents (COMPOSE):");
  for (const PlannedComposite& p : plan) {
    std::vector<AccentSpec> accents;
    std::string parts = p.baseName;
    for (const PlannedAccent& a : p.accents) {
      AccentSpec spec;
      spec.code = a.code;
      spec.font = p.font;
      spec.place = a.below ? AccentPlace::Below : AccentPlace::Above;
      accents.push_back(spec);
      parts += (a.below ? " under " : " + ") + a.glyph;
    }
    ComposeCharacter(model, p.code, p.font, p.base, accents);
    m.Then(4, model.settings.CharCode(p.code) + " " + p.name + ": " + parts + " of font D " +
                  FormatInt(p.font));
  }
  ctx.report.Report(m);
}

void ConvertTableValues(RunContext& ctx) {
  ctx.tableScale = glymix::ConvertTableValues(ctx.model.settings, ctx.model.chars);
}

void ApplyAutoTfm(RunContext& ctx) {
  FontModel& m = ctx.model;
  std::bitset<256> mapped;
  glymix::ApplyAutoTfm(m.settings.options, m.slots, m.chars, &mapped);
  // A SETCHAR by name gives its name to the TFM character it became.
  for (int c = 0; c < 256; ++c)
    if (mapped[static_cast<std::size_t>(c)])
      m.tfmCharNames[static_cast<std::size_t>(c)] = m.mapCharNames[static_cast<std::size_t>(c)];
}

void ProcessFont(RunContext& ctx, uint8_t f) {
  // What the font's processing reports is the work of its MAPFONT.
  PositionScope atMapFont(ctx.report, ctx.model.slots[f].at);
  FontProcessing font(ctx.report, ctx.model, f);
  font.Start();
  {
    ScriptReading reading(ctx.report);
    ReadFontData(ctx.script, ctx.model, font.DataName(), ctx.model.work);
    // The glyph names of the font, and the codes given by them.
    if (NeedsGlyphNames(ctx.model, f))
      LoadFontGlyphNames(ctx.script, ctx.model, f, ctx.model.work.header.data.codingScheme);
    ResolveGlyphNames(ctx.report, ctx.model, f);
  }
  font.CheckFont();

  const FontOptions& opt = font.Options();
  const std::string title = " Font D " + FormatInt(f);
  {
    // Cleaning and conversion report to the LOG only without SCREEN.
    std::optional<ConsoleEchoOff> logOnly;
    if (!ctx.model.settings.options.screen) logOnly.emplace(ctx.report);

    font.Clean();
    if (opt.trace == 1 || opt.trace == 3)
      ListLigtable(ctx.report, ctx.model.settings, title + " (Clean)", ctx.model.work.ligList,
                   ctx.model.work.boundaryList);
    font.FixFontAt();
    font.Convert();
    if (opt.trace == 2 || opt.trace == 3)
      ListLigtable(ctx.report, ctx.model.settings, title + " (Conv)", ctx.model.work.ligList,
                   ctx.model.work.boundaryList);
  }

  // Joining it into the virtual font; its messages reach the console.
  font.Join();
}

void FinishGlyphNames(RunContext& ctx) {
  FontModel& model = ctx.model;
  ResolveGlyphNames(ctx.report, model, std::nullopt);
  if (!model.settings.outputNames) return;
  // The codes of the virtual font's encoding that nothing fills, in one block.
  const GlyphNames& names = *model.settings.outputNames;
  std::vector<std::string> lines;
  std::string line;
  int empty = 0;
  for (int c = 0; c < 256; ++c) {
    const uint8_t code = static_cast<uint8_t>(c);
    if (!names.Has(code) || model.chars[code].glyph != GlyphSource::Unknown) continue;
    ++empty;
    const std::string item = names.names[code] + " (" + model.settings.CharCode(code) + ")";
    if (!line.empty() && line.size() + item.size() + 2 > 66) {
      lines.push_back(line + ",");
      line.clear();
    }
    line += (line.empty() ? "" : ", ") + item;
  }
  if (empty == 0) return;
  lines.push_back(line);
  Message m = Message::Info(FormatInt(empty) + " codes of the encoding " + names.file);
  m.Then(2, "are left empty:");
  for (const std::string& l : lines) m.Then(4, l);
  ctx.report.Report(m);
}

void ApplyPhantom(RunContext& ctx) { glymix::ApplyPhantom(ctx.model.slots, ctx.model.chars); }

void FinishLigTables(RunContext& ctx) {
  FontModel& m = ctx.model;
  CheckVirtualChars(ctx.report, m);
  CheckOwnLigtable(ctx.report, m, true);

  const uint8_t trace = m.settings.options.trace;
  if (trace >= 1 && trace <= 3) {
    MarkActive(m.joinedLigList);
    MarkActive(m.joinedBoundaryList);
    ListLigtable(ctx.report, m.settings, " Joined LIGTABLE", m.joinedLigList,
                 m.joinedBoundaryList);
  }
  if (!m.settings.ownLigTable.empty()) {
    ctx.report.Info("Add new records to LIGTABLE ...");
    MergeOwnLigtable(ctx.report, m);
    if (trace == 1 || trace == 3)
      ListLigtable(ctx.report, m.settings, " External LIGTABLE", m.settings.ownLigTable,
                   LigList{});
    if (trace == 2 || trace == 3)
      ListLigtable(ctx.report, m.settings, " Output LIGTABLE", m.joinedLigList,
                   m.joinedBoundaryList);
  }
}

void CheckOutputFiles(RunContext& ctx) {
  const std::vector<OutputFile> outputs = PlannedOutputs(ctx);
  bool logIsInput = false;
  for (const OutputClash& clash : FindOutputClashes(outputs, ctx.inputs)) {
    ctx.outputsClash = true;
    Message message = clash.message;
    if (outputs[clash.output].what == "LOG") {
      logIsInput = true;
      message.Then("The LOG file is not written");
    }
    ctx.report.Report(message);
  }
  if (logIsInput) ctx.log.Withhold();
  for (const Message& refused : RefusedOutputs(outputs, ReadOpenoutRule())) {
    ctx.outputsClash = true;
    ctx.report.Report(refused);
  }
  // From here to the LOG's close no other run writes into these folders.
  std::vector<std::string> names;
  for (const OutputFile& out : outputs) names.push_back(out.name);
  LockFolders(ctx, names);
}

void WriteSaveTable(RunContext& ctx) {
  RunSettings& s = ctx.model.settings;
  if (s.saveTableName.empty() || ctx.outputsClash) return;
  s.saveTableName = SaveTableFileName(ctx);
  ctx.report.Info("File " + s.saveTableName + " is used for resulting MAP TABLE");
  const SavedTableSource source{ctx.mapTableName, ctx.Now()};
  WriteOutputFile(ctx.files, s.saveTableName, [&](LineSink& out) {
    WriteMapTable(ctx.model, ctx.script.variables, source, out);
  });
}

void PurgeLists(RunContext& ctx) {
  PurgeLigList(ctx.model.settings, ctx.model.ligPool, ctx.model.joinedLigList, true);
  PurgeLigList(ctx.model.settings, ctx.model.ligPool, ctx.model.joinedBoundaryList, true);
  PurgeLigList(ctx.model.settings, ctx.model.ligPool, ctx.model.settings.ownLigTable, true);
}

void WriteVplFile(RunContext& ctx) {
  RunSettings& s = ctx.model.settings;
  if (ctx.state.severeError) {
    ctx.report.Report(Message::Error("No output due to severe errors!").Bare());
    return;
  }
  s.outputName = VplFileName(ctx);
  ctx.report.Info("File " + s.outputName + " is used for OUTPUT data");
  PrepareOutput(ctx.report, ctx.model);

  // The VPL is compiled as vptovf compiles it before it is written: a
  // ligature loop is broken, what a TFM file cannot hold is reported, and
  // so is anything else vptovf would say.
  const DateTime now = ctx.Now();
  VplText vpl;
  vpl::VplCompilation compiled;
  for (int round = 0;; ++round) {
    WriteVplText(ctx.model, now, vpl);
    compiled = vpl::CompileVpl(vpl.Text());
    if (!compiled.ligLoop || round == kMaxLoopBreaks) break;
    if (!BreakLigatureLoop(ctx.report, ctx.model, compiled.ligLoop->x, compiled.ligLoop->y))
      break;
  }
  ReportVptovfVerdict(ctx.report, ctx.model, compiled);
  WriteOutputFile(ctx.files, s.outputName, [&](LineSink& out) { WriteVplLines(vpl, out); });
  ctx.vplWritten = true;

  if (const std::optional<Message> clash = OwnFontNameClash(ctx.model, s.outputName)) {
    ctx.report.Report(*clash);
    return;
  }
  if (!s.writeVf || !compiled.completed) return;
  for (const CompiledFontFile& file : kCompiledFontFiles) {
    const std::string name = FileBeside(s.outputName, file.extension);
    const std::vector<uint8_t>& bytes = compiled.*file.bytes;
    ctx.report.Info("File " + name + " is used for " + file.what + " data");
    WriteOutputFile(ctx.files, name, [&](LineFile& out) {
      out.WriteBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
    ctx.*file.written = name;
  }
}

void WriteProofSheetFile(RunContext& ctx) {
  const RunSettings& s = ctx.model.settings;
  if (!s.writeProof || ctx.state.severeError) return;
  const std::string name = ProofSheetFileName(s.outputName);
  ctx.report.Info("File " + name + " is used for the PROOF sheet");
  const DateTime now = ctx.Now();
  WriteOutputFile(ctx.files, name,
                  [&](LineSink& out) { WriteProofSheet(ctx.model, now, out); });
}

void WriteFdFile(RunContext& ctx) {
  const RunSettings& s = ctx.model.settings;
  if (!s.fd.wanted || !ctx.vplWritten || OwnFontNameClash(ctx.model, s.outputName)) return;
  const FdShape shape = OwnFdShape(ctx);
  const std::string id =
      shape.encoding + "/" + shape.family + "/" + shape.series + "/" + shape.shape;
  if (!IsFdFontName(shape.fontName)) {
    ctx.report.Report(
        Message::Error("The font name " + shape.fontName +
                       " cannot stand in an .fd file: no FD file is written")
            .Then("give OUTPUT a name of letters, digits, \"-\", \"_\", \".\" and \"+\"")
            .At(s.fd.at));
    return;
  }
  const std::string name = FdFileName(shape, s.outputName);
  const std::optional<std::vector<std::string>> existing = ReadFdFile(name);
  if (!existing) {
    ctx.report.Report(Message::Error("File " + name + " was not written by glymix: it is kept")
                          .Then("and the shape " + id + " is not declared in it;")
                          .Then("move the file away or give FD another FAMILY")
                          .At(s.fd.at));
    return;
  }
  const std::string other = OtherFdFileTexFinds(SplitFileName(name).name + ".fd");
  if (!other.empty()) {
    ctx.report.Report(Message::Error("The .fd file of " + id + " would take the place of")
                          .Then(other + " wherever TeX finds it first;")
                          .Then("no FD file is written: give FD another FAMILY")
                          .At(s.fd.at));
    return;
  }
  ctx.report.Info("File " + name + " is used for the FD of " + id);
  const std::vector<std::string> lines = FdFileLines(shape, *existing, ctx.Now());
  WriteOutputFile(ctx.files, name, [&](LineSink& out) {
    for (const std::string& line : lines) out.WriteLine(line);
  });
  ctx.fdWritten = name;
}

void CheckBaseFonts(RunContext& ctx) {
  if (ctx.vfWritten.empty()) return;
  TexTreeFontSearch search;
  CheckBaseFontsFound(ctx.report, ctx.model, search);
}

void InstallFont(RunContext& ctx) {
  if (!ctx.install) return;
  const UserTexTree tree = FindUserTexTree();
  const RunSettings& s = ctx.model.settings;
  const bool fdMissing = s.fd.wanted && ctx.fdWritten.empty();
  if (!tree.error.empty() || ctx.vfWritten.empty() || ctx.tfmWritten.empty() || fdMissing) {
    const std::string why = !tree.error.empty()  ? tree.error
                            : !ctx.vplWritten    ? "the run wrote no font"
                            : fdMissing && !ctx.vfWritten.empty() && !ctx.tfmWritten.empty()
                                ? "its .fd file was not written"
                                : "its VF and TFM files were not written";
    ctx.report.Report(Message::Severe("The font is not installed: " + why));
    return;
  }
  FontToInstall font;
  font.vf = ctx.vfWritten;
  font.tfm = ctx.tfmWritten;
  font.fd = ctx.fdWritten;
  if (s.fd.wanted) font.shape = OwnFdShape(ctx);
  font.fontName = SplitFileName(s.outputName).name;
  glymix::InstallFont(ctx.report, tree.root, font, ctx.Now());
}

void Summary(RunContext& ctx) {
  ctx.state.logEnabled = false;
  if (ctx.state.errorFlag) {
    ctx.report.Info("There were errors in creating *.VPL file");
    if (!ctx.log.withheld()) ctx.report.Info("See LOG file for more information");
  }
  PutLogInPlace(ctx);
}

}  // namespace run_phase

const char* const kHelpLines[] = {
    "Usage: glymix [OPTION]... MAPTABLE [NAME=VALUE[/TYPE]]...",
    "Build a TeX virtual font (a VPL file) from the real fonts a MAP TABLE names.",
    "",
    "  MAPTABLE          the MAP TABLE; \".tbf\" is added to a name without extension",
    "                    (\".TBF\" when the name has upper-case letters)",
    "  NAME=VALUE[/TYPE] define the variable NAME for the table's macro language;",
    "                    TYPE is a value notation: B C D F H O (integer), R (real),",
    "                    b c d f h o (byte), @X (a string form); none: a string",
    "  /L:FILE           write the LOG to FILE (default: the MAP TABLE's name, .log)",
    "  /O:DIR            write the output files into DIR",
    "  /U:DIR[;DIR]...   search these directories for input files (at most 20)",
    "  /V                also write NAME.vf and NAME.tfm beside the VPL, as",
    "                    (OUTPUT NAME (VF)) asks and vptovf would write them",
    "  /P                also write the proof sheet NAME-proof.tex beside the VPL,",
    "                    as OUTPUT (PROOF) asks: a plain TeX file that shows every",
    "                    code of the virtual font with the font it comes from",
    "  /Q, --quiet       write no list of the errors and warnings to standard",
    "                    error (the console and the LOG still have them)",
    "  /I, --install     install the font into your TeX tree (TEXMFHOME): write",
    "                    NAME.vf and NAME.tfm as /V does and put them, and the",
    "                    .fd file of OUTPUT (FD), into fonts/vf/glymix/,",
    "                    fonts/tfm/glymix/ and tex/latex/glymix/",
    "  @FILE             read further parameters from FILE, one on each line",
    "  --help            show this text and exit",
    "  --version         show the version and exit",
    "",
    "Options may begin with \"/\", \"-\", \"+\" or \"!\" and take their value after",
    "\":\" or \"=\" or directly (/L:A.LOG, -lA.LOG). A parameter that begins with",
    "\"/\" and has a further \"/\" before any \":\" or \"=\" is a file name.",
    "",
    "Environment: GLYMIX holds parameters that come before the command line;",
    "SOURCE_DATE_EPOCH fixes the date that the output files carry. Fonts that",
    "are not beside the MAP TABLE or in a /U directory are found by TeX's file",
    "search (kpathsea), as name.pl or name.tfm (TFMFONTS, TEXFONTS, ...).",
    "The output names a MAP TABLE gives follow TeX's openout_any (default p:",
    "no absolute name outside TEXMFOUTPUT, no \"..\", no dot file; a: any).",
    "",
    "Exit status: 0 when the VPL was written and no error was reported, 1 when",
    "errors were reported and the VPL was written all the same, 2 when no VPL",
    "was written (severe errors, no MAP TABLE, an output file that could not",
    "be written), 128 + the signal's number when SIGINT, SIGTERM or SIGHUP",
    "interrupted the run.",
    nullptr,
};

namespace {

bool Asks(const std::vector<std::string>& args, const char* option) {
  for (const std::string& a : args)
    if (a == option) return true;
  return false;
}

int Run(RunContext& ctx, const std::vector<std::string>& args) {
  // --help and --version answer and end; they write no file.
  if (Asks(args, "--help")) {
    for (const char* const* line = kHelpLines; *line; ++line) ctx.console.WriteLine(*line);
    return kExitClean;
  }
  if (Asks(args, "--version")) {
    ctx.console.WriteLine(kVersionLine);
    return kExitClean;
  }

  // The banner, or the usage text when there is no parameter at all.
  ctx.console.WriteLine("");
  ctx.console.WriteLine(kBanner);
  if (args.empty()) {
    ctx.console.WriteLine(kUsage);
    return kExitClean;
  }

  // The model is reset with the context; then the parameters. What they
  // report reaches the console only.
  ctx.state.inScript = false;
  ProcessParameters(ctx, args);
  ctx.state.logEnabled = true;

  // A MAP TABLE must be named.
  if (IsEmptyOrBlank(ctx.mapTableName)) {
    ctx.report.Report(Message::Severe("no MAP TABLE name is specified"));
    run_phase::CheckOutputFiles(ctx);
    PutLogInPlace(ctx);
    return kExitFailed;
  }

  run_phase::ReadMapTableFile(ctx);
  run_phase::ReadHeaderSources(ctx);
  run_phase::LoadGlyphNames(ctx);
  run_phase::ComposeLetters(ctx);
  run_phase::ConvertTableValues(ctx);
  run_phase::ApplyAutoTfm(ctx);

  // The component fonts, in ascending order.
  for (int f = 0; f <= kMaxFont; ++f)
    if (ctx.model.slots[static_cast<std::size_t>(f)].defined)
      run_phase::ProcessFont(ctx, static_cast<uint8_t>(f));

  run_phase::FinishGlyphNames(ctx);
  run_phase::ApplyPhantom(ctx);
  PlaceComposites(ctx.report, ctx.model);
  run_phase::FinishLigTables(ctx);
  run_phase::CheckOutputFiles(ctx);
  run_phase::WriteSaveTable(ctx);
  run_phase::PurgeLists(ctx);
  run_phase::WriteVplFile(ctx);
  run_phase::CheckBaseFonts(ctx);
  run_phase::WriteProofSheetFile(ctx);
  run_phase::WriteFdFile(ctx);
  run_phase::InstallFont(ctx);
  run_phase::Summary(ctx);
  if (ctx.state.severeError) return kExitFailed;
  return ctx.state.errorFlag ? kExitErrors : kExitClean;
}

// "glymix: cannot ..." without its "glymix: ", which the list adds.
std::string WithoutProgramName(const std::string& text) {
  const std::string name = "glymix: ";
  return text.rfind(name, 0) == 0 ? text.substr(name.size()) : text;
}

// The message of what ended the run goes to the console; when the
// console cannot take it, to standard error, as one line.
class EndMessage {
 public:
  explicit EndMessage(std::ostream& errors) : errors_(errors) {}

  void Tell(Console& console, const std::string& text) {
    told_ = text;
    try {
      console.WriteLine(text);
    } catch (const OutputFailure&) {
      ToErrors(text);
    }
  }
  // The console failed at its final flush: the message it was given, if
  // any, was lost with it.
  void ConsoleLost(const std::string& failure) { ToErrors(told_.empty() ? failure : told_); }
  // Standard error has the one line of a console that failed.
  bool toErrors() const { return toErrors_; }

 private:
  void ToErrors(const std::string& text) {
    if (toErrors_) return;
    toErrors_ = true;
    errors_ << text << '\n';
    errors_.flush();
  }
  std::ostream& errors_;
  std::string told_;       // the message given to the console
  bool toErrors_ = false;  // a line went to standard error
};

// The LOG of a run that ends early is put in place with what it has: an
// output that fails now, a second signal or the LOG's own limit leave it
// as far as it got. An interrupted run does not wait for another run's
// lock: the user asked it to end.
void EndLog(RunContext& ctx, bool waitForLock = true) {
  try {
    if (waitForLock)
      PutLogInPlace(ctx);
    else
      ctx.log.CloseLog();
  } catch (const OutputFailure&) {
  } catch (const Interrupted&) {
  } catch (const WorkLimitReached&) {
  }
}

// A last line for the LOG (not the console) of a run that ends early.
void LastLogLine(RunContext& ctx, const std::string& line) {
  if (!ctx.state.logOpen) return;
  try {
    ConsoleEchoOff logOnly(ctx.report);
    ctx.report.Info(line);
  } catch (const OutputFailure&) {
  } catch (const Interrupted&) {
  } catch (const WorkLimitReached&) {
  }
}

// The run with its early ends: HALTPGM, a limit on the run's work, a
// signal, and a failed output file (or console).
int RunUntilEnd(RunContext& ctx, const std::vector<std::string>& args, EndMessage& end) {
  try {
    return Run(ctx, args);
  } catch (const ProgramStop& stop) {
    // A stop after an error leaves no VPL behind what the error changed.
    return ctx.state.errorFlag ? kExitFailed : stop.exitStatus;
  } catch (const WorkLimitReached&) {
    try {
      run_phase::Summary(ctx);
    } catch (const OutputFailure&) {
    } catch (const Interrupted&) {
    }
    EndLog(ctx);
    return kExitFailed;
  } catch (const Interrupted& stop) {
    try {
      ctx.state.consoleEcho = true;
      ctx.report.Report(Message::Severe("The run is interrupted by " + SignalName(stop.signal) +
                                        ": a file it had not finished is not written"));
    } catch (const OutputFailure&) {
    } catch (const Interrupted&) {
    } catch (const WorkLimitReached&) {
    }
    EndLog(ctx, false);
    return 128 + stop.signal;
  } catch (const OutputFailure& failure) {
    // Keep what the LOG holds so far, the failure as its last line; the
    // message names the file.
    LastLogLine(ctx, failure.what());
    EndLog(ctx);
    end.Tell(ctx.console, failure.what());
    ctx.report.NoteFailure(WithoutProgramName(failure.what()));
    return kExitFailed;
  }
}

// The errors and warnings of the run on standard error, with their
// summary; nothing for a clean run.
void ListDiagnostics(const RunContext& ctx, std::ostream& errors) {
  if (ctx.quiet || ctx.report.diagnostics().empty()) return;
  // Gathered and written at once: standard error is unbuffered, and its
  // stream would make two writes of every line (a list has up to a
  // thousand).
  std::string list;
  for (const std::string& line : ctx.report.diagnostics().Lines(ctx.log.WrittenName()))
    list.append(line).push_back('\n');
  errors.write(list.data(), static_cast<std::streamsize>(list.size()));
  errors.flush();
}

}  // namespace

int RunGlymix(const std::vector<std::string>& args, std::ostream& console,
              const HostEnvironment& env, std::ostream& errors) {
  // SIGINT, SIGTERM and SIGHUP wait for the run's next checkpoint.
  const InterruptBlock signalsWait;
  auto ctx = std::make_unique<RunContext>(console, env);
  EndMessage end(errors);
  const int status = RunUntilEnd(*ctx, args, end);
  // Console lines that still wait in the stream's buffer go out now. A
  // console that cannot take them is an error; the files of a run that
  // got as far as its VPL stay usable (the LOG has every message).
  try {
    ctx->console.Flush();
  } catch (const OutputFailure& failure) {
    end.ConsoleLost(failure.what());
    return ctx->vplWritten ? kExitErrors : kExitFailed;
  }
  if (!end.toErrors()) ListDiagnostics(*ctx, errors);
  return status;
}

}  // namespace glymix
