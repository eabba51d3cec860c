/*
 * Turns DOS-style names into host paths and finds existing input files whatever the case of their
 * names. A lookup tries the exact path first, then walks the components from the left and consults
 * a directory listing only for a component that is not there as spelled. Listings are kept by
 * directory name in the object the caller passes, so lookups that share one read a directory once.
 * The test for opening goes through the same lookup.
 */
#include "platform/host_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace glymix {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string UpperAscii(const std::string& name) {
  std::string out = name;
  // Bytes outside a to z stay as they are, so an accented letter in a UTF-8 name matches only in
  // its own case.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

}  // namespace

std::string DirectoryListings::FindCaseBlind(const std::string& dir, const std::string& name) {
  const std::string key = dir.empty() ? "." : dir;
  auto at = listings_.find(key);
  if (at == listings_.end()) {
    Listing listing;
    if (DIR* d = ::opendir(key.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        listing[UpperAscii(entry)].push_back(std::move(entry));
      }
      ::closedir(d);
    }
    // A directory that cannot be opened is stored too, as an empty listing, and is not tried
    // again.
    at = listings_.emplace(key, std::move(listing)).first;
  }
  const auto match = at->second.find(UpperAscii(name));
  if (match == at->second.end()) return {};
  for (const std::string& entry : match->second)
    if (entry == name) return entry;
  // With Ab.tbf and AB.tbf in the directory, the name ab.tbf is ambiguous and finds nothing,
  // rather than whichever entry readdir gave first.
  return match->second.size() == 1 ? match->second.front() : std::string();
}

std::string HostPath(const std::string& dosName) {
  std::string out = dosName;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string ResolveInputPath(const std::string& dosName, DirectoryListings* listings) {
  // A name with a NUL in it names no host file: the host would read it
  // as the name up to the NUL.
  if (dosName.empty() || dosName.find('\0') != std::string::npos) return {};
  const std::string host = HostPath(dosName);
  if (IsRegularFile(host)) return host;

  // Walk the components, matching each one case-blind where needed.
  std::vector<std::string> parts;
  std::string current;
  for (char c : host) {
    if (c == '/') { parts.push_back(current); current.clear(); }
    else current += c;
  }
  // The text after the last slash, empty when the name ends in one; the walk then finds no file.
  parts.push_back(current);

  // Without listings of the caller's, each directory is read afresh for
  // this name alone.
  DirectoryListings once;
  DirectoryListings& dirs = listings != nullptr ? *listings : once;
  std::string path;
  std::size_t first = 0;
  // "/a/b" splits into "", "a" and "b"; the empty first part stands for the root.
  if (!parts.empty() && parts[0].empty()) { path += '/'; first = 1; }  // not = "/": GCC 12 bug 105329
  for (std::size_t i = first; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    // A doubled slash leaves an empty part, which is dropped, while "." and ".." go into the path
    // as written. As the last part each of them would name a directory, never a regular file.
    if (part.empty() || part == "." || part == "..") {
      if (last) return {};
      if (!part.empty()) path += part + "/";
      continue;
    }
    std::string candidate = path + part;
    // The name as given is no regular file (looked at above).
    bool ok = last ? candidate != host && IsRegularFile(candidate) : IsDirectory(candidate);
    if (!ok) {
      const std::string dir = path.empty() ? "." : path;
      std::string match = dirs.FindCaseBlind(dir, part);
      if (match.empty()) return {};
      candidate = path + match;
      ok = last ? IsRegularFile(candidate) : IsDirectory(candidate);
      if (!ok) return {};
    }
    path = last ? candidate : candidate + "/";
  }
  return path;
}

bool CanOpenForReading(const std::string& dosName, DirectoryListings* listings) {
  const std::string path = ResolveInputPath(dosName, listings);
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace glymix
