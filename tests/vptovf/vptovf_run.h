#pragma once
// The real vptovf run on a VPL text in a fresh directory, and the
// comparison of what it writes and prints with what glymix's compiler
// makes of the same text.

#include <cstdint>
#include <string>
#include <vector>

namespace glymix_vptovf {

bool HaveVptovf();
bool HaveTool(const std::string& name);

struct VptovfOutput {
  int status = -1;  // exit status; -1: it could not be run or ran too long
  std::string printed;  // standard error (vptovf prints nothing else)
  std::vector<uint8_t> vf;
  std::vector<uint8_t> tfm;
};

VptovfOutput RunVptovf(const std::string& vplText);

// tftopl's property list of a TFM file; empty when it fails.
std::string RunTftopl(const std::string& tfmPath);
// kpsewhich's path of <name>.tfm; empty when there is none.
std::string FindTfm(const std::string& name);

// Empty when the compiler gives vptovf's exit status, messages and files;
// else a description of every difference.
std::string CompareWithVptovf(const std::string& vplText);

// A line diff of two texts, for failure messages.
std::string LineDiff(const std::string& expected, const std::string& actual);

}  // namespace glymix_vptovf
