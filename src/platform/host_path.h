#pragma once
// DOS file names on the host: "\" is a directory separator and becomes
// "/"; an input file that does not exist under its exact name is looked
// up case-blind, component by component (DOS names are case-blind).

#include <string>

namespace glymix {

// The host form of a DOS-style name ("\" -> "/").
std::string HostPath(const std::string& dosName);

// The host path under which an existing regular file can be opened for
// reading: the exact name, else a unique case-blind match. Empty if none.
std::string ResolveInputPath(const std::string& dosName);

// True when the file can be opened for reading (it is not kept open).
bool CanOpenForReading(const std::string& dosName);

}  // namespace glymix
