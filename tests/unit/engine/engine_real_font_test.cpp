// A real font through the whole program: cmr10 as tftopl writes it, mapped
// FULL into a virtual font, must give a VPL that vptovf compiles without a
// word, and vftovp must show every character with cmr10's own metrics.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_context.h"
#include "driver/run_sequence.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TempDir;

struct CommandResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool HaveTool(const std::string& name) {
  return RunCommand("command -v " + name).status == 0;
}

// Per character (its code as the file writes it, "C A" or "O 40"), the
// metric lines of its CHARACTER block: "CHARWD R 0.750002" and the like.
using Metrics = std::map<std::string, std::vector<std::string>>;

Metrics ReadMetrics(const std::string& path) {
  Metrics metrics;
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("(CHARACTER ", 0) == 0) {
      current = line.substr(11);
      metrics[current];
    } else if (!line.empty() && line[0] == '(') {
      current.clear();
    } else if (!current.empty()) {
      for (const char* name : {"CHARWD", "CHARHT", "CHARDP", "CHARIC"}) {
        const std::string head = std::string("   (") + name + " R ";
        if (line.rfind(head, 0) == 0 && line.back() == ')')
          metrics[current].push_back(line.substr(4, line.size() - 5));
      }
    }
  }
  return metrics;
}

TEST(RealFont, Cmr10MappedFullKeepsItsMetricsThroughVptovf) {
  for (const char* tool : {"tftopl", "vptovf", "vftovp", "kpsewhich"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  CommandResult tfm = RunCommand("kpsewhich cmr10.tfm");
  while (!tfm.output.empty() && (tfm.output.back() == '\n' || tfm.output.back() == '\r'))
    tfm.output.pop_back();
  if (tfm.status != 0 || tfm.output.empty()) GTEST_SKIP() << "cmr10.tfm is not installed";

  TempDir dir;
  const CommandResult pl = RunCommand("tftopl '" + tfm.output + "' cmr10.pl");
  ASSERT_EQ(pl.status, 0) << pl.output;
  // Lower case, so that vftovp finds cmr10.tfm by the FONTNAME of the VPL.
  dir.Write("T.TBF", "(MAPFONT D 0 (FONTNAME cmr10) (FULL))\n");

  std::ostringstream console;
  ASSERT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 0);
  std::istringstream lines(console.str());
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(line.rfind("***", 0), 0u) << line;

  const CommandResult vp = RunCommand("vptovf NONAME.VPL x.vf x.tfm");
  EXPECT_EQ(vp.status, 0);
  EXPECT_EQ(vp.output, "");
  const CommandResult back = RunCommand("vftovp x.vf x.tfm out.vpl");
  ASSERT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(back.output, "");

  const Metrics expected = ReadMetrics("cmr10.pl");
  const Metrics actual = ReadMetrics("out.vpl");
  EXPECT_EQ(expected.size(), 128u);
  ASSERT_EQ(expected.count("C A"), 1u);
  EXPECT_EQ(expected.at("C A"), (std::vector<std::string>{"CHARWD R 0.750002", "CHARHT R 0.683332"}));
  EXPECT_EQ(actual.size(), expected.size());
  for (const auto& [code, lines] : expected) {
    auto it = actual.find(code);
    if (it == actual.end()) {
      ADD_FAILURE() << "character " << code << " is missing";
      continue;
    }
    EXPECT_EQ(it->second, lines) << "character " << code;
  }
}

}  // namespace
}  // namespace glymix
