/*
 * Finds output files that would overwrite another output or an input, and a virtual font that
 * shares its name with a font it uses. Both checks just return messages; reporting them is left to
 * the caller. File clashes are judged by FileIdentity, not by spelling, while the font check
 * compares bare names without directory or extension.
 */
#include "driver/output_clash.h"

#include "base/number_format.h"
#include "platform/file_identity.h"
#include "base/text_format.h"

namespace glymix {

std::vector<OutputClash> FindOutputClashes(const std::vector<OutputFile>& outputs,
                                           const InputFiles& inputs) {
  // Outputs replace the file of their name as written; an input is also
  // the file that the output's name would find in its place.
  std::vector<FileIdentity> identities;
  identities.reserve(outputs.size());
  for (const OutputFile& out : outputs) identities.push_back(FileIdentity::Of(out.name));

  std::vector<OutputClash> clashes;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string head = outputs[i].what + " file " + outputs[i].name + " is ";
    // Looks at earlier outputs only, so a clashing pair is reported once, at the later one;
    // earlier == i means no match. An output that matches an earlier one is not checked against
    // the inputs as well.
    std::size_t earlier = 0;
    while (earlier < i && !identities[earlier].SameFile(identities[i])) ++earlier;
    if (earlier < i) {
      const OutputFile& other = outputs[earlier];
      // The other name is added just when it is spelled differently. With both named a.log the
      // text is "OUTPUT file a.log is the LOG file of this run".
      const std::string otherName = other.name == outputs[i].name ? "" : " " + other.name;
      clashes.push_back({i, Message::Severe(head + "the " + other.what + " file" + otherName +
                                            " of this run")});
    } else if (const InputFile* input = inputs.Find(FileIdentity::Found(outputs[i].name))) {
      clashes.push_back({i, Message::Severe(head + "an input of this run (" +
                                            input->ReadAs(outputs[i].name) + ")")});
    }
  }
  return clashes;
}

std::optional<Message> OwnFontNameClash(const FontModel& model, const std::string& vplName) {
  const std::string name = SplitFileName(vplName).name;
  // kMaxFont is itself a font number, so slots must hold kMaxFont + 1 entries. The lowest matching
  // number is the one named.
  for (int n = 0; n <= kMaxFont; ++n) {
    const FontSlot& slot = model.slots[static_cast<std::size_t>(n)];
    if (!slot.defined || !slot.used || SplitFileName(slot.fontName).name != name) continue;
    // An Error, not Severe: reporting it sets errorFlag but leaves severeError alone.
    Message m = Message::Error("The virtual font " + name + " has the name of its font D " +
                               FormatInt(n) + ":");
    m.Then("TeX would find the one in the other's place; give OUTPUT another name");
    if (model.settings.writeVf) m.Then("The VF and TFM files are not written");
    return m;
  }
  return std::nullopt;
}

}  // namespace glymix
