#pragma once
// The files that a run's outputs replace, removed beside the run. Where
// the file system hands freed blocks back to the device at once (ext4
// mounted with "discard", common on virtual machines), removing a file
// waits for the device: a rename over an old output waited for it, the
// four outputs of a /V run some milliseconds. So an output's old file is
// given a second name (a hard link) before the new one is renamed over
// it; the rename then frees nothing, and the second name is removed by a
// worker thread (one for the run) while the run goes on. The rename is the same as without
// it: its result is known at once and the new file is in place.
// Destroying the object waits for every removal, so the run's files are
// as they should be when the process ends.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace glymix {

class ReplacedFileRemoval {
 public:
  ReplacedFileRemoval() = default;
  ~ReplacedFileRemoval();
  ReplacedFileRemoval(const ReplacedFileRemoval&) = delete;
  ReplacedFileRemoval& operator=(const ReplacedFileRemoval&) = delete;

  // Gives the file at the host path `target` a second name beside it that
  // nobody can predict; that name, or empty when there is no such file or
  // it cannot be linked (a file system without hard links), which leaves
  // the rename to free it as before.
  std::string KeepAside(const std::string& target);
  // Removes the second name that KeepAside gave, on the worker thread (at
  // once when no thread can be started).
  void Remove(const std::string& aside);
  // Waits for the removals asked for so far.
  void Wait();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;  // a name queued, one removed, or closing
  std::deque<std::string> queue_;    // names not yet removed
  bool removing_ = false;            // the worker is removing one
  bool closing_ = false;
  std::thread worker_;
};

}  // namespace glymix
