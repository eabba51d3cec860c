// Seeded random VPLs (see vpl_generator.h), compiled by vptovf and by the
// compiler, and damaged ones. GLYMIX_VPL_CASES sets how many (default
// 300), GLYMIX_VPL_SEED the first seed; a failing case prints its seed and
// is written to /tmp.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "vplcompiler/vpl_compiler.h"
#include "vpl_generator.h"
#include "vptovf_run.h"

namespace glymix_vptovf {
namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(VptovfRandomVpls, CompileAsVptovfDoes) {
  if (!HaveVptovf()) GTEST_SKIP() << "vptovf is not installed";
  const long cases = EnvNumber("GLYMIX_VPL_CASES", 300);
  const uint32_t first = static_cast<uint32_t>(EnvNumber("GLYMIX_VPL_SEED", 1));
  int failures = 0;
  for (long i = 0; i < cases && failures < 5; ++i) {
    const uint32_t seed = first + static_cast<uint32_t>(i);
    const std::string vpl = GenerateVpl(seed);
    const std::string diff = CompareWithVptovf(vpl);
    if (diff.empty()) continue;
    ++failures;
    const std::string file = "/tmp/glymix-vpl-seed-" + std::to_string(seed) + ".vpl";
    std::ofstream(file, std::ios::binary) << vpl;
    ADD_FAILURE() << "seed " << seed << " (GLYMIX_VPL_SEED=" << seed << " GLYMIX_VPL_CASES=1; the VPL is "
                  << file << "):\n"
                  << diff;
  }
}

// Damaged VPLs: vptovf's error reports and recovery. GLYMIX_VPL_CASES
// sets how many here too (a third of it, 100 by default).
TEST(VptovfRandomVpls, DamagedVplsCompileAsVptovfDoes) {
  if (!HaveVptovf()) GTEST_SKIP() << "vptovf is not installed";
  const long cases = EnvNumber("GLYMIX_VPL_CASES", 300) / 3;
  const uint32_t first = static_cast<uint32_t>(EnvNumber("GLYMIX_VPL_SEED", 1));
  int failures = 0;
  for (long i = 0; i < cases && failures < 5; ++i) {
    const uint32_t seed = first + static_cast<uint32_t>(i);
    const std::string vpl = DamagedVpl(seed);
    const std::string diff = CompareWithVptovf(vpl);
    if (diff.empty()) continue;
    ++failures;
    const std::string file = "/tmp/glymix-damaged-vpl-seed-" + std::to_string(seed) + ".vpl";
    std::ofstream(file, std::ios::binary) << vpl;
    ADD_FAILURE() << "damaged seed " << seed << " (the VPL is " << file << "):\n" << diff;
  }
}

// The generator reaches what it is meant to: over the default run the
// compiler meets every behaviour below at least a few times.
TEST(VptovfRandomVpls, GeneratorReachesTheBehaviours) {
  using glymix::vpl::DimensionKind;
  std::map<std::string, int> seen;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const std::string vpl = GenerateVpl(seed);
    const glymix::vpl::VplCompilation r = glymix::vpl::CompileVpl(vpl);
    const std::string printed = r.PrintedText();
    auto count = [&](const char* what, bool yes) { seen[what] += yes ? 1 : 0; };
    count("widths rounded", r.Packing(DimensionKind::Width).interval > 0);
    count("heights rounded", r.Packing(DimensionKind::Height).interval > 0);
    count("depths rounded", r.Packing(DimensionKind::Depth).interval > 0);
    count("italics rounded", r.Packing(DimensionKind::Italic).interval > 0);
    count("ligature loop", printed.find("Infinite ligature loop") != std::string::npos);
    count("NEXTLARGER cycle", printed.find("cycle of NEXTLARGER") != std::string::npos);
    count("characters made", printed.find("had no CHARACTER spec") != std::string::npos);
    count("errors", r.ExitStatus() != 0);
    count("no CHECKSUM", vpl.find("(CHECKSUM ") == std::string::npos);
    count("DESIGNUNITS", vpl.find("(DESIGNUNITS ") != std::string::npos);
    count("SKIP above 119", std::regex_search(vpl, std::regex("\\(SKIP D 12[0-7]\\)")));
    count("LABEL BOUNDARYCHAR", vpl.find("(LABEL BOUNDARYCHAR)") != std::string::npos);
    count("special over 255 bytes", std::regex_search(vpl, std::regex("\\(SPECIAL(HEX)? [^)]{520,}\\)")));
    count("FONTAT", vpl.find("(FONTAT ") != std::string::npos);
    // Labels beyond step 255: the program starts with words that point
    // to them (skip byte 254, or 255 with an address).
    bool longStarts = false;
    if (r.tfm.size() > 24) {
      const auto& t = r.tfm;
      auto half = [&](int i) { return t[2 * i] * 256 + t[2 * i + 1]; };
      size_t lig = 4 * (6 + half(1) + (half(3) - half(2) + 1) + half(4) + half(5) + half(6) + half(7));
      if (half(8) > 0 && lig + 3 < t.size())
        longStarts = t[lig] == 254 || (t[lig] == 255 && (t[lig + 2] != 0 || t[lig + 3] != 0));
    }
    count("long-distance labels", longStarts);
  }
  for (const auto& [what, n] : seen) EXPECT_GE(n, 3) << what;
  if (std::getenv("GLYMIX_VPL_SHOW_COVERAGE") != nullptr)
    for (const auto& [what, n] : seen) std::printf("%4d %s\n", n, what.c_str());
}

}  // namespace
}  // namespace glymix_vptovf
