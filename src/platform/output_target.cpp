#include "platform/output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_path.h"

namespace glymix {

std::optional<std::string> ReplaceRefusal(const std::string& dosName) {
  const std::string path = HostPath(dosName);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;  // nothing to replace
  if (S_ISFIFO(st.st_mode)) return "is a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device";
  if (S_ISDIR(st.st_mode)) return "is a directory";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  // No write bit at all protects a file from its owner and from root as
  // well; otherwise whether this user may write it.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
    return "is write-protected";
  return std::nullopt;
}

std::optional<mode_t> ReplacedFileMode(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_mode & 07777;
}

}  // namespace glymix
