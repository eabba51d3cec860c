#pragma once
// Text files as 8-bit lines: input read line by line (LF or CR LF ends),
// output written with CR LF and replaced whole: the text goes to a new
// file of a random name beside the target, made exclusively (never
// through a symbolic link), which takes the target's name only once it has
// been written and closed (renamed over the old one), so a failed run
// leaves an old file untouched.

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/line_sink.h"
#include "platform/replaced_file_removal.h"

namespace glymix {

// Makes a new file under a fresh random name beside `target` (the name in
// `temp`) and opens it for writing. The name is taken only when nothing
// has it (no file, no symbolic link: nothing planted there is followed);
// the file gets the permission bits of the file it replaces, else those
// of any new file of the user (0666 less the umask). It is made readable
// by its owner alone and given those bits at once, so that no one else
// can open it in between. Null, and `temp` empty, when that fails.
std::FILE* CreateTempBeside(const std::string& target, std::string& temp);

class TextInputFile {
 public:
  TextInputFile() = default;
  ~TextInputFile();
  TextInputFile(const TextInputFile&) = delete;
  TextInputFile& operator=(const TextInputFile&) = delete;
  TextInputFile(TextInputFile&& other) noexcept;
  TextInputFile& operator=(TextInputFile&& other) noexcept;

  // Opens the DOS-style name (case-blind lookup); false on failure.
  bool Open(const std::string& dosName);
  bool IsOpen() const { return file_ != nullptr; }
  // True when no further line can be read.
  bool AtEnd();
  // Reads the next line without its line end; false at the end. Only
  // the first `keep` characters are kept: the rest of a longer line is
  // read and dropped, so a huge line takes no memory.
  bool ReadLine(std::string& line, std::size_t keep = std::string::npos);
  void Close();

 private:
  // Makes buffered input available; false at the end of the file.
  bool Fill();
  std::FILE* file_ = nullptr;
  // The file is read in blocks; lines are cut out of the block.
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;  // next unread byte of buffer_
  std::size_t end_ = 0;  // end of the bytes read into buffer_
};

class TextOutputFile final : public LineFile {
 public:
  // The size of the blocks the file is written in.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  TextOutputFile() = default;
  ~TextOutputFile() override;  // an unfinished file is removed, the target kept
  TextOutputFile(const TextOutputFile&) = delete;
  TextOutputFile& operator=(const TextOutputFile&) = delete;

  // Creates the file beside the target, with the permission bits of the
  // file it replaces, else those the umask gives a new file; false when
  // that fails. With `replaced`, the file that Close replaces is removed
  // through it.
  bool Create(const std::string& dosName, ReplacedFileRemoval* replaced = nullptr);
  // Writes text + CR LF; raises OutputFailure when the write fails.
  void WriteLine(const std::string& text) override;
  // Writes each line as head + text + CR LF. Inline while the block has
  // room: the lines of a flood of messages are copied with no call of
  // their own.
  void WriteLines(std::span<const LinePieces> lines) override {
    std::size_t size = 0;
    for (const LinePieces& l : lines) size += l.head.size() + l.text.size() + 2;
    if (file_ && kBlockSize - used_ >= size) {
      char* at = buffer_.get() + used_;
      for (const LinePieces& l : lines) {
        if (!l.head.empty()) std::memcpy(at, l.head.data(), l.head.size());
        at += l.head.size();
        if (!l.text.empty()) std::memcpy(at, l.text.data(), l.text.size());
        at += l.text.size();
        *at++ = '\r';
        *at++ = '\n';
      }
      used_ += size;
      return;
    }
    for (const LinePieces& l : lines) {
      WriteBytes(l.head);
      WriteBytes(l.text);
      WriteBytes("\r\n");
    }
  }
  // Writes the bytes as they are (a binary file).
  void WriteBytes(std::string_view bytes) override;
  // Closes and puts the file in the target's place; raises OutputFailure
  // on failure.
  void Close() override;
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& name() const { return dosName_; }

 private:
  void Abandon();
  // Writes the bytes gathered in buffer_; raises OutputFailure on failure.
  void Flush();
  // Raises OutputFailure for the error of a write.
  [[noreturn]] void Fail(int error);
  std::FILE* file_ = nullptr;
  // The bytes are gathered here and written in blocks of its size, where
  // stdio would be called for every line; the stream itself is unbuffered.
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;  // bytes of buffer_ not written yet
  ReplacedFileRemoval* replaced_ = nullptr;
  std::string dosName_;
  std::string target_;
  std::string temp_;
};

}  // namespace glymix
