#pragma once
// Running TeX's own tools (and glymix) in a working directory, and
// reading dvitype's listing of a DVI file.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/test_files.h"

namespace glymix_it {

struct ToolResult {
  int status = -1;  // the exit status; 127 when the program could not be run
  std::string out;  // standard output
  std::string err;  // standard error
};

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Runs argv[0] (looked up in PATH) with its arguments in `dir`, with `env`
// added to the environment and "GLYMIX" removed from it.
ToolResult RunTool(const std::filesystem::path& dir, const std::vector<std::string>& argv,
                   const EnvList& env = {});

bool HaveTool(const std::string& name);

// Files as bytes, shared with the other kinds of test.
using glymix::testing::ReadFileBytes;
using glymix::testing::SplitLines;
using glymix::testing::WriteFileBytes;

// A fresh directory under /tmp; removed by the owner.
std::filesystem::path MakeTempDir(const std::string& prefix);

// The end of a test's directory: removed, or kept for a look after a failed
// test, which names it on standard error. An empty path is left alone.
void RemoveUnlessFailed(const std::filesystem::path& dir, bool failed);

// One character that a DVI page sets or puts, in DVI units.
struct DviGlyph {
  std::string font;
  int code = 0;
  long h = 0;
  long v = 0;
};
bool operator==(const DviGlyph& a, const DviGlyph& b);
std::string Describe(const DviGlyph& glyph);

// The characters of every page in dvitype's full listing (output level 4),
// in DVI order, with the font current at each and the position where it
// stands.
std::vector<DviGlyph> ReadDvitypeListing(const std::string& listing);

}  // namespace glymix_it
