#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "platform/host_path.h"
#include "platform/name_beside.h"
#include "platform/output_target.h"
#include "base/output_failure.h"

namespace glymix {

TextInputFile::~TextInputFile() { Close(); }

namespace {

constexpr std::size_t kInputBlock = 64 * 1024;
// Output is written in blocks as large: a LOG of many messages goes out
// in a few system calls, not one per 4 KB.
constexpr std::size_t kOutputBlock = TextOutputFile::kBlockSize;

}  // namespace

std::FILE* CreateTempBeside(const std::string& target, std::string& temp) {
  const std::optional<mode_t> replaced = ReplacedFileMode(target);
  for (int attempt = 0; attempt < kNameBesideAttempts; ++attempt) {
    temp = RandomNameBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replaced ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    if (replaced && ::fchmod(fd, *replaced) != 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      break;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file != nullptr) return file;
    ::close(fd);
    ::unlink(temp.c_str());
    break;
  }
  temp.clear();
  return nullptr;
}

TextInputFile::TextInputFile(TextInputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      pos_(std::exchange(other.pos_, 0)),
      end_(std::exchange(other.end_, 0)) {}

TextInputFile& TextInputFile::operator=(TextInputFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    pos_ = std::exchange(other.pos_, 0);
    end_ = std::exchange(other.end_, 0);
  }
  return *this;
}

bool TextInputFile::Open(const std::string& dosName) {
  Close();
  const std::string path = ResolveInputPath(dosName);
  if (path.empty()) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  // The blocks go straight into our own buffer.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  if (!buffer_) buffer_ = std::make_unique<char[]>(kInputBlock);
  return true;
}

bool TextInputFile::Fill() {
  if (pos_ < end_) return true;
  if (!file_) return false;
  pos_ = 0;
  end_ = std::fread(buffer_.get(), 1, kInputBlock, file_);
  return end_ > 0;
}

bool TextInputFile::AtEnd() { return !Fill(); }

bool TextInputFile::ReadLine(std::string& line, std::size_t keep) {
  line.clear();
  if (!Fill()) return false;
  std::size_t length = 0;  // of the whole line, without the LF
  char last = 0;
  do {
    const char* start = buffer_.get() + pos_;
    const std::size_t available = end_ - pos_;
    const void* lineEnd = std::memchr(start, '\n', available);
    const std::size_t n = lineEnd != nullptr
                              ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - start)
                              : available;
    // Only the first `keep` characters of a long line are held.
    if (length < keep) line.append(start, std::min(n, keep - length));
    if (n > 0) last = start[n - 1];
    length += n;
    pos_ += lineEnd != nullptr ? n + 1 : n;
    if (lineEnd != nullptr) break;
  } while (Fill());
  // A CR before the LF belongs to the line end; when the line is longer
  // than `keep` the CR was not kept anyway.
  if (last == '\r' && length <= keep) line.pop_back();
  return true;
}

void TextInputFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pos_ = 0;
  end_ = 0;
}

TextOutputFile::~TextOutputFile() { Abandon(); }

bool TextOutputFile::Create(const std::string& dosName, ReplacedFileRemoval* replaced) {
  Abandon();
  dosName_ = dosName;
  replaced_ = replaced;
  // A name with a NUL in it cannot be created: the host would take the
  // name up to the NUL.
  if (dosName.find('\0') != std::string::npos) return false;
  target_ = HostPath(dosName);
  file_ = CreateTempBeside(target_, temp_);
  if (file_ == nullptr) return false;
  // The blocks of buffer_ go straight to the file.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kOutputBlock);
  used_ = 0;
  return true;
}

namespace {

// "glymix: cannot write file NAME" with the system's reason, when known.
std::string CannotWrite(const std::string& name, int error) {
  std::string text = "glymix: cannot write file " + name;
  if (error != 0) text += std::string(": ") + std::strerror(error);
  return text;
}

}  // namespace

void TextOutputFile::Fail(int error) {
  Abandon();
  throw OutputFailure(CannotWrite(dosName_, error));
}

void TextOutputFile::Flush() {
  if (used_ == 0) return;
  errno = 0;
  if (std::fwrite(buffer_.get(), 1, used_, file_) != used_) Fail(errno);
  used_ = 0;
}

void TextOutputFile::WriteLine(const std::string& text) {
  const std::size_t n = text.size();
  // Most lines fit in what is left of the block: a copy and the line end.
  if (file_ && kOutputBlock - used_ >= n + 2) {
    char* at = buffer_.get() + used_;
    std::memcpy(at, text.data(), n);
    at[n] = '\r';
    at[n + 1] = '\n';
    used_ += n + 2;
    return;
  }
  WriteBytes(text);
  WriteBytes("\r\n");
}

void TextOutputFile::WriteBytes(std::string_view bytes) {
  if (!file_) throw OutputFailure("glymix: cannot write file " + dosName_);
  const char* from = bytes.data();
  std::size_t size = bytes.size();
  std::size_t room = kOutputBlock - used_;
  if (size <= room) {
    if (size > 0) std::memcpy(buffer_.get() + used_, from, size);
    used_ += size;
    return;
  }
  // As a fully buffered stream does it: the block is filled and written
  // when a byte finds no room, whole blocks of the rest go out as they
  // are, and what remains waits in the block.
  std::memcpy(buffer_.get() + used_, from, room);
  used_ = kOutputBlock;
  from += room;
  size -= room;
  Flush();
  const std::size_t whole = size - size % kOutputBlock;
  if (whole > 0) {
    errno = 0;
    if (std::fwrite(from, 1, whole, file_) != whole) Fail(errno);
    from += whole;
    size -= whole;
  }
  if (size > 0) std::memcpy(buffer_.get(), from, size);
  used_ = size;
}

void TextOutputFile::Close() {
  if (!file_) return;
  Flush();  // what the block holds; a failure drops the file
  errno = 0;
  const bool flushed = std::fflush(file_) == 0;
  int error = errno;
  const bool closed = std::fclose(file_) == 0;
  if (error == 0) error = errno;
  file_ = nullptr;
  bool renamed = false;
  if (flushed && closed) {
    // The file replaced keeps a second name until the new one is in its
    // place; its blocks are freed when that name goes, beside the run.
    const std::string aside = replaced_ != nullptr ? replaced_->KeepAside(target_) : std::string();
    renamed = std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!renamed) error = errno;
    if (!aside.empty()) replaced_->Remove(aside);
  }
  if (!renamed) {
    std::remove(temp_.c_str());
    throw OutputFailure(CannotWrite(dosName_, error));
  }
  temp_.clear();
}

void TextOutputFile::Abandon() {
  used_ = 0;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace glymix
