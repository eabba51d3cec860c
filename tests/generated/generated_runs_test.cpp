// Generated MAP TABLEs run through glymix and vptovf: glymix must never
// crash nor hang, and the VPL of every run it calls a success must go
// through vptovf with no message but its rounding notes.
//
//   GLYMIX_GENERATED_RUNS  the number of seeds (default 300)
//   GLYMIX_GENERATED_SEED  the first seed (default 1)
//   GLYMIX_GENERATED_KEEP  1: keep the directories of failed runs; all: of every run
//   GLYMIX_GENERATED_FONTS pl (default): property lists written by tftopl; tfm: the TFM files

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "font_source.h"
#include "generated_run.h"
#include "table_generator.h"
#include "tex_tools.h"

namespace glymix_gen {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(value, &end, 10);
  return end != nullptr && *end == '\0' ? n : fallback;
}

RunOptions::Keep KeepFromEnvironment() {
  const char* value = std::getenv("GLYMIX_GENERATED_KEEP");
  if (value == nullptr || *value == '\0' || std::string(value) == "0") return RunOptions::Keep::Never;
  return std::string(value) == "all" ? RunOptions::Keep::Always : RunOptions::Keep::Failures;
}

struct ClassCount {
  int runs = 0;
  std::vector<std::uint64_t> seeds;  // the first few
};

TEST(GeneratedRuns, VptovfTakesTheVplOfEverySuccessfulRun) {
  for (const char* tool : {"kpsewhich", "tftopl", "vptovf", "timeout"})
    if (!glymix_it::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  std::string error;
  const auto fonts = FontSource::Load(FontSource::KindFromEnvironment(), CandidateFonts(), &error);
  if (!fonts) GTEST_SKIP() << "no fonts: " << error;
  if (fonts->Fonts().size() < 2) GTEST_SKIP() << "fewer than two of the fonts are installed";

  const std::uint64_t first = EnvNumber("GLYMIX_GENERATED_SEED", 1);
  const std::uint64_t runs = EnvNumber("GLYMIX_GENERATED_RUNS", 300);
  RunOptions options;
  options.glymix = GLYMIX_EXE;
  options.keep = KeepFromEnvironment();
  std::cout << "fonts:";
  for (const FontSummary& f : fonts->Fonts()) std::cout << " " << f.name;
  std::cout << "\nseeds " << first << " to " << first + runs - 1 << "\n";

  std::map<std::string, ClassCount> classes;
  std::map<std::string, ClassCount> messages;  // every class of vptovf message, by the runs that show it
  int failures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t seed = first; seed < first + runs; ++seed) {
    const GeneratedTable table = GenerateTable(seed, fonts->Fonts());
    const RunResult result = RunGeneratedTable(table, *fonts, options);
    ClassCount& count = classes[result.Class()];
    ++count.runs;
    if (count.seeds.size() < 12) count.seeds.push_back(seed);
    for (const std::string& message : result.ComplaintClasses()) {
      ClassCount& m = messages[message];
      ++m.runs;
      if (m.seeds.size() < 12) m.seeds.push_back(seed);
    }
    if (result.verdict == RunResult::Verdict::SetupFailed) FAIL() << result.Report();
    if (result.Failed()) {
      ++failures;
      ADD_FAILURE() << result.Report();
    } else if (!result.dir.empty()) {
      std::cout << "seed " << seed << " kept in " << result.dir.string() << "\n";
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::cout << "\n" << runs << " runs in " << seconds << " s (" << 1000.0 * seconds / static_cast<double>(runs)
            << " ms each), " << failures << " failed\n";
  auto list = [](const std::map<std::string, ClassCount>& counts) {
    for (const auto& [name, count] : counts) {
      std::cout << "  " << count.runs << "  " << name << "  (seeds";
      for (std::uint64_t s : count.seeds) std::cout << " " << s;
      std::cout << (count.runs > static_cast<int>(count.seeds.size()) ? " ...)" : ")") << "\n";
    }
  };
  std::cout << "runs by verdict and first vptovf message:\n";
  list(classes);
  if (!messages.empty()) {
    std::cout << "runs by each vptovf message they show:\n";
    list(messages);
  }
}

}  // namespace
}  // namespace glymix_gen
