#pragma once
// The files a run has read, each with what it was read as ("MAP TABLE",
// "LOAD file", "FONT data", "HEADER data", "parameter file"), so that no
// output of the run takes the place of one of them.

#include <string>
#include <vector>

#include "platform/file_identity.h"

namespace glymix {

struct InputFile {
  std::string what;  // what the run read it as
  std::string name;  // the name it was read under
  FileIdentity identity;

  // "read as MAP TABLE", and the name it was read under when another
  // name of it is meant: "read as MAP TABLE t.tbf".
  std::string ReadAs(const std::string& otherName) const;
};

class InputFiles {
 public:
  // Notes a file that is being read; a file read before is noted once.
  void Add(const std::string& what, const std::string& name);
  // The first file read that is the given file; null when there is none.
  // An output is looked for as FileIdentity::Found: an output whose name
  // would find an input in its place is that input.
  const InputFile* Find(const FileIdentity& file) const;

 private:
  std::vector<InputFile> files_;
};

}  // namespace glymix
