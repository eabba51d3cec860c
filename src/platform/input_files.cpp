/*
 * Collects the files a run reads and searches them in the order they were added, by file and not
 * by name.
 */
#include "platform/input_files.h"

namespace glymix {

std::string InputFile::ReadAs(const std::string& otherName) const {
  return "read as " + what + (otherName == name ? std::string() : " " + name);
}

void InputFiles::Add(const std::string& what, const std::string& name) {
  FileIdentity identity = FileIdentity::Found(name);
  // The first what and name stay when the file is read again as something else.
  if (Find(identity) != nullptr) return;
  files_.push_back({what, name, std::move(identity)});
}

const InputFile* InputFiles::Find(const FileIdentity& file) const {
  for (const InputFile& f : files_)
    if (f.identity.SameFile(file)) return &f;
  return nullptr;
}

}  // namespace glymix
