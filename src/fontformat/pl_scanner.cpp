#include "fontformat/pl_scanner.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "fontformat/pl_keywords.h"

namespace glymix::pl {

namespace {

// What vptovf reads for a byte of the text: printable ASCII as itself,
// other codes below 128 as the invalid code, and bytes above 127 (for
// which its table holds nothing) as code 0.
constexpr int kInvalidCode = 127;

int CodeOf(uint8_t b) {
  if (b >= 128) return 0;
  if (b >= ' ' && b <= '~') return b;
  return kInvalidCode;
}

}  // namespace

PlScanner::PlScanner(std::string_view text, VptovfConsole& console)
    : text_(text),
      hasCr_(!text.empty() && std::memchr(text.data(), '\r', text.size()) != nullptr),
      console_(console) {}

// A line ends at LF, CR or CR LF.
void PlScanner::ReadLineEnd() {
  while (pos_ < text_.size()) {
    char c = text_[pos_++];
    if (c == '\n') return;
    if (c == '\r') {
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      return;
    }
  }
}

// Position 0 is never filled: vptovf reads its zero byte (an invalid
// character) when a backup steps in front of a line.
uint8_t PlScanner::BufferAt(int k) const {
  return (k >= 0 && k <= kBufSize + 1) ? buffer_[k] : ' ';
}

int PlScanner::CurrentCode() const { return CodeOf(BufferAt(loc_)); }

void PlScanner::FillBuffer() {
  leftLn_ = rightLn_;
  loc_ = 0;
  if (leftLn_) {
    if (line_ > 0) ReadLineEnd();
    ++line_;
  }
  const std::size_t pos = pos_;
  const std::size_t size = text_.size();
  if (pos >= size) {
    limit_ = 1;
    buffer_[1] = ')';
    rightLn_ = false;
    inputEnded_ = true;
    return;
  }
  // The line up to its end, or as much of it as the buffer takes.
  const char* from = text_.data() + pos;
  std::size_t n = size - pos;
  if (n > kBufSize - 2) n = kBufSize - 2;
  if (const void* lf = std::memchr(from, '\n', n))
    n = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
  if (hasCr_)
    if (const void* cr = std::memchr(from, '\r', n))
      n = static_cast<std::size_t>(static_cast<const char*>(cr) - from);
  std::memcpy(buffer_ + 1, from, n);
  pos_ = pos + n;
  const bool right = pos + n >= size || from[n] == '\n' || from[n] == '\r';
  rightLn_ = right;
  // A blank follows the piece; the end of a line reads as one more.
  int limit = static_cast<int>(n);
  buffer_[limit + 1] = ' ';
  if (right) {
    ++limit;
    buffer_[limit + 1] = ' ';
  }
  limit_ = limit;
  if (leftLn_) CheckIndentation();
}

// The indentation is expected to be a fixed number of blanks per open
// parenthesis; it is reported once it has been followed for ten lines.
void PlScanner::CheckIndentation() {
  int loc = loc_;
  while (loc < limit_ && buffer_[loc + 1] == ' ') ++loc;
  loc_ = loc;
  if (loc_ >= limit_) return;
  if (level == 0) {
    if (loc_ == 0)
      ++goodIndent_;
    else
      BadIndentation(true);
  } else if (indent_ == 0) {
    if (loc_ % level == 0) {
      indent_ = loc_ / level;
      goodIndent_ = 1;
    } else {
      goodIndent_ = 0;
    }
  } else if (indent_ * level == loc_) {
    ++goodIndent_;
  } else {
    BadIndentation(false);
  }
}

void PlScanner::BadIndentation(bool atLevelZero) {
  if (goodIndent_ >= 10)
    Error(atLevelZero ? std::string("Warning: Indented line occurred at level zero")
                      : "Warning: Inconsistent indentation; you are at parenthesis level " +
                            std::to_string(level));
  goodIndent_ = 0;
  indent_ = 0;
}

namespace {

// Buffer positions first..last as BufferAt gives them: the bytes where the
// buffer has them, a blank elsewhere.
void AppendBuffer(std::string& t, const uint8_t* buffer, int size, int first, int last) {
  for (int k = first; k <= last && k < 0; ++k) t += ' ';
  const int from = std::max(first, 0);
  const int to = std::min(last, size - 1);
  if (from <= to)
    t.append(reinterpret_cast<const char*>(buffer) + from, static_cast<std::size_t>(to - from + 1));
  if (last > size - 1) t.append(static_cast<std::size_t>(last - std::max(first, size) + 1), ' ');
}

}  // namespace

void PlScanner::Error(std::string_view message) {
  // Made in one string: a LIGTABLE too long for a TFM file has one error
  // for each line after the limit.
  char number[16];
  const char* numberEnd = std::to_chars(number, number + sizeof number, line_).ptr;
  std::string t;
  t.reserve(message.size() + 2 * static_cast<std::size_t>(std::max(limit_, 0)) + 32);
  t.append(message).append(" (line ");
  t.append(number, static_cast<std::size_t>(numberEnd - number)).append(").\n");
  if (!leftLn_) t += "...";
  AppendBuffer(t, buffer_, kBufSize + 2, 1, loc_);
  t += " \n";
  if (!leftLn_) t += "   ";
  if (loc_ > 0) t.append(static_cast<size_t>(loc_), ' ');
  AppendBuffer(t, buffer_, kBufSize + 2, loc_ + 1, limit_);
  t += rightLn_ ? " \n" : "...\n";
  console_.Error(std::move(t));
}

void PlScanner::NextNameCharSlow() {
  while (loc_ == limit_ && !rightLn_) FillBuffer();
  if (loc_ == limit_) {
    cur = ' ';
    return;
  }
  cur = scan_table::kName[BufferAt(loc_ + 1)];
  if (cur != ' ') ++loc_;
}

void PlScanner::NextSlow() {
  while (loc_ == limit_) FillBuffer();
  ++loc_;
  cur = CodeOf(BufferAt(loc_));
  if (cur >= 'a') {
    if (cur <= 'z') {
      cur -= 'a' - 'A';
    } else if (cur == kInvalidCode) {
      Error("Illegal character in the file");
      cur = '?';
    }
  } else if (cur <= ')' && cur >= '(') {
    --loc_;
  }
}

void PlScanner::ReopenList() {
  --loc_;
  ++level;
  cur = ')';
}

void PlScanner::SkipToParen() {
  do Next();
  while (cur != '(' && cur != ')');
}

void PlScanner::SkipToEndOfItem() {
  int l = level;
  while (level >= l) {
    while (loc_ == limit_) FillBuffer();
    ++loc_;
    if (buffer_[loc_] == ')')
      --level;
    else if (buffer_[loc_] == '(')
      ++level;
  }
  if (inputEnded_) Error("File ended unexpectedly: No closing \")\"");
  cur = ' ';
}

void PlScanner::FinishProperty() {
  while (cur == ' ') Next();
  if (cur != ')') Error("Junk after property value will be ignored");
  SkipToEndOfItem();
}

void PlScanner::JunkError() {
  Error("There's junk here that is not in parentheses");
  SkipToParen();
}

void PlScanner::CopyToEndOfItem(const std::function<void(uint8_t)>& store) {
  int l = level;
  bool nonblank = false;
  for (;;) {
    while (loc_ == limit_) FillBuffer();
    if (buffer_[loc_ + 1] == ')') {
      if (level == l) return;
      --level;
    }
    ++loc_;
    uint8_t b = buffer_[loc_];
    if (b == '(') ++level;
    if (b != ' ') nonblank = true;
    if (!nonblank) continue;
    int code = CodeOf(b);
    if (code == kInvalidCode) {
      Error("Illegal character in the file");
      store('?');
    } else {
      store(static_cast<uint8_t>(code));
    }
  }
}

int PlScanner::ReadName() {
  ++loc_;
  ++level;
  cur = ' ';
  while (cur == ' ') Next();
  Backup();
  code::PaddedName name{};
  int length = 0;
  NextNameChar();
  while (cur != ' ') {
    // A name too long for any property keeps its length and cannot match.
    if (length == code::kLongestName) {
      name[0] = 'X';
      name[length - 1] = static_cast<char>(cur);
    } else {
      name[length++] = static_cast<char>(cur);
    }
    NextNameChar();
  }
  int code = code::LookUpProperty(name);
  if (code < 0) {
    Error("Sorry, I don't know that property name");
    return code::kComment;
  }
  return code;
}

int PlScanner::ReadPropertyIn(int lo, int hi, std::string_view wrongPlace) {
  const int code = ReadName();
  if (code == code::kComment) {
    SkipToEndOfItem();
    return -1;
  }
  if (code < lo || code > hi) {
    FlushError(wrongPlace);
    return -1;
  }
  return code;
}

}  // namespace glymix::pl
