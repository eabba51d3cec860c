/*
 * Sends message lines to the console and to a LOG file, which the first accepted line creates
 * unless it is already open. LogMessage and LogLine echo first, then ask Takes, so a line the LOG
 * refuses can still be seen on the console.
 */
#include "base/run_log.h"

#include "base/limits.h"
#include "base/output_failure.h"
#include "base/text_format.h"

namespace glymix {

std::string RunLog::DefaultLogName() const {
  FileNameParts parts = SplitFileName(mapTableName_);
  std::string dir = IsEmptyOrBlank(parts.directory) ? defaultOutputDir_ : parts.directory;
  std::string name = IsEmptyOrBlank(parts.name) ? std::string("NONAME") : parts.name;
  return JoinPath(dir, name + ExtensionInCaseOf(name, ".LOG"));
}

bool RunLog::Takes(std::size_t length) {
  // After Withhold, logOpen is false, so without the withheld_ test the next line would create the
  // file again.
  if (!state_.logEnabled || withheld_) return false;
  if (!state_.logOpen) {
    const std::string name = DefaultLogName();
    console_.WriteLine("LOG file is " + name);
    Open(name);
  }
  const std::uint64_t size = length + 2;  // and CR LF
  if (bytes_ + size > kMaxLogBytes) {
    limitReached_ = true;
    // Lines past the limit still fit in the closing room, which lets the Reporter's stop message
    // reach the LOG. A refused line adds nothing to bytes_.
    if (bytes_ + size > kMaxLogBytes + kLogClosingRoom) return false;
  }
  bytes_ += size;
  return true;
}

void RunLog::LogMessage(const std::string& text) {
  if (state_.consoleEcho) console_.WriteLine(text);
  if (Takes(text.size())) file_->WriteLine(text);
}

void RunLog::LogLine(const LinePieces& line) {
  if (state_.consoleEcho) {
    line_.assign(line.head).append(line.text);
    console_.WriteLine(line_);
  }
  if (Takes(line.head.size() + line.text.size())) file_->WriteLines({&line, 1});
}

void RunLog::Open(const std::string& fileName) {
  if (OpenNamed(fileName)) return;
  // Why, as the system says it, and the options that put the LOG elsewhere.
  const std::string reason = files_.FailureReason();
  throw OutputFailure("glymix: cannot create LOG file " + fileName +
                      (reason.empty() ? "" : ": " + reason) +
                      "; /L:FILE or /O:DIR writes it elsewhere");
}

bool RunLog::OpenNamed(const std::string& fileName) {
  file_ = files_.Create(fileName);
  if (!file_) return false;
  fileName_ = fileName;
  // Set only once Create has succeeded; after a failure fileName_ keeps its old value.
  state_.logOpen = true;
  return true;
}

std::string RunLog::FileName() const { return state_.logOpen ? fileName_ : DefaultLogName(); }

void RunLog::Withhold() {
  withheld_ = true;
  state_.logOpen = false;
  file_.reset();
}

void RunLog::CloseLog() {
  if (!state_.logOpen) return;
  // Cleared before Close, so a second call returns at once even if Close throws.
  state_.logOpen = false;
  std::unique_ptr<LineFile> file = std::move(file_);
  file->Close();
}

}  // namespace glymix
