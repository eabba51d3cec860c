/*
 * Takes an exclusive flock on the folder of each output file and keeps the descriptors open until
 * the object goes away. Acquire first opens the folders and drops repeats, then sorts the rest by
 * device and inode and locks them one after another. It can be called again with more files, since
 * folders already held are skipped.
 */
#include "platform/output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <tuple>

#include "platform/interrupts.h"

namespace glymix {
namespace {

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  // "a.log" gives ".", "/a.log" gives "/" and "out/a.log" gives "out".
  return slash == 0 ? std::string("/") : file.substr(0, slash);
}

struct Folder {
  std::string name;
  int fd;
  unsigned long long device;
  unsigned long long inode;
};

void Pause() {
  const timespec pause{0, 20 * 1000 * 1000};
  ::nanosleep(&pause, nullptr);
}

}  // namespace

OutputLock::~OutputLock() {
  for (const Held& h : held_) ::close(h.fd);  // closing it ends the lock
}

void OutputLock::Acquire(const std::vector<std::string>& files,
                         const std::function<void(const std::string&)>& waiting) {
  std::vector<Folder> folders;
  for (const std::string& file : files) {
    const std::string name = FolderOf(file);
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      continue;
    }
    const unsigned long long device = st.st_dev, inode = st.st_ino;
    const auto same = [&](const auto& f) { return f.device == device && f.inode == inode; };
    // A flock belongs to the open file description, so a second descriptor on the same folder
    // would wait for this run's own lock without end.
    if (std::any_of(held_.begin(), held_.end(), same) ||
        std::any_of(folders.begin(), folders.end(), same)) {
      ::close(fd);
      continue;
    }
    folders.push_back({name, fd, device, inode});
  }
  std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
  });
  std::size_t k = 0;
  try {
    for (; k < folders.size(); ++k) {
      Folder& f = folders[k];
      bool told = false;
      for (;;) {
        if (::flock(f.fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // no lock here: write unlocked
        if (!told) {
          told = true;
          waiting(f.name);
        }
        CheckInterrupt();
        Pause();
      }
      held_.push_back({f.device, f.inode, f.fd});
    }
  } catch (...) {
    // The folders before k already belong to held_, and the destructor closes them; those from k
    // on have no other owner when CheckInterrupt or the callback throws.
    for (; k < folders.size(); ++k) ::close(folders[k].fd);
    throw;
  }
}

}  // namespace glymix
