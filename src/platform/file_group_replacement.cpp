#include "platform/file_group_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/binary_file.h"
#include "platform/text_file.h"

namespace glymix {
namespace {

// Writes the bytes into a new file beside `target`; its name in `temp`.
// The file has the permission bits of the target when there is one
// (CreateTempBeside gives them): the copy of an old file keeps them, and
// so does the file that replaces it.
bool WriteBeside(const std::string& target, std::string_view bytes, std::string& temp) {
  std::FILE* file = CreateTempBeside(target, temp);
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    temp.clear();
  }
  return ok;
}

}  // namespace

FileGroupReplacement::~FileGroupReplacement() {
  for (const Entry& e : entries_) {
    if (!e.fresh.empty()) ::unlink(e.fresh.c_str());
    if (!e.old.empty()) ::unlink(e.old.c_str());
  }
}

bool FileGroupReplacement::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool FileGroupReplacement::Add(const std::string& target, std::string_view bytes) {
  Entry e;
  e.target = target;
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(target + " is there and is no regular file");
    std::string oldBytes;
    if (!ReadHostFile(target, oldBytes)) return Fail("cannot read " + target);
    if (!WriteBeside(target, oldBytes, e.old))
      return Fail("cannot write a file beside " + target);
  }
  if (!WriteBeside(target, bytes, e.fresh)) {
    if (!e.old.empty()) ::unlink(e.old.c_str());
    return Fail("cannot write a file beside " + target);
  }
  entries_.push_back(std::move(e));
  return true;
}

bool FileGroupReplacement::Commit() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (std::rename(e.fresh.c_str(), e.target.c_str()) == 0) {
      e.fresh.clear();
      continue;
    }
    // The targets before this one get back what they were.
    for (std::size_t k = i; k-- > 0;) {
      Entry& done = entries_[k];
      if (done.old.empty()) {
        ::unlink(done.target.c_str());
      } else if (std::rename(done.old.c_str(), done.target.c_str()) == 0) {
        done.old.clear();
      }
    }
    return Fail("cannot put " + e.target + " in place");
  }
  for (Entry& e : entries_) {
    if (!e.old.empty()) ::unlink(e.old.c_str());
    e.old.clear();
  }
  return true;
}

}  // namespace glymix
