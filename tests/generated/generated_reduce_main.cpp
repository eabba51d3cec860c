// glymix_generated_reduce SEED...: runs the generated table of each SEED
// and, when it fails, prints the smallest table found that fails the same
// way (GLYMIX_GENERATED_FONTS as in the generated runs).

#include <cstdlib>
#include <iostream>

#include "font_source.h"
#include "table_reducer.h"

int main(int argc, char** argv) {
  using namespace glymix_gen;
  if (argc < 2) {
    std::cerr << "usage: glymix_generated_reduce SEED...\n";
    return 2;
  }
  std::string error;
  const auto fonts = FontSource::Load(FontSource::KindFromEnvironment(), CandidateFonts(), &error);
  if (!fonts) {
    std::cerr << "glymix_generated_reduce: no fonts: " << error << "\n";
    return 1;
  }
  RunOptions options;
  options.glymix = GLYMIX_EXE;
  for (int i = 1; i < argc; ++i) {
    const std::uint64_t seed = std::strtoull(argv[i], nullptr, 10);
    const Reduction r = ReduceTable(GenerateTable(seed, fonts->Fonts()), *fonts, options);
    std::cout << "=== seed " << seed << ": " << r.failureClass << " (" << r.runs << " runs)\n" << r.table.text;
  }
  return 0;
}
