// Fonts read straight from TFM files, found by TeX's file search: every
// TFM file of the installed TeX tree, copied whole by a MAP TABLE, gives
// byte for byte the VPL (and the same messages) that the same table gives
// beside the property list tftopl writes for it; the example tables that
// mix fonts do too. Without tftopl and kpsewhich the tests skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "example_run.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

// The whole tree in the normal build; under the sanitizers, which make
// every run many times slower, one font in kSanitizedStride.
#ifdef GLYMIX_SANITIZED
constexpr int kSanitizedStride = 10;
#else
constexpr int kSanitizedStride = 1;
#endif
constexpr int kShards = 16;  // separate tests, so that CTest runs them side by side

const EnvList kEnv = {{"SOURCE_DATE_EPOCH", "1728291907"}};

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string TexTree() {
  if (!HaveTool("kpsewhich") || !HaveTool("tftopl")) return {};
  // A directory of its own: the tool's output files are written there.
  const fs::path dir = MakeTempDir("glymix-kpsewhich");
  const std::string tree = Trimmed(RunTool(dir, {"kpsewhich", "-var-value", "TEXMFDIST"}).out);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return tree;
}

// The TFM files of the tree's fonts/tfm, by name.
const std::vector<std::string>& TreeFonts() {
  static const std::vector<std::string> fonts = [] {
    std::vector<std::string> names;
    const std::string tree = TexTree();
    std::error_code ec;
    if (tree.empty() || !fs::is_directory(fs::path(tree) / "fonts" / "tfm", ec)) return names;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(tree) / "fonts" / "tfm", ec))
      if (e.is_regular_file() && e.path().extension() == ".tfm") names.push_back(e.path().stem());
    // DUMMY and EMPTY are glymix's names for fonts that are no files.
    std::erase_if(names, [](const std::string& n) {
      std::string u = n;
      for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return u == "DUMMY" || u == "EMPTY";
    });
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }();
  return fonts;
}

// The LOG without what differs by the file read: the file lines, the
// position reports of messages read from a property list, the notes about
// a TFM file.
std::vector<std::string> ComparableLog(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    line = Trimmed(line);
    if (line.rfind("File ", 0) == 0 || line.rfind("<", 0) == 0 || line.rfind("Note : ", 0) == 0 ||
        line.rfind("    Error/Warning/Message before", 0) == 0 || line.rfind("    File : ", 0) == 0 ||
        line.rfind("    \"", 0) == 0)
      continue;
    lines.push_back(line);
  }
  return lines;
}

// The first lines where two texts part, for a failure report.
std::string LineDiff(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "(no difference)";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ":\n  from PL:  " + (ha ? la : "(end)") +
             "\n  from TFM: " + (hb ? lb : "(end)");
  }
}

struct TwoRuns {
  ToolResult pl, tfm;
  std::string plVpl, tfmVpl;
  bool plWritten = false, tfmWritten = false;
  std::string plLog, tfmLog;
};

// Runs the MAP TABLE in plDir (beside the property lists) and in tfmDir
// (beside nothing); vpl is the file its OUTPUT names, log its LOG.
TwoRuns RunBoth(const fs::path& plDir, const fs::path& tfmDir, const std::string& table,
                const std::string& vpl, const std::string& log) {
  TwoRuns r;
  for (const fs::path& d : {plDir, tfmDir}) {
    std::error_code ec;
    fs::remove(d / vpl, ec);
    fs::remove(d / log, ec);
  }
  r.pl = RunTool(plDir, {GLYMIX_EXE, table}, kEnv);
  r.tfm = RunTool(tfmDir, {GLYMIX_EXE, table}, kEnv);
  r.plWritten = fs::exists(plDir / vpl);
  r.tfmWritten = fs::exists(tfmDir / vpl);
  r.plVpl = ReadFileBytes(plDir / vpl);
  r.tfmVpl = ReadFileBytes(tfmDir / vpl);
  r.plLog = ReadFileBytes(plDir / log);
  r.tfmLog = ReadFileBytes(tfmDir / log);
  return r;
}

