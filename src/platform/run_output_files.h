#pragma once
// The output files of one run, as host text files. A file whose name
// stands for a file the run has read is not put in place when it is
// closed: the input stays as it was, and the close fails. The run checks
// its output names before it writes (so this is met only when a run ends
// early, by HALTPGM or a failed output, with a LOG named after an input),
// but no path of a run can replace its own input. Nor is a file made for
// a name that stands for what must not be replaced (output_target.h).
// Writing a file is a checkpoint for signals (interrupts.h). The files
// the outputs replace are removed through `replaced`
// (replaced_file_removal.h).

#include <memory>
#include <string>

#include "base/line_sink.h"
#include "platform/input_files.h"
#include "platform/replaced_file_removal.h"

namespace glymix {

class RunOutputFiles : public LineFileFactory {
 public:
  RunOutputFiles(const InputFiles& inputs, ReplacedFileRemoval& replaced)
      : inputs_(inputs), replaced_(replaced) {}
  std::unique_ptr<LineFile> Create(const std::string& dosName) override;
  std::string FailureReason() const override;

 private:
  const InputFiles& inputs_;
  ReplacedFileRemoval& replaced_;
  std::string lastReason_;  // why the last Create failed; empty when it did not
};

}  // namespace glymix
