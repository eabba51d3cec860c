// libFuzzer target: one whole glymix run per input, in process.
//
// The input is split at lines "==" into up to six files, written into a
// fresh temporary directory: the MAP TABLE A.TBF, the fonts F0.PL and
// F1.PL, L.TBF for LOAD, and the TFM files F0.TFM and F1.TFM (a MAP TABLE
// that names its fonts F0 and F1, or F0.TFM and F1.TFM, and loads L makes
// every file count; see tools/fuzz.sh for the seeds). Bytes are written
// as they are, so a TFM part is binary; the line end before a "==" line
// belongs to the part it ends.
// The directory is made in TMPDIR (else /tmp). The run reads A.TBF; its
// console output is dropped unless the variable GLYMIX_FUZZ_ECHO is set,
// which shows it on standard error (to replay a finding by hand:
// GLYMIX_FUZZ_ECHO=1 glymix_fuzz FILE).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"

namespace {

constexpr std::size_t kParts = 6;

std::vector<std::string> SplitParts(const std::string& data) {
  std::vector<std::string> parts(1);
  std::size_t pos = 0;
  while (pos <= data.size()) {
    std::size_t end = data.find('\n', pos);
    std::string line = data.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (line == "==" && parts.size() < kParts) {
      parts.emplace_back();
    } else {
      parts.back() += line;
      if (end != std::string::npos) parts.back() += '\n';
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  parts.resize(kParts);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path home = fs::current_path();
  static const std::string base = [] {
    const char* t = std::getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/glymix-fuzz-XXXXXX";
  }();
  std::string tmpl = base;
  if (!::mkdtemp(tmpl.data())) return 0;
  const fs::path dir = tmpl;
  const std::vector<std::string> parts =
      SplitParts(std::string(reinterpret_cast<const char*>(data), size));
  const char* names[kParts] = {"A.TBF", "F0.PL", "F1.PL", "L.TBF", "F0.TFM", "F1.TFM"};
  for (std::size_t i = 0; i < kParts; ++i) {
    // An empty part is no file, so that a missing font or LOAD file is
    // reached too.
    if (i > 0 && parts[i].empty()) continue;
    std::ofstream out(dir / names[i], std::ios::binary);
    out << parts[i];
  }
  fs::current_path(dir);
  std::ostringstream console, errors;
  glymix::HostEnvironment env;
  env.sourceDateEpoch = "1728291907";
  glymix::RunGlymix({"A"}, console, env, errors);
  fs::current_path(home);
  if (std::getenv("GLYMIX_FUZZ_ECHO")) std::cerr << console.str() << errors.str();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
