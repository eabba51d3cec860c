#include "maptable/font_file_search.h"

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

FoundFontFile OpenFontFile(Script& script, const std::string& name, const std::string& what) {
  const FoundFontFile found = FindFontFile(script, name);
  if (!table_reading::ReportFileFound(script, name, found.path, what)) return found;
  // A property list is read as a script file; a TFM file is read whole,
  // and noted as an input of the run here.
  if (found.format == FontFileFormat::PropertyList) script.source.PushSource(found.path, what);
  else script.inputs.Add(what, found.path);
  return found;
}

}  // namespace glymix
