#include "platform/text_file.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/host_path.h"
#include "platform/output_failure.h"

namespace glymix {

TextInputFile::~TextInputFile() { Close(); }

TextInputFile::TextInputFile(TextInputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)) {}

TextInputFile& TextInputFile::operator=(TextInputFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
  }
  return *this;
}

bool TextInputFile::Open(const std::string& dosName) {
  Close();
  const std::string path = ResolveInputPath(dosName);
  if (path.empty()) return false;
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

bool TextInputFile::AtEnd() {
  if (!file_) return true;
  int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

bool TextInputFile::ReadLine(std::string& line, std::size_t keep) {
  line.clear();
  if (!file_) return false;
  int c = getc_unlocked(file_);
  if (c == EOF) return false;
  std::size_t length = 0;  // of the whole line, without the LF
  int last = 0;
  while (c != EOF && c != '\n') {
    if (length < keep) line += static_cast<char>(c);
    ++length;
    last = c;
    c = getc_unlocked(file_);
  }
  // A CR before the LF belongs to the line end; when the line is longer
  // than `keep` the CR was not kept anyway.
  if (last == '\r' && length <= keep) line.pop_back();
  return true;
}

void TextInputFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

TextOutputFile::~TextOutputFile() { Abandon(); }

bool TextOutputFile::Create(const std::string& dosName) {
  Abandon();
  dosName_ = dosName;
  // A name with a NUL in it cannot be created: the host would take the
  // name up to the NUL.
  if (dosName.find('\0') != std::string::npos) return false;
  target_ = HostPath(dosName);
  temp_ = target_ + ".glymix-tmp-" + std::to_string(::getpid());
  file_ = std::fopen(temp_.c_str(), "wb");
  return file_ != nullptr;
}

void TextOutputFile::WriteLine(const std::string& text) {
  if (!file_) throw OutputFailure("glymix: cannot write file " + dosName_);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2) {
    Abandon();
    throw OutputFailure("glymix: cannot write file " + dosName_);
  }
}

void TextOutputFile::Close() {
  if (!file_) return;
  const bool flushed = std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed || std::rename(temp_.c_str(), target_.c_str()) != 0) {
    std::remove(temp_.c_str());
    throw OutputFailure("glymix: cannot write file " + dosName_);
  }
  temp_.clear();
}

void TextOutputFile::Abandon() {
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
