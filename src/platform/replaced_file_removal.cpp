/*
 * Keeps a replaced file under a second name and unlinks that name on a worker thread, so the
 * caller need not wait for the removal. KeepAside makes the hard link, Remove queues it and starts
 * the thread on first use, and Wait blocks until the queue is drained. The queue and both flags
 * are guarded by one mutex.
 */
#include "platform/replaced_file_removal.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/name_beside.h"

namespace glymix {

ReplacedFileRemoval::~ReplacedFileRemoval() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  // The worker returns only when the queue is empty, so names still queued are worked off before
  // the join ends.
  if (worker_.joinable()) worker_.join();
}

std::string ReplacedFileRemoval::KeepAside(const std::string& target) {
  for (int attempt = 0; attempt < kNameBesideAttempts; ++attempt) {
    std::string aside = RandomNameBeside(target);
    // link() makes the name only where nothing has it and does not follow
    // a symbolic link at `target` (a link is replaced as itself).
    if (::link(target.c_str(), aside.c_str()) == 0) return aside;
    // Only a name already taken is worth another draw.
    if (errno != EEXIST) break;
  }
  return {};
}

void ReplacedFileRemoval::Remove(const std::string& aside) {
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      ::unlink(aside.c_str());
      return;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(aside);
  }
  changed_.notify_all();
}

void ReplacedFileRemoval::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !removing_; });
}

void ReplacedFileRemoval::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;  // closing, and nothing left
    const std::string aside = std::move(queue_.front());
    queue_.pop_front();
    // Set before the lock is dropped for the unlink, so that Wait does not take the empty queue
    // for finished work.
    removing_ = true;
    lock.unlock();
    ::unlink(aside.c_str());
    lock.lock();
    removing_ = false;
    changed_.notify_all();
  }
}

}  // namespace glymix
