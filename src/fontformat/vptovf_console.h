#pragma once
// What vptovf prints while it compiles a VPL, message by message, in its
// order and with its exact text, each with its kind, so that a caller
// tells them apart without reading their text. vptovf's error routine (a
// message with the line it was reading) makes it end with exit status 1;
// its other remarks (roundings, characters it had to create, broken
// cycles) do not.

#include <cstdint>
#include <string>
#include <vector>

namespace glymix::pl {

enum class VptovfMessageKind : uint8_t {
  Error,     // printed by vptovf's error routine: exit status 1
  Rounding,  // dimensions rounded to fit the TFM tables
  Remark,    // any other change vptovf made to the font
};

struct VptovfMessage {
  VptovfMessageKind kind = VptovfMessageKind::Remark;
  std::string text;  // as printed: one or more lines, each ended by '\n'

  bool IsError() const { return kind == VptovfMessageKind::Error; }
};

class VptovfConsole {
 public:
  // An error report whose text already holds its context lines.
  void Error(std::string text) { messages_.push_back({VptovfMessageKind::Error, std::move(text)}); }
  // A remark: `text` is printed as it is, ended by a new line.
  void Remark(std::string text) { Add(VptovfMessageKind::Remark, std::move(text)); }
  // The remark that a kind of dimension was rounded, printed alike.
  void Rounding(std::string text) { Add(VptovfMessageKind::Rounding, std::move(text)); }

  const std::vector<VptovfMessage>& Messages() const { return messages_; }
  std::vector<VptovfMessage> TakeMessages() { return std::move(messages_); }

 private:
  void Add(VptovfMessageKind kind, std::string text) {
    messages_.push_back({kind, std::move(text) + "\n"});
  }

  std::vector<VptovfMessage> messages_;
};

}  // namespace glymix::pl
