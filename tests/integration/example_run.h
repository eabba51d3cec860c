#pragma once
// One example MAP TABLE of examples/ run for real in a fresh directory:
// tftopl writes the property lists of its fonts, glymix builds the VPL,
// vptovf compiles it and vftovp reads the result back. What each example
// must give is stated in example_specs.cpp, independently of glymix.

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
  // The glyph name the proof sheet shows under code `code` ("" none).
  std::function<std::string(int code)> glyphName;
  std::map<int, ExpectedLarger> larger;  // NEXTLARGER and VARCHAR of the table
  std::map<int, long double> charHt;     // CHARHT given in the table, in points
  // Composites: the base glyph (font, code) whose kerns and italic
  // correction each takes.
  std::map<int, std::pair<std::string, int>> composedOf;
  long double moveTolerance = 1.0L;      // for the moves of a MAP, in fix-word steps
  bool ownLigTable = false;              // the table has a LIGTABLE of its own
  std::string headerFont;                // the font the header comes from
  std::optional<std::string> codingScheme;  // when not the header font's: OUTPUT's ENCODING
  std::string savedTable;                // SAVETABLE file, if the table asks for one
  // A line of plain TeX set in the virtual font.
  std::string texLine;
  std::vector<int> texCodes;  // the virtual codes TeX must set for it; empty: not stated
  std::string sameAsFont;     // a real font, as \font names it, that must set the line alike
  long double sameAsTolerance = 0.0L;  // in DVI units, per character set
};

const std::vector<ExampleSpec>& ExampleSpecs();
// The spec of that name; throws when there is none.
const ExampleSpec& SpecNamed(const std::string& name);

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

// The runs of a test process, one per example, made when first asked for.
// At the end of the process their directories are removed, but for those
// of the examples whose tests failed: those are kept, and named.
template <typename Run>
class RunCache {
 public:
  using Make = std::unique_ptr<Run> (*)(const ExampleSpec&);
  using DirOf = std::filesystem::path (*)(const Run&);
  RunCache(Make make, DirOf dirOf) : make_(make), dirOf_(dirOf) {}

  const Run& Get(const ExampleSpec& spec) {
    auto it = runs_.find(spec.name);
    if (it == runs_.end()) it = runs_.emplace(spec.name, make_(spec)).first;
    return *it->second;
  }
  void Keep(const std::string& name) { kept_.insert(name); }
  void CleanUp() {
    for (auto& [name, run] : runs_) {
      const std::filesystem::path dir = dirOf_(*run);
      if (dir.empty()) continue;
      if (kept_.count(name) != 0) {
        std::cerr << "kept the run directory of " << name << ": " << dir << "\n";
      } else {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
      }
    }
    runs_.clear();
  }

 private:
  Make make_;
  DirOf dirOf_;
  std::map<std::string, std::unique_ptr<Run>> runs_;
  std::set<std::string> kept_;
};

}  // namespace glymix_it
