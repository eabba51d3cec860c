#include "maptable/font_file_search.h"

#include <algorithm>

#include "base/text_format.h"
#include "fontformat/tfm_reader.h"
#include "maptable/map_table_reader.h"
#include "platform/binary_file.h"
#include "platform/host_path.h"
#include "platform/tex_file_search.h"

namespace glymix {
namespace {

// The extension of the last component of a path, with its ".", in upper
// case; empty when there is none.
std::string UpperExtension(const std::string& path) {
  return UpperCase(SplitFileName(path).extension);
}

FontFileFormat FormatOfFile(const std::string& path) {
  const std::string ext = UpperExtension(path);
  if (ext == ".TFM") return FontFileFormat::Tfm;
  if (ext == ".PL") return FontFileFormat::PropertyList;
  return tfm::LooksLikeTfm(ReadFileHead(path, 2 * tfm::kLengthCount)) ? FontFileFormat::Tfm
                                                                       : FontFileFormat::PropertyList;
}

std::string FindByTexSearch(const std::string& name) {
  // Names are taken as written, case and all, as TeX takes them; kpathsea
  // would expand a "$" in them.
  const std::string host = HostPath(TrimBlanks(name));
  if (host.empty() || host.find('$') != std::string::npos) return {};
  const std::string ext = UpperExtension(host);
  if (ext == ".TFM") return FindTexFile(host, TexFileFormat::Tfm);
  if (ext == ".PL") return FindTexFile(host, TexFileFormat::PropertyList);
  std::string path = FindTexFile(host + ".pl", TexFileFormat::PropertyList);
  if (path.empty()) path = FindTexFile(host, TexFileFormat::Tfm);
  return path;
}

}  // namespace

FoundFontFile FindFontFile(Script& script, const std::string& name) {
  FoundFontFile found;
  found.path = script.source.FindSourceFile(name, ".PL");
  if (found.path.empty()) found.path = FindByTexSearch(name);
  if (!found.path.empty()) found.format = FormatOfFile(found.path);
  return found;
}

namespace {

// "*** Unable to open file : <name>" with where the file was looked for:
// the name beside the MAP TABLE's run and in the /U directories, then
// TeX's file search for the property list and the TFM file.
void ReportFontFileMissing(Script& script, const std::string& name) {
  const FileNameParts parts = SplitFileName(TrimBlanks(name));
  const std::string file =
      parts.name +
      (parts.extension.empty() ? ExtensionInCaseOf(parts.name, ".PL") : parts.extension);
  std::string dirs = parts.directory.empty() ? "the current directory" : parts.directory;
  if (parts.directory.empty())
    for (const std::string& dir : script.defaultDirs) dirs += ", " + dir;
  Message message = Message::Severe("Unable to open file : " + name).Bare();
  message.Then("Looked for " + JoinPath(parts.directory, file) + " in " + Cut(dirs));
  const std::string host = HostPath(TrimBlanks(name));
  const std::string ext = UpperExtension(host);
  if (!host.empty() && host.find('$') == std::string::npos) {
    // The property list's path is the TFM path with "opl" for "tfm".
    std::string files;
    if (ext != ".TFM") files = ext == ".PL" ? host : host + ".pl";
    if (ext != ".PL")
      files += (files.empty() ? "" : " and ") + (ext == ".TFM" ? host : host + ".tfm");
    const bool tfm = ext != ".PL";
    const std::string path = TexSearchPath(tfm ? TexFileFormat::Tfm : TexFileFormat::PropertyList);
    message.Then("and by TeX's file search for " + Cut(files) + " (" +
                 (tfm ? "kpsewhich -show-path=tfm" : "kpsewhich -show-path=opl") + "):");
    // The path in lines of a readable length, cut after a ":".
    std::size_t start = 0;
    while (start < path.size()) {
      std::size_t end = std::min(path.size(), start + 100);
      if (end < path.size()) {
        const std::size_t colon = path.rfind(':', end);
        if (colon != std::string::npos && colon > start) end = colon + 1;
      }
      message.ThenDetail(path.substr(start, end - start));
      start = end;
    }
  }
  script.report.Report(message);
}

}  // namespace

FoundFontFile OpenFontFile(Script& script, const std::string& name, const std::string& what) {
  const FoundFontFile found = FindFontFile(script, name);
  if (found.path.empty()) {
    std::vector<std::string>& missing = script.missingFonts;
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) {
      missing.push_back(name);
      ReportFontFileMissing(script, name);
    }
    return found;
  }
  if (!table_reading::ReportFileFound(script, name, found.path, what)) return found;
  // A property list is read as a script file; a TFM file is read whole,
  // and noted as an input of the run here.
  if (found.format == FontFileFormat::PropertyList) script.source.PushSource(found.path, what);
  else script.inputs.Add(what, found.path);
  return found;
}

}  // namespace glymix
