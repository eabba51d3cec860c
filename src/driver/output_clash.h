#pragma once
// Outputs that would take another file's place. Before a run writes
// anything, each of its output files is compared, by the file its name
// stands for, with the outputs before it and with every file the run
// read: an output that is one of them would lose it (the VPL written into
// the LOG, a SAVETABLE over the MAP TABLE), which is a severe error.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/reporter.h"
#include "base/source_position.h"
#include "model/font_model.h"
#include "platform/input_files.h"

namespace glymix {

// One file the run is going to write.
struct OutputFile {
  std::string what;  // as the messages name it: "LOG", "SAVETABLE", "OUTPUT"
  std::string name;
  // The name as the MAP TABLE (or a file it loads) gives it, without the
  // /O directory: it must pass TeX's rule for the files a document writes
  // (openout_rule.h). Empty for a name of the user's own (the command
  // line's, a default).
  std::string tableName = {};
  SourcePosition at = {};  // the operator that gave tableName
};

struct OutputClash {
  std::size_t output;  // index of the output that clashes
  Message message;
};

// The clashes of `outputs` (in the order the run names them) with each
// other and with `inputs`: one for each output that is an earlier output
// or an input, naming both files.
std::vector<OutputClash> FindOutputClashes(const std::vector<OutputFile>& outputs,
                                           const InputFiles& inputs);

// A virtual font named as one of its own fonts takes that font's place
// wherever TeX's search finds it first: TeX and the drivers would read the
// virtual font where it refers to the real one, and a VF that calls
// itself cannot be set. The error, when the VPL's font name (`vplName`
// without directory and extension) is that of a font the VPL refers to.
std::optional<Message> OwnFontNameClash(const FontModel& model, const std::string& vplName);

}  // namespace glymix
