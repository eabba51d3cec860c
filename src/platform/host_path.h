#pragma once
// DOS file names on the host: "\" is a directory separator and becomes
// "/"; an input file that does not exist under its exact name is looked
// up case-blind, component by component (DOS names are case-blind).

#include <string>
#include <unordered_map>
#include <vector>

namespace glymix {

// The listings of the directories in which a run looked for a name
// case-blind, each read once: a run that looks for fifty fonts in one
// directory reads it once, not fifty times, as TeX's ls-R is read once a
// run. A file that appears in a listed directory later in the run is
// found under its exact name only.
class DirectoryListings {
 public:
  // The entry of `dir` whose name equals `name` case-blind: the exact
  // name if it is there, else a unique match; empty otherwise.
  std::string FindCaseBlind(const std::string& dir, const std::string& name);

 private:
  // Per directory: the entries by their name in upper case.
  using Listing = std::unordered_map<std::string, std::vector<std::string>>;
  std::unordered_map<std::string, Listing> listings_;
};

// The host form of a DOS-style name ("\" -> "/").
std::string HostPath(const std::string& dosName);

// The host path under which an existing regular file can be opened for
// reading: the exact name, else a unique case-blind match. Empty if none.
// With `listings`, the directories are read through it.
std::string ResolveInputPath(const std::string& dosName, DirectoryListings* listings = nullptr);

// True when the file can be opened for reading (it is not kept open).
bool CanOpenForReading(const std::string& dosName, DirectoryListings* listings = nullptr);

}  // namespace glymix
