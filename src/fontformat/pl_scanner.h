#pragma once
// Reads the text of a virtual property list character by character the
// way vptovf does: through a line buffer of its size (a longer line is read
// in pieces), with its mapping of bytes (letters made upper case where a
// name or value is read, bytes above 127 read as code 0, control
// characters refused), its watch over the indentation, its error reports
// (the message, the line number and the buffer split where the reading
// stands) and its ways of recovering: skipping to the next parenthesis or
// past the end of the current item. After the text an endless supply of
// right parentheses closes whatever is open.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "fontformat/vptovf_console.h"

namespace glymix::pl {

namespace scan_table {

// What Next() and NextNameChar() make of a byte of the line buffer when
// nothing else is to be done, or kSlow where more is: a parenthesis stays
// unread, an invalid character is reported. Bytes above 127 read as code
// 0, letters as upper case; a name ends (as a blank) at anything that is
// no letter, digit, "/" or ">".
inline constexpr int kSlow = -1;

constexpr std::array<int, 256> NextCodes() {
  std::array<int, 256> t{};
  for (int b = 0; b < 256; ++b) {
    if (b >= 128)
      t[b] = 0;
    else if (b < ' ' || b > '~' || b == '(' || b == ')')
      t[b] = kSlow;
    else if (b >= 'a' && b <= 'z')
      t[b] = b - ('a' - 'A');
    else
      t[b] = b;
  }
  return t;
}

constexpr std::array<char, 256> NameCodes() {
  std::array<char, 256> t{};
  for (int b = 0; b < 256; ++b) {
    int c = b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b;
    const bool name = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '/' || c == '>';
    t[b] = name ? static_cast<char>(c) : ' ';
  }
  return t;
}

inline constexpr std::array<int, 256> kNext = NextCodes();
inline constexpr std::array<char, 256> kName = NameCodes();

}  // namespace scan_table

class PlScanner {
 public:
  PlScanner(std::string_view text, VptovfConsole& console);

  // The character most recently read (or put in its place), as a code.
  int cur = ' ';
  // The number of open parentheses.
  int level = 0;
  // The text is read up to its end.
  bool Ended() const { return inputEnded_; }

  // Reads the next character, upper case for a letter; a parenthesis is
  // not passed over, so it is read again and again until StepOver().
  // Inside a line an ordinary byte takes a table look-up.
  void Next() {
    if (static_cast<unsigned>(loc_) < static_cast<unsigned>(limit_)) {
      const int c = scan_table::kNext[buffer_[loc_ + 1]];
      if (c != scan_table::kSlow) {
        ++loc_;
        cur = c;
        return;
      }
    }
    NextSlow();
  }
  // Reads the next letter, digit, "/" or ">" of a name; anything else, or
  // the end of a line, gives a space and is not passed over.
  void NextNameChar() {
    if (static_cast<unsigned>(loc_) < static_cast<unsigned>(limit_)) {
      const char c = scan_table::kName[buffer_[loc_ + 1]];
      if (c != ' ') ++loc_;
      cur = c;
      return;
    }
    NextNameCharSlow();
  }
  // Undoes the last Next() unless it met a parenthesis.
  void Backup() {
    if (cur > ')' || cur < '(') --loc_;
  }
  // Passes over the parenthesis that Next() met.
  void StepOver() { ++loc_; }
  // Puts back the right parenthesis that closed an inner property list,
  // so that the property holding it can be finished.
  void ReopenList();
  // The byte of the text at the reading position, as read there.
  int CurrentCode() const;

  // An error report at the current position (vptovf then exits with 1).
  void Error(std::string_view message);
  // Reads up to the next parenthesis, which stays unread.
  void SkipToParen();
  void SkipError(std::string_view message) {
    Error(message);
    SkipToParen();
  }
  // Reads past the right parenthesis that closes the current item.
  void SkipToEndOfItem();
  void FlushError(std::string_view message) {
    Error(message);
    SkipToEndOfItem();
  }
  // After a value: only blanks may come before its right parenthesis.
  void FinishProperty();
  // Something outside parentheses between the properties of a list.
  void JunkError();
  // The rest of the current item (its nested parentheses balanced),
  // leading blanks dropped, one byte at a time; its right parenthesis
  // stays unread.
  void CopyToEndOfItem(const std::function<void(uint8_t)>& store);
  // Passes the left parenthesis and reads the property name after it;
  // returns its code (an unknown name is reported and read as a comment).
  int ReadName();
  // ReadName() for a property of a list that takes the codes lo..hi: -1
  // for a comment (skipped) and for a name that does not belong there
  // (reported with `wrongPlace` and skipped).
  int ReadPropertyIn(int lo, int hi, std::string_view wrongPlace);
  // Reads the properties of the list at `depth` with `one`, passing over
  // blanks and reporting anything else outside parentheses.
  template <typename F>
  void ReadList(int depth, F one) {
    while (level == depth) {
      while (cur == ' ') Next();
      if (cur == '(')
        one();
      else if (cur == ')')
        SkipToEndOfItem();
      else
        JunkError();
    }
  }

 private:
  static constexpr int kBufSize = 3000;

  // Next() and NextNameChar() at the end of a line or before a byte that
  // needs more than a look-up.
  void NextSlow();
  void NextNameCharSlow();
  void FillBuffer();
  void CheckIndentation();
  // A line indented otherwise than the lines before; reported (at level 0
  // or elsewhere) once ten lines kept to a rule.
  void BadIndentation(bool atLevelZero);
  void ReadLineEnd();
  uint8_t BufferAt(int k) const;

  std::string_view text_;
  bool hasCr_;  // a line of the text may end at CR
  size_t pos_ = 0;
  VptovfConsole& console_;

  int line_ = 0;
  int goodIndent_ = 0;
  int indent_ = 0;
  bool leftLn_ = true;
  bool rightLn_ = true;
  int limit_ = 0;
  int loc_ = 0;
  uint8_t buffer_[kBufSize + 2] = {};
  bool inputEnded_ = false;
};

}  // namespace glymix::pl
