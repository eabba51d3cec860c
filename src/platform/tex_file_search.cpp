#include "platform/tex_file_search.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Last: kpathsea's headers define macros (isblank and others) that break
// the standard headers included after them.
#include <kpathsea/kpathsea.h>

// kpathsea keeps some of its set-up data in memory it no longer points to;
// that is the library's and happens once per process, so the leak checker
// of a sanitizer build is told to pass over it.
#if defined(__SANITIZE_ADDRESS__)
#define GLYMIX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLYMIX_LEAK_CHECKED 1
#endif
#endif
#ifdef GLYMIX_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libkpathsea.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace glymix {
namespace {

// kpathsea wants the path of the running program (it ends the process
// when the path names no file); where that cannot be had, no search is
// made.
bool SetUpKpathsea() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty() || !std::filesystem::is_regular_file(self, ec)) return false;
  kpse_set_program_name(self.c_str(), "glymix");
  return true;
}

bool KpathseaReady() {
  // Set up once per process, on first use; kpathsea holds the state.
  static const bool ready = SetUpKpathsea();
  return ready;
}

kpse_file_format_type FormatType(TexFileFormat format) {
  switch (format) {
    case TexFileFormat::PropertyList: break;
    case TexFileFormat::Tfm: return kpse_tfm_format;
    case TexFileFormat::VirtualFont: return kpse_vf_format;
    case TexFileFormat::FontMap: return kpse_fontmap_format;
    case TexFileFormat::Metafont: return kpse_mf_format;
    case TexFileFormat::TexInput: return kpse_tex_format;
    case TexFileFormat::Encoding: return kpse_enc_format;
    case TexFileFormat::Afm: return kpse_afm_format;
    case TexFileFormat::Scripts: return kpse_texmfscripts_format;
  }
  return kpse_opl_format;
}

bool Searchable(const std::string& name) {
  return !name.empty() && name.find('\0') == std::string::npos && KpathseaReady();
}

}  // namespace

std::string TexSearchPath(TexFileFormat format) {
  if (!KpathseaReady()) return {};
  const kpse_file_format_type type =
      format == TexFileFormat::Tfm ? kpse_tfm_format : kpse_opl_format;
  const char* path = kpse_init_format(type);  // kpathsea's own, not to be freed
  return path == nullptr ? std::string() : std::string(path);
}

std::string FindTexFile(const std::string& name, TexFileFormat format) {
  if (!Searchable(name)) return {};
  const kpse_file_format_type type = FormatType(format);
  char* found = kpse_find_file(name.c_str(), type, false);
  if (found == nullptr) return {};
  std::string path = found;
  std::free(found);
  return path;
}

std::vector<std::string> FindAllTexFiles(const std::string& name, TexFileFormat format) {
  std::vector<std::string> paths;
  if (!Searchable(name)) return paths;
  char** found = kpse_find_file_generic(name.c_str(), FormatType(format), false, true);
  if (found == nullptr) return paths;
  for (char** p = found; *p != nullptr; ++p) {
    paths.push_back(*p);
    std::free(*p);
  }
  std::free(found);
  return paths;
}

std::optional<std::string> TexVariable(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos || !KpathseaReady()) return {};
  char* value = kpse_var_value(name.c_str());
  if (value == nullptr) return {};
  std::string text = value;
  std::free(value);
  return text;
}

}  // namespace glymix
