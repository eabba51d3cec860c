// glymix_generated_table SEED [DIR]: writes the generated MAP TABLE of SEED
// into DIR as T.TBF, with the files of its fonts (GLYMIX_GENERATED_FONTS
// as in the generated runs), so that the run can be replayed by hand:
//   cd DIR && glymix T && vptovf OUT.VPL OUT.VF OUT.TFM
// Without DIR it prints the table.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "font_source.h"
#include "table_generator.h"
#include "tex_tools.h"

int main(int argc, char** argv) {
  using namespace glymix_gen;
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: glymix_generated_table SEED [DIR]\n";
    return 2;
  }
  char* end = nullptr;
  const std::uint64_t seed = std::strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0') {
    std::cerr << "glymix_generated_table: the seed is a decimal number\n";
    return 2;
  }
  std::string error;
  const auto fonts = FontSource::Load(FontSource::KindFromEnvironment(), CandidateFonts(), &error);
  if (!fonts) {
    std::cerr << "glymix_generated_table: no fonts: " << error << "\n";
    return 1;
  }
  const GeneratedTable table = GenerateTable(seed, fonts->Fonts());
  if (argc == 2) {
    std::cout << table.text;
    return 0;
  }
  const std::filesystem::path dir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const std::string& font : table.fonts)
    if (!fonts->Place(font, dir, fonts->FilesFor(seed), &error)) {
      std::cerr << "glymix_generated_table: " << error << "\n";
      return 1;
    }
  glymix_it::WriteFileBytes(dir / (std::string(kTableName) + ".TBF"), table.text);
  std::cout << "cd " << dir.string() << " && glymix " << kTableName << " && vptovf " << kVplName
            << " OUT.VF OUT.TFM\n";
  return 0;
}
