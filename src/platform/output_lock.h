#pragma once
// One run at a time writes into a folder: a run holds an exclusive lock
// (flock) on each folder its outputs go to from the moment it knows them
// until its last output, the LOG, is in place; a second run that would
// write there waits. Nothing is left behind: the lock is the open
// folder's, and ends with the process at the latest.

#include <functional>
#include <string>
#include <vector>

namespace glymix {

class OutputLock {
 public:
  OutputLock() = default;
  ~OutputLock();
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;

  // Locks the folders of the files (host names) that are not locked yet,
  // in one order for every run (so two runs cannot each wait for the
  // other). While another run holds one, `waiting` is called once with
  // that folder and the lock is tried again every few milliseconds; each
  // try is a checkpoint for signals (interrupts.h). A folder that cannot
  // be opened is not locked: writing into it fails on its own.
  void Acquire(const std::vector<std::string>& files,
               const std::function<void(const std::string&)>& waiting);

 private:
  struct Held {
    unsigned long long device;
    unsigned long long inode;
    int fd;
  };
  std::vector<Held> held_;
};

}  // namespace glymix
