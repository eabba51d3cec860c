/*
 * Takes one example table through the whole chain of tools in a temporary directory: tftopl makes
 * the property lists of its fonts, glymix builds the virtual font, vptovf compiles the same VPL
 * for comparison, and vftovp turns glymix's result back into text to be parsed. RunExample always
 * returns a run object and stops at the first step that cannot go on, so later fields keep their
 * initial values. A missing tool or font gives skipReason and a failed preparation setupError,
 * while the tools' own results are left for the caller to judge.
 */
#include "example_run.h"

#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

namespace glymix_it {

std::vector<std::string> MissingTools(const std::vector<std::string>& tools) {
  std::vector<std::string> missing;
  for (const std::string& t : tools)
    if (!HaveTool(t)) missing.push_back(t);
  return missing;
}

// The factor from design size to the size the font is used at: 12 over a design size of 10 gives
// 1.2. A font with no entry in at stays at 1, but one with an entry must also have been read into
// byName, or the lookup throws.
long double SourceFonts::Scale(const std::string& name) const {
  auto it = at.find(name);
  return it == at.end() ? 1.0L : it->second / byName.at(name).designSize;
}

// Scales a copy, so the stored values stay at the design size.
CharInfo SourceFonts::Char(const std::string& name, int code) const {
  CharInfo c = byName.at(name).chars[code];
  const long double f = Scale(name);
  c.wd *= f;
  c.ht *= f;
  c.dp *= f;
  c.ic *= f;
  return c;
}

EnvList ExampleRun::TexEnv() const {
  // A trailing ":" keeps kpathsea's default path behind the run directory;
  // fonts that are missing must not be generated on the way.
  const std::string here = dir.string() + ":";
  return {{"TEXFONTS", here}, {"VFFONTS", here}, {"MKTEXTFM", "0"}, {"MKTEXPK", "0"},
          {"MKTEXMF", "0"}};
}

std::unique_ptr<ExampleRun> RunExample(const ExampleSpec& spec) {
  auto run = std::make_unique<ExampleRun>();
  // Only the address is kept, so the spec must outlive the returned run.
  run->spec = &spec;
  run->sources.at = spec.fontAt;
  const std::vector<std::string> missing = MissingTools({"tftopl", "vptovf", "vftovp", "kpsewhich"});
  if (!missing.empty()) {
    run->skipReason = "TeX's tools are not installed:";
    for (const std::string& m : missing) run->skipReason += " " + m;
    return run;
  }
  run->dir = MakeTempDir("glymix-" + spec.name);
  if (run->dir.empty()) {
    run->setupError = "cannot create a temporary directory";
    return run;
  }
  // Built only now because TexEnv puts dir into the search paths.
  const EnvList env = run->TexEnv();

  // The component fonts' property lists, where glymix looks for them.
  for (const std::string& font : spec.fontNames) {
    ToolResult found = RunTool(run->dir, {"kpsewhich", font + ".tfm"}, env);
    if (found.status != 0) {
      run->skipReason = "TeX Live has no " + font + ".tfm here";
      return run;
    }
    ToolResult pl = RunTool(run->dir, {"tftopl", font, font + ".pl"}, env);
    if (pl.status != 0 || !fs::exists(run->dir / (font + ".pl"))) {
      run->setupError = "tftopl " + font + " failed:\n" + pl.out + pl.err;
      return run;
    }
    try {
      run->sources.byName[font] = ReadFontFile(ReadFileBytes(run->dir / (font + ".pl")));
    } catch (const std::exception& e) {
      run->setupError = "cannot read " + font + ".pl: " + e.what();
      return run;
    }
  }

  const fs::path table =
      fs::path(spec.testTable ? GLYMIX_TEST_TABLES_DIR : GLYMIX_EXAMPLES_DIR) / (spec.name + ".tbf");
  run->table = ReadFileBytes(table);
  std::error_code ec;
  fs::copy_file(table, run->dir / table.filename(), ec);
  if (ec) {
    run->setupError = "cannot copy " + table.string();
    return run;
  }

  // As the example's own header says: glymix <name>.
  EnvList glymixEnv = env;
  glymixEnv.emplace_back("SOURCE_DATE_EPOCH", "1728291907");
  run->glymix = RunTool(run->dir, {GLYMIX_EXE, spec.name}, glymixEnv);
  // The log is found by its extension in either case, .log or .LOG.
  for (const auto& entry : fs::directory_iterator(run->dir)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".LOG") run->log = ReadFileBytes(entry.path());
  }
  run->vplWritten = fs::exists(run->dir / spec.vplName);
  if (!run->vplWritten) return run;

  // glymix writes <name>.vf and <name>.tfm itself (OUTPUT ... (VF)); vptovf
  // compiles the same VPL beside them, to compare.
  run->glymixVf = ReadFileBytes(run->dir / (spec.name + ".vf"));
  run->glymixTfm = ReadFileBytes(run->dir / (spec.name + ".tfm"));
  // The prefix keeps vptovf from overwriting the .vf and .tfm that glymix wrote.
  run->vptovf = RunTool(run->dir,
                        {"vptovf", spec.vplName, "vptovf-" + spec.name + ".vf",
                         "vptovf-" + spec.name + ".tfm"},
                        env);
  if (run->vptovf.status != 0) return run;
  run->vptovfVf = ReadFileBytes(run->dir / ("vptovf-" + spec.name + ".vf"));
  run->vptovfTfm = ReadFileBytes(run->dir / ("vptovf-" + spec.name + ".tfm"));
  // Reads glymix's files, not vptovf's. With no output file named, the property list goes to
  // standard output, where the parse below picks it up.
  run->vftovp = RunTool(run->dir, {"vftovp", spec.name + ".vf", spec.name + ".tfm"}, env);
  if (run->vftovp.status != 0) return run;
  try {
    run->output = ReadFontFile(run->vftovp.out);
  } catch (const std::exception& e) {
    // Kept apart from setupError: here the preparation worked and the text of the finished font
    // could not be read.
    run->outputError = e.what();
  }
  return run;
}

}  // namespace glymix_it
