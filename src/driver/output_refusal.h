#pragma once
// Outputs a run must not write, found before it writes any: a name from
// the MAP TABLE that TeX's rule for the files a document writes forbids
// (openout_any, platform/openout_rule.h), and a name that stands for what
// glymix does not replace (a FIFO, a device, a write-protected file:
// platform/output_target.h). Each is a severe error that says how to
// allow it.

#include <optional>
#include <string>
#include <vector>

#include "base/reporter.h"
#include "driver/output_clash.h"
#include "platform/openout_rule.h"

namespace glymix {

// The one check of a name a table gives for an output (`what` as the
// messages name it: "OUTPUT", "SAVETABLE", "VF"): the error when the rule
// forbids it. Every output a table asks for goes through it.
std::optional<Message> TableNameRefusal(const std::string& what, const std::string& tableName,
                                        const OpenoutRule& rule);

// The errors of `outputs`: the table's names under `rule`, then every
// target that must not be replaced.
std::vector<Message> RefusedOutputs(const std::vector<OutputFile>& outputs,
                                    const OpenoutRule& rule);

}  // namespace glymix
