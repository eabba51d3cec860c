/*
 * Reads the output rule from two TeX variables and judges host file names against it. The
 * judgement uses the text of the name alone and goes by strictness: mode 'a' accepts at once, mode
 * 'r' stops after the dot file test, and the remaining mode goes on to ".." parts and absolute
 * names.
 */
#include "platform/openout_rule.h"

#include <algorithm>

#include "platform/tex_file_search.h"

namespace glymix {

OpenoutRule ReadOpenoutRule() {
  OpenoutRule rule;
  const std::optional<std::string> mode = TexVariable("openout_any");
  // Only the first character counts, so "paranoid" reads as "p"; an unset or empty variable does
  // too.
  const char first = mode && !mode->empty() ? (*mode)[0] : 'p';
  switch (first) {
    case 'a':
    case 'y':
    case '1': rule.mode = 'a'; break;
    case 'r':
    case 'n':
    case '0': rule.mode = 'r'; break;
    default: rule.mode = 'p'; break;
  }
  if (const std::optional<std::string> out = TexVariable("TEXMFOUTPUT")) rule.texmfOutput = *out;
  return rule;
}

namespace {

// The name lies in the directory `dir` or below it.
bool Under(const std::string& name, std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty()) return false;
  if (dir == "/") return true;
  // The slash must follow directly: under /tmp/out lies /tmp/out/a.log, but not /tmp/output/a.log.
  return name.size() > dir.size() && name.compare(0, dir.size(), dir) == 0 &&
         name[dir.size()] == '/';
}

}  // namespace

std::optional<std::string> OpenoutRefusal(const std::string& hostName, const OpenoutRule& rule) {
  if (rule.mode == 'a') return std::nullopt;
  const std::size_t slash = hostName.rfind('/');
  const std::string last = slash == std::string::npos ? hostName : hostName.substr(slash + 1);
  if (!last.empty() && last[0] == '.') return "a file name that begins with \".\"";
  if (rule.mode == 'r') return std::nullopt;
  for (std::size_t from = 0; from <= hostName.size();) {
    const std::size_t end = std::min(hostName.find('/', from), hostName.size());
    // Whole parts are compared, so "a..b" passes and "a/../b" is refused.
    if (hostName.compare(from, end - from, "..") == 0 && end - from == 2)
      return "a \"..\" in a file name";
    from = end + 1;
  }
  if (!hostName.empty() && hostName[0] == '/' && !Under(hostName, rule.texmfOutput))
    return rule.texmfOutput.empty() ? "an absolute file name"
                                    : "an absolute file name outside TEXMFOUTPUT";
  return std::nullopt;
}

}  // namespace glymix
