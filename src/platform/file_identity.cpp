#include "platform/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/host_path.h"

namespace glymix {

FileIdentity FileIdentity::Of(const std::string& dosName) { return OfHostPath(HostPath(dosName)); }

FileIdentity FileIdentity::Found(const std::string& dosName) {
  const std::string found = ResolveInputPath(dosName);
  return OfHostPath(found.empty() ? HostPath(dosName) : found);
}

FileIdentity FileIdentity::OfHostPath(const std::string& host) {
  FileIdentity id;
  struct stat st {};
  if (!host.empty() && host.find('\0') == std::string::npos && ::stat(host.c_str(), &st) == 0) {
    id.exists_ = true;
    id.device_ = st.st_dev;
    id.inode_ = st.st_ino;
  }
  // A file that exists is known by its inode; the path (a walk over the
  // links of every directory above it) is made only for a name that finds
  // none.
  if (id.exists_) return id;
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(host, ec);
  if (!ec) path = std::filesystem::weakly_canonical(path, ec);
  id.path_ = ec ? host : path.lexically_normal().string();
  return id;
}

bool FileIdentity::SameFile(const FileIdentity& other) const {
  if (exists_ && other.exists_) return device_ == other.device_ && inode_ == other.inode_;
  // A file that exists and a name that finds none are not one file.
  if (exists_ != other.exists_) return false;
  return path_ == other.path_;
}

}  // namespace glymix
