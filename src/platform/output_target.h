#pragma once
// What an output name stands for before the run writes it. glymix
// replaces a regular file (or the file a symbolic link points to stands
// for one) and keeps its permission bits; a FIFO, a device, a directory
// or a socket under the name is never replaced, and neither is a
// write-protected file (as cp would not overwrite it).

#include <sys/types.h>

#include <optional>
#include <string>

namespace glymix {

// Why the file under the DOS-style name must not be replaced ("is a
// FIFO", "is write-protected"); nothing when it may (it is a writable
// regular file or does not exist).
std::optional<std::string> ReplaceRefusal(const std::string& dosName);

// The permission bits of the regular file under the host path, which
// its replacement takes over; nothing when there is none.
std::optional<mode_t> ReplacedFileMode(const std::string& hostPath);

}  // namespace glymix
