#include "platform/replaced_file_removal.h"

#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "platform/name_beside.h"

namespace glymix {

ReplacedFileRemoval::~ReplacedFileRemoval() { Wait(); }

std::string ReplacedFileRemoval::KeepAside(const std::string& target) {
  std::random_device random;
  for (int attempt = 0; attempt < kNameBesideAttempts; ++attempt) {
    std::string aside = RandomNameBeside(target, random);
    // link() makes the name only where nothing has it and does not follow
    // a symbolic link at `target` (a link is replaced as itself).
    if (::link(target.c_str(), aside.c_str()) == 0) return aside;
    if (errno != EEXIST) break;
  }
  return {};
}

void ReplacedFileRemoval::Remove(const std::string& aside) {
  try {
    workers_.emplace_back([aside] { ::unlink(aside.c_str()); });
  } catch (const std::system_error&) {
    ::unlink(aside.c_str());
  }
}

void ReplacedFileRemoval::Wait() {
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
  workers_.clear();
}

}  // namespace glymix
