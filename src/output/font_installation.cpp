/*
 * Puts a finished font into the user's TeX tree as one transaction. InstallFont works out each
 * target, gathers the bytes, makes the target's folder and hands the file to a
 * FileGroupReplacement; nothing takes its place until the Commit after the loop. Each early return
 * goes through Fail, and the destructor of MadeFolders then removes the folders made so far.
 * FindUserTexTree supplies the root and has to be asked first, as its `error` says when there is
 * none.
 */
#include "output/font_installation.h"

#include <filesystem>
#include <system_error>

#include "base/text_format.h"
#include "platform/binary_file.h"
#include "platform/child_program.h"
#include "platform/file_group_replacement.h"
#include "platform/host_path.h"
#include "platform/tex_file_search.h"

namespace fs = std::filesystem;

namespace glymix {
namespace {

// Paths are relative to the root of the tree. Fd leaves the switch to reach the final return,
// which gives the function a value on every path.
const char* FolderOf(InstalledKind kind) {
  switch (kind) {
    case InstalledKind::Vf: return "fonts/vf/glymix";
    case InstalledKind::Tfm: return "fonts/tfm/glymix";
    case InstalledKind::Fd: break;
  }
  return "tex/latex/glymix";
}

std::string TextOfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The folders made for the installation, removed again when it fails.
class MadeFolders {
 public:
  ~MadeFolders() {
    if (keep_) return;
    std::error_code ec;
    // Newest first, so that a folder goes before its parent. fs::remove does not delete a folder
    // that still has something in it; the error lands in `ec` and is ignored.
    for (auto k = made_.rbegin(); k != made_.rend(); ++k) fs::remove(*k, ec);
  }
  // Makes the folder and those above it that are missing.
  bool Make(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    // Climbs to the nearest folder that exists, noting the missing ones innermost first; the loop
    // below makes them in reverse. If only the root exists, fonts/vf/glymix is noted as glymix,
    // vf, fonts and made as fonts, vf, glymix. The break ends the climb at a filesystem root,
    // which is its own parent.
    for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
      missing.push_back(p);
      if (p == p.parent_path()) break;
    }
    for (auto k = missing.rbegin(); k != missing.rend(); ++k) {
      if (!fs::create_directory(*k, ec) && !fs::is_directory(*k, ec)) return false;
      made_.push_back(*k);
    }
    return fs::is_directory(folder, ec);
  }
  void Keep() { keep_ = true; }

 private:
  std::vector<fs::path> made_;
  bool keep_ = false;
};

bool Fail(Reporter& report, const std::string& root, const std::string& why) {
  report.Report(
      Message::Severe("The font is not installed: " + why).Then("Nothing was put into " + root));
  return false;
}

}  // namespace

UserTexTree FindUserTexTree() {
  UserTexTree tree;
  std::string value = TexVariable("TEXMFHOME").value_or("");
  // "!!" asks kpathsea to search the tree through its ls-R file only.
  if (value.compare(0, 2, "!!") == 0) value.erase(0, 2);
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  // By now "!!/tree/" has become "/tree", while a lone "/" has kept its slash.
  if (value.empty()) {
    tree.error = "TEXMFHOME has no value (kpsewhich -var-value TEXMFHOME)";
  } else if (value.find_first_of("{},:;") != std::string::npos) {
    // These characters form brace expansions and path lists in kpathsea, so the value could stand
    // for several folders and none can be chosen.
    tree.error = "TEXMFHOME is not one folder but " + value + "; set TEXMFHOME to one";
  } else {
    tree.root = value;
  }
  return tree;
}

std::string InstallTarget(const std::string& root, InstalledKind kind, const std::string& source) {
  // The source's directory is dropped: "out/romital.vf" goes to fonts/vf/glymix/romital.vf under
  // the root.
  const FileNameParts parts = SplitFileName(HostPath(source));
  return root + "/" + FolderOf(kind) + "/" + parts.name + parts.extension;
}

bool InstallFont(Reporter& report, const std::string& root, const FontToInstall& font,
                 const DateTime& date) {
  std::vector<InstalledFile> files = {
      {InstalledKind::Vf, font.vf, InstallTarget(root, InstalledKind::Vf, font.vf)},
      {InstalledKind::Tfm, font.tfm, InstallTarget(root, InstalledKind::Tfm, font.tfm)}};
  if (!font.fd.empty())
    files.push_back({InstalledKind::Fd, font.fd, InstallTarget(root, InstalledKind::Fd, font.fd)});

  // Declared before `replacement` and so destroyed after it: folders are removed last, when
  // anything the replacement clears away in them is already gone.
  MadeFolders folders;
  FileGroupReplacement replacement;
  for (const InstalledFile& f : files) {
    std::string bytes;
    // An .fd file that comes without a shape is not merged but copied byte for byte, like the VF
    // and TFM files.
    if (f.kind == InstalledKind::Fd && font.shape) {
      // The family's shapes already in the tree stay there with this one.
      const std::optional<std::vector<std::string>> here = ReadFdFile(f.source);
      const std::optional<std::vector<std::string>> there = ReadFdFile(f.target);
      if (!here) return Fail(report, root, f.source + " is not glymix's .fd file");
      if (!there)
        return Fail(report, root,
                    f.target + " was not written by glymix; move it away to install the font");
      std::vector<std::string> both = *here;
      // The run's lines stand before the tree's, and FdFileLines keeps the first line of a shape.
      // A shape found in both files thus takes the run's line, and one found in the tree alone
      // survives.
      both.insert(both.end(), there->begin(), there->end());
      bytes = TextOfLines(FdFileLines(*font.shape, both, date));
    } else if (!ReadHostFile(HostPath(f.source), bytes)) {
      return Fail(report, root, "cannot read " + f.source);
    }
    // The folder has to exist before Add, which is given a path inside it.
    if (!folders.Make(fs::path(f.target).parent_path()))
      return Fail(report, root,
                  "cannot make the folder " + fs::path(f.target).parent_path().string());
    if (!replacement.Add(f.target, bytes)) return Fail(report, root, replacement.error());
  }
  if (!replacement.Commit()) return Fail(report, root, replacement.error());
  // Reached after a successful Commit alone; any return above leaves the folders marked for
  // removal.
  folders.Keep();

  for (const InstalledFile& f : files)
    report.Info("File " + f.source + " is installed as " + f.target);
  std::error_code ec;
  if (fs::exists(fs::path(root) / "ls-R", ec)) {
    // The files are already in place, so a failure here is reported as an error but the
    // installation still counts as done and the result stays true.
    if (RunQuietly({"mktexlsr", root}) == 0) {
      report.Info("The file list " + root + "/ls-R is renewed (mktexlsr)");
    } else {
      report.Report(Message::Error("mktexlsr " + root + " failed: TeX may not find the new files")
                        .Then("until the file list " + root + "/ls-R is renewed"));
    }
  }
  if (font.shape)
    report.Info("In a LaTeX document: " + FdSelectionLine(*font.shape));
  else
    report.Info("In a TeX document: \\font\\glymixfont=" + font.fontName + " \\glymixfont");
  return true;
}

}  // namespace glymix
