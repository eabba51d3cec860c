/*
 * Starts programs in a scratch directory and turns dvitype's text into a list of placed
 * characters. A run forks, sends both output streams to files in that directory, waits, and reads
 * the files back into the result. The listing reader goes line by line, carrying the current font
 * and position forward so that each character takes the values in force before its own move.
 */
#include "tex_tools.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace glymix_it {

fs::path MakeTempDir(const std::string& prefix) {
  std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
  // mkdtemp overwrites the X's in place, so the string itself becomes the path. Failure gives an
  // empty path, which RemoveUnlessFailed ignores.
  if (::mkdtemp(tmpl.data()) == nullptr) return {};
  return fs::path(tmpl);
}

void RemoveUnlessFailed(const fs::path& dir, bool failed) {
  if (dir.empty()) return;
  if (failed) {
    std::cerr << "kept " << dir << "\n";
    return;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

ToolResult RunTool(const fs::path& dir, const std::vector<std::string>& argv, const EnvList& env) {
  ToolResult result;
  const fs::path outPath = dir / ".tool-stdout";
  const fs::path errPath = dir / ".tool-stderr";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The output files are opened after this change of directory, so a relative `dir` would be
    // resolved twice. _exit leaves without running the exit handlers or flushing the stream
    // buffers copied from the parent.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::unsetenv("GLYMIX");
    // Set after the removal above, so a caller can still pass its own GLYMIX.
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid < 0) return result;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program killed by a signal gets 128 plus its number, as in a shell: signal 9 gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFileBytes(outPath);
  result.err = ReadFileBytes(errPath);
  std::error_code ec;
  fs::remove(outPath, ec);
  fs::remove(errPath, ec);
  return result;
}

bool HaveTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry, as in "/bin::/usr/bin", means the current directory.
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool operator==(const DviGlyph& a, const DviGlyph& b) {
  return a.font == b.font && a.code == b.code && a.h == b.h && a.v == b.v;
}

std::string Describe(const DviGlyph& glyph) {
  std::ostringstream out;
  out << glyph.font << " " << glyph.code << " at (" << glyph.h << "," << glyph.v << ")";
  return out.str();
}

std::vector<DviGlyph> ReadDvitypeListing(const std::string& listing) {
  // Lines such as
  //   109: fntdef1 0: cmr10
  //   130: fntnum0 current font is cmr10
  //   131: setchar72 h:=1310720+491521=1802241, hh:=114
  //   140: set1 200 h:=...      145: put1 65
  //   level 0:(h=0,v=42152922,w=0,...)
  static const std::regex kFont(R"(: (?:fntnum\d+|fnt\d \d+) current font is (\S+))");
  static const std::regex kSet(R"(: (?:setchar(\d+)|set\d (\d+)|put\d (\d+)))");
  static const std::regex kH(R"(h:=[^=]*=(-?\d+))");
  static const std::regex kV(R"(v:=[^=]*=(-?\d+))");
  static const std::regex kLevel(R"(^level \d+:\(h=(-?\d+),v=(-?\d+),)");
  std::vector<DviGlyph> glyphs;
  std::string font;
  long h = 0, v = 0;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.find("beginning of page") != std::string::npos) {
      h = v = 0;
      font.clear();
      continue;
    }
    if (std::regex_search(line, m, kLevel)) {
      // These are absolute values, so they replace the running position.
      h = std::stol(m[1]);
      v = std::stol(m[2]);
      continue;
    }
    if (std::regex_search(line, m, kFont)) {
      font = m[1];
      continue;
    }
    if (std::regex_search(line, m, kSet)) {
      DviGlyph g;
      g.font = font;
      // Exactly one of the three groups matches: "setchar72" fills the first, "set1 200" the
      // second, "put1 65" the third.
      g.code = std::stoi(m[1].matched ? m[1].str() : m[2].matched ? m[2].str() : m[3].str());
      g.h = h;
      g.v = v;
      glyphs.push_back(g);
    }
    // Reached after the glyph is stored: "h:=1310720+491521=1802241" leaves the glyph at its old h
    // and gives 1802241 to the next one. Lines without a sum keep the position.
    if (std::regex_search(line, m, kH)) h = std::stol(m[1]);
    if (std::regex_search(line, m, kV)) v = std::stol(m[1]);
  }
  return glyphs;
}

}  // namespace glymix_it
