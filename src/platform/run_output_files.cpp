#include "platform/run_output_files.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "base/output_failure.h"
#include "platform/interrupts.h"
#include "platform/output_target.h"
#include "platform/text_file.h"

namespace glymix {
namespace {

// A text output file that, when closed, takes its target's place only if
// the target is no input of the run.
class GuardedFile : public LineFile {
 public:
  GuardedFile(const InputFiles& inputs, ReplacedFileRemoval& replaced, std::string name)
      : inputs_(inputs),
        replaced_(replaced),
        name_(std::move(name)),
        file_(std::make_unique<TextOutputFile>()) {}

  // Why the file was not created: a target that is not replaced (a FIFO,
  // a device, a write-protected file) or the system's reason.
  std::string Create() {
    CheckInterrupt();
    if (const std::optional<std::string> refusal = ReplaceRefusal(name_))
      return "Not replaced: it " + *refusal;
    errno = 0;
    if (!file_->Create(name_, &replaced_)) return std::strerror(errno != 0 ? errno : EIO);
    return {};
  }
  void WriteLine(const std::string& text) override {
    if (!file_) throw OutputFailure("glymix: cannot write file " + name_);
    Checkpoint();
    file_->WriteLine(text);
  }
  void WriteLines(std::span<const LinePieces> lines) override {
    if (!file_) throw OutputFailure("glymix: cannot write file " + name_);
    Checkpoint(lines.size());
    file_->WriteLines(lines);
  }
  void WriteBytes(std::string_view bytes) override {
    if (!file_) throw OutputFailure("glymix: cannot write file " + name_);
    Checkpoint();
    file_->WriteBytes(bytes);
  }
  void Close() override {
    if (!file_) return;
    if (const InputFile* input = inputs_.Find(FileIdentity::Found(name_))) {
      file_.reset();  // dropped unfinished: the target stays as it was
      throw OutputFailure("glymix: cannot write file " + name_ + ": it is an input of this run (" +
                          input->ReadAs(name_) + ")");
    }
    file_->Close();
  }

 private:
  // A signal is looked for once in so many writes (lines or blocks of
  // bytes): it costs a system call.
  void Checkpoint(std::size_t writes = 1) {
    constexpr std::size_t kWritesPerCheckpoint = 256;
    const std::size_t before = writes_;
    writes_ += writes;
    if (before / kWritesPerCheckpoint != writes_ / kWritesPerCheckpoint) CheckInterrupt();
  }

  const InputFiles& inputs_;
  ReplacedFileRemoval& replaced_;
  std::string name_;
  std::unique_ptr<TextOutputFile> file_;
  std::size_t writes_ = 0;
};

}  // namespace

std::unique_ptr<LineFile> RunOutputFiles::Create(const std::string& dosName) {
  auto file = std::make_unique<GuardedFile>(inputs_, replaced_, dosName);
  lastReason_ = file->Create();
  if (!lastReason_.empty()) return nullptr;
  return file;
}

std::string RunOutputFiles::FailureReason() const { return lastReason_; }

}  // namespace glymix
