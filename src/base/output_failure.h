#pragma once
// Raised when an output file (or the console) cannot be written; it ends
// the run at once and `main` turns it into a non-zero exit status.

#include <stdexcept>
#include <string>

namespace glymix {

class OutputFailure : public std::runtime_error {
 public:
  explicit OutputFailure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace glymix
