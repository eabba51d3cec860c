#pragma once
// Writes the virtual font as a virtual property list (VPL). The model is
// written as it stands; PrepareOutput makes it ready first.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "base/date_text.h"
#include "base/line_sink.h"
#include "model/font_model.h"

namespace glymix {

// The VPL as one text, every line ended by "\n", as the VPL compiler reads
// it. Where each line ends is kept apart: a line holds whatever its value
// holds, and the file gets the lines as they were written. The writer
// puts its pieces in without a call into the string library.
class VplText {
 public:
  VplText() { Grow(0); }  // a buffer from the start: every copy has a place

  std::string_view Text() const { return {data_.get(), size_}; }
  const std::vector<std::size_t>& LineEnds() const { return lineEnds_; }

  void Put(std::string_view piece) {
    if (piece.empty()) return;  // its data may be null, which memcpy must not get
    if (capacity_ - size_ < piece.size()) Grow(piece.size());
    std::memcpy(data_.get() + size_, piece.data(), piece.size());
    size_ += piece.size();
  }
  void Put(char c) {
    if (capacity_ == size_) Grow(1);
    data_[size_++] = c;
  }
  // The first `size` of the N bytes of `padded`: all N are copied, which
  // takes a few moves where a copy of `size` bytes takes a call.
  template <std::size_t N>
  void PutPadded(const char (&padded)[N], std::size_t size) {
    if (capacity_ - size_ < N) Grow(N);
    std::memcpy(data_.get() + size_, padded, N);
    size_ += size;
  }
  void EndLine() {
    lineEnds_.push_back(size_);
    Put('\n');
  }
  void Clear() {
    size_ = 0;
    lineEnds_.clear();
  }

 private:
  // Room for `more` bytes after the text.
  void Grow(std::size_t more);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> lineEnds_;  // the offset of each line's "\n"
};

// `now` is the date of the VTITLE's date line; `out` is cleared first.
void WriteVplText(const FontModel& model, const DateTime& now, VplText& out);
// The lines of `text` to `out`, one WriteLine each.
void WriteVplLines(const VplText& text, LineSink& out);
// Both of the above.
void WriteVpl(const FontModel& model, const DateTime& now, LineSink& out);

}  // namespace glymix