void ExpectSameResult(const TwoRuns& r) {
  EXPECT_EQ(r.pl.status, r.tfm.status);
  ASSERT_TRUE(r.plWritten) << r.pl.out << r.pl.err;
  ASSERT_TRUE(r.tfmWritten) << r.tfm.out << r.tfm.err;
  EXPECT_TRUE(r.plVpl == r.tfmVpl) << "the VPLs differ at " << LineDiff(r.plVpl, r.tfmVpl);
  EXPECT_EQ(ComparableLog(r.plLog), ComparableLog(r.tfmLog));
}

class TfmTree : public ::testing::TestWithParam<int> {};

TEST_P(TfmTree, FullCopyFromTfmEqualsCopyFromTftoplsPropertyList) {
  const std::vector<std::string>& fonts = TreeFonts();
  if (fonts.empty()) GTEST_SKIP() << "no TeX tree (kpsewhich, tftopl and TEXMFDIST/fonts/tfm)";
  const fs::path base = MakeTempDir("glymix-tfmtree");
  const fs::path plDir = base / "pl", tfmDir = base / "tfm";
  fs::create_directories(plDir);
  fs::create_directories(tfmDir);
  int compared = 0;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < fonts.size(); i += kShards) {
    if ((i / kShards) % kSanitizedStride != 0) continue;
    const std::string& font = fonts[i];
    SCOPED_TRACE("font " + font);
    const std::string table = "(OUTPUT T)\n(MAPFONT D 0 (FONTNAME " + font + ") (FULL))\n";
    WriteFileBytes(plDir / "T.TBF", table);
    WriteFileBytes(tfmDir / "T.TBF", table);
    // The property list where the present search looks: the name cut to
    // eight characters.
    const std::string plName = font.substr(0, 8) + ".pl";
    for (const auto& e : fs::directory_iterator(plDir))
      if (e.path().extension() == ".pl") fs::remove(e.path());
    const ToolResult tftopl = RunTool(plDir, {"tftopl", font, plName});
    ASSERT_EQ(tftopl.status, 0) << tftopl.err;

    const TwoRuns r = RunBoth(plDir, tfmDir, "T", "T.VPL", "T.LOG");
    ExpectSameResult(r);
    // The TFM run read the font where TeX finds it.
    EXPECT_NE(r.tfmLog.find("/" + font + ".tfm is used to load FONT data"), std::string::npos)
        << r.tfmLog.substr(0, 600);
    ++compared;
    if (HasFailure()) break;
  }
  std::cerr << "compared " << compared << " fonts of " << fonts.size() << "\n";
  if (!HasFailure()) fs::remove_all(base);
  else std::cerr << "kept " << base << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, TfmTree, ::testing::Range(0, kShards));

// The example tables that mix fonts: the same VPL whether the fonts come
// from tftopl's property lists or straight from the TFM files.
TEST(TfmExamples, MixesFromTfmEqualMixesFromPropertyLists) {
  if (TexTree().empty()) GTEST_SKIP() << "no TeX tree";
  for (const ExampleSpec& spec : ExampleSpecs()) {
    if (spec.fontNames.size() < 2 && spec.name != "ecvirt") continue;
    SCOPED_TRACE(spec.name);
    const fs::path base = MakeTempDir("glymix-tfmmix");
    const fs::path plDir = base / "pl", tfmDir = base / "tfm";
    fs::create_directories(plDir);
    fs::create_directories(tfmDir);
    const fs::path source = fs::path(spec.testTable ? GLYMIX_TEST_TABLES_DIR : GLYMIX_EXAMPLES_DIR) /
                            (spec.name + ".tbf");
    fs::copy_file(source, plDir / (spec.name + ".tbf"));
    fs::copy_file(source, tfmDir / (spec.name + ".tbf"));
    for (const std::string& font : spec.fontNames) {
      const ToolResult tftopl = RunTool(plDir, {"tftopl", font, font + ".pl"});
      ASSERT_EQ(tftopl.status, 0) << tftopl.err;
    }
    const TwoRuns r = RunBoth(plDir, tfmDir, spec.name, spec.vplName, spec.name + ".log");
    ExpectSameResult(r);
    for (const std::string& font : spec.fontNames)
      EXPECT_NE(r.tfmLog.find("/" + font + ".tfm is used to load FONT data"), std::string::npos);
    if (!HasFailure()) fs::remove_all(base);
  }
}

}  // namespace
}  // namespace glymix_it
