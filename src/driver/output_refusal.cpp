/*
 * Collects the severe errors for planned outputs in two passes, first the names a table gave
 * against the openout rule, then the target of each output, and writes nothing itself.
 */
#include "driver/output_refusal.h"

#include "platform/host_path.h"
#include "platform/output_target.h"

namespace glymix {

std::optional<Message> TableNameRefusal(const std::string& what, const std::string& tableName,
                                        const OpenoutRule& rule) {
  // The rule judges the host form of the name, while the message quotes it as the table spelled
  // it.
  const std::optional<std::string> forbidden = OpenoutRefusal(HostPath(tableName), rule);
  if (!forbidden) return std::nullopt;
  return Message::Severe(what + " file " + tableName + " is not written: openout_any = " +
                         std::string(1, rule.mode) + " forbids " + *forbidden)
      .Then("Set openout_any=a (in the environment or texmf.cnf) to allow it");
}

std::vector<Message> RefusedOutputs(const std::vector<OutputFile>& outputs,
                                    const OpenoutRule& rule) {
  std::vector<Message> refused;
  for (const OutputFile& out : outputs) {
    // A name of the user's own skips the rule here but is still checked as a target below.
    if (out.tableName.empty()) continue;
    if (std::optional<Message> m = TableNameRefusal(out.what, out.tableName, rule))
      refused.push_back(m->At(out.at));
  }
  // This pass takes the full name, /O folder included, so one output can be reported by both
  // passes.
  for (const OutputFile& out : outputs) {
    // The advice is chosen by comparing the reason's text, so rewording it in ReplaceRefusal would
    // turn "Make it writable" into "Remove it".
    if (const std::optional<std::string> why = ReplaceRefusal(out.name))
      refused.push_back(Message::Severe(out.what + " file " + out.name + " " + *why +
                                        ": glymix does not replace it")
                            .At(out.at)
                            .Then(*why == "is write-protected"
                                      ? "Make it writable or choose another name"
                                      : "Remove it or choose another name"));
  }
  return refused;
}

}  // namespace glymix
