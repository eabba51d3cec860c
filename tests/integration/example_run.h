#pragma once
// One example MAP TABLE of examples/ run for real in a fresh directory:
// tftopl writes the property lists of its fonts, glymix builds the VPL,
// vptovf compiles it and vftovp reads the result back. What each example
// must give is stated in example_specs.cpp, independently of glymix.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font_file.h"
#include "tex_tools.h"

namespace glymix_it {

struct SourceFonts {
  std::map<std::string, FontFile> byName;
  std::map<std::string, long double> at;  // the size a font is used at, in points, when given
  const FontFile& operator[](const std::string& name) const { return byName.at(name); }
  // The factor from a font's own dimensions to those it has where it is used.
  long double Scale(const std::string& name) const;
  // A character's metrics as used: scaled to the size the font is used at.
  CharInfo Char(const std::string& name, int code) const;
};

struct ExpectedLarger {
  CharInfo::Larger kind = CharInfo::None;
  int nextLarger = 0;
  int top = 0, mid = 0, bot = 0, rep = 0;
};

struct ExampleSpec {
  std::string name;                   // <name>.tbf; <name>.vf and <name>.tfm
  bool testTable = false;             // the table is one of tests/integration/tables/, not an example
  std::string vplName;                // the file the MAP TABLE's OUTPUT names
  std::vector<std::string> fontNames; // the component fonts, in slot order 0, 1, ...
  std::map<std::string, long double> fontAt;  // FONTAT of the table, in points
  std::optional<int> boundaryChar;    // the output BOUNDARYCHAR, when the font has one
  // The commands output code `code` must show; empty when the code is
  // not in the virtual font.
  std::function<std::vector<GlyphCommand>(int code, const SourceFonts&)> glyph;
  std::map<int, ExpectedLarger> larger;  // NEXTLARGER and VARCHAR of the table
  std::map<int, long double> charHt;     // CHARHT given in the table, in points
  bool ownLigTable = false;              // the table has a LIGTABLE of its own
  std::string headerFont;                // the font the header comes from
  std::string savedTable;                // SAVETABLE file, if the table asks for one
  // A line of plain TeX set in the virtual font.
  std::string texLine;
  std::vector<int> texCodes;  // the virtual codes TeX must set for it; empty: not stated
  std::string sameAsFont;     // a real font, as \font names it, that must set the line alike
  long double sameAsTolerance = 0.0L;  // in DVI units, per character set
};

const std::vector<ExampleSpec>& ExampleSpecs();

struct ExampleRun {
  const ExampleSpec* spec = nullptr;
  std::string skipReason;  // set: the checks cannot run here
  std::string setupError;  // set: a step before glymix failed
  std::filesystem::path dir;
  std::string table;  // the MAP TABLE's text
  SourceFonts sources;
  ToolResult glymix;
  std::string log;        // glymix's LOG file
  bool vplWritten = false;
  std::string glymixVf, glymixTfm;  // the files glymix wrote (empty: none)
  ToolResult vptovf;                // on the same VPL, into other names
  std::string vptovfVf, vptovfTfm;
  ToolResult vftovp;                // on glymix's files
  std::optional<FontFile> output;  // the compiled virtual font as vftovp shows it
  std::string outputError;         // set: vftovp's output could not be read

  EnvList TexEnv() const;  // TEXFONTS and VFFONTS with the run directory first
};

// Runs the example in a fresh directory under /tmp; the caller removes it.
std::unique_ptr<ExampleRun> RunExample(const ExampleSpec& spec);

// The tools every example run needs; the names of those missing.
std::vector<std::string> MissingTools(const std::vector<std::string>& tools);

}  // namespace glymix_it
