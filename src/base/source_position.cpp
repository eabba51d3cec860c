#include "base/source_position.h"

namespace glymix {

std::string SourcePosition::Text() const {
  if (!Known()) return {};
  return *file + ":" + std::to_string(line);
}

const std::string* SourceFileNames::Hold(const std::string& name) {
  // The last names are the likely ones: a run reads a few files.
  for (auto it = names_.rbegin(); it != names_.rend(); ++it)
    if (*it == name) return &*it;
  names_.push_back(name);
  return &names_.back();
}

}  // namespace glymix
