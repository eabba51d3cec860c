#pragma once
// Installing the virtual font into the user's own TeX tree (TEXMFHOME,
// where TeX and the drivers look without any further step): the VF file
// into fonts/vf/glymix/, the TFM file into fonts/tfm/glymix/ and the .fd
// file into tex/latex/glymix/, and nothing else. Every file is written
// beside its place first and all of them take their places together, or
// none does; a tree with an ls-R file gets it renewed (mktexlsr).

#include <optional>
#include <string>
#include <vector>

#include "base/reporter.h"
#include "output/fd_file.h"

namespace glymix {

// The user's tree: TEXMFHOME as kpathsea gives it (the environment
// variable, else texmf.cnf). `error` says why there is none to install
// into (no value, or a list of folders rather than one).
struct UserTexTree {
  std::string root;
  std::string error;
};
UserTexTree FindUserTexTree();

enum class InstalledKind : uint8_t { Vf, Tfm, Fd };

// One file to install: the file the run wrote and its place in the tree.
struct InstalledFile {
  InstalledKind kind;
  std::string source;
  std::string target;
};

// The places of the files in the tree: `source` names the file the run
// wrote (its name is kept).
std::string InstallTarget(const std::string& root, InstalledKind kind, const std::string& source);

// What the run installs: its VF and TFM files and, when it wrote one, its
// .fd file (an empty name for none) with its shape.
struct FontToInstall {
  std::string vf;
  std::string tfm;
  std::string fd;
  std::optional<FdShape> shape;
  std::string fontName;
};

// Installs the files into the tree, all or none. The .fd file that goes
// there keeps the shapes of glymix's .fd file already in the tree. On
// success it reports where each file went, and what a document says to
// use the font; on failure it reports a severe error (nothing usable is
// written) and the tree is as it was. True when installed.
bool InstallFont(Reporter& report, const std::string& root, const FontToInstall& font,
                 const DateTime& date);

}  // namespace glymix
