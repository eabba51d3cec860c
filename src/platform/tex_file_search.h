#pragma once
// TeX's own file search (kpathsea), as tex and dvips use it: the program
// name is "glymix", so TFMFONTS, TEXFONTS, TEXMFHOME and texmf.cnf entries
// for glymix apply. kpathsea is set up on the first search of a process
// and then serves every run of that process.

#include <optional>
#include <string>
#include <vector>

namespace glymix {

enum class TexFileFormat {
  PropertyList,  // kpathsea's property-list format (OPLFONTS, TEXFONTS)
  Tfm,           // TFMFONTS, TEXFONTS
  VirtualFont,   // VFFONTS
  FontMap,       // map files (TEXFONTMAPS), pdftex.map among them
  Metafont,      // METAFONT sources (MFINPUTS), as mktexpk looks for them
  TexInput,      // TeX's input files (TEXINPUTS): LaTeX's .fd files among them
  Encoding,      // "enc files": PostScript encoding vectors (.enc)
  Afm,           // "afm": Adobe font metrics
  Scripts,       // "texmfscripts": where TeX Live also keeps the glyph lists
};

// The path of the file kpathsea finds for name (its default suffix added
// when the name has none), or "" when it finds none or cannot be set up.
// Never builds a missing font (no mktextfm).
std::string FindTexFile(const std::string& name, TexFileFormat format);

// Every file of that name that kpathsea finds, in the order of its search.
std::vector<std::string> FindAllTexFiles(const std::string& name, TexFileFormat format);

// The value kpathsea gives a variable (the environment, else texmf.cnf:
// "openout_any", "TEXMFOUTPUT", "TEXMFHOME"), "~" and variables in it
// expanded as kpsewhich -var-value gives it; nothing when it has none or
// cannot be set up.
std::optional<std::string> TexVariable(const std::string& name);

// The path kpathsea searches for files of the format, as
// `kpsewhich -show-path` shows it; "" when it cannot be set up.
std::string TexSearchPath(TexFileFormat format);

}  // namespace glymix
