#pragma once
// Which file a name stands for, so that two names can be compared by the
// file they are: by device and inode when the file exists, else by its
// absolute path with "." and ".." and the links of its directories
// resolved.

#include <sys/types.h>

#include <string>

namespace glymix {

class FileIdentity {
 public:
  // The file that the DOS-style name stands for now, as written: what an
  // output of that name replaces.
  static FileIdentity Of(const std::string& dosName);
  // The file that the name finds as an input is looked up: as written,
  // else case-blind (so T.TBF is t.tbf when that is what it finds); the
  // name as written when it finds none.
  static FileIdentity Found(const std::string& dosName);

  // True when both stand for one file: the same inode, or, for two names
  // that find no file, the same path.
  bool SameFile(const FileIdentity& other) const;

 private:
  static FileIdentity OfHostPath(const std::string& host);
  std::string path_;
  bool exists_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace glymix
