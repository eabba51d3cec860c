#pragma once
// What vptovf prints while it compiles a VPL, message by message, in its
// order and with its exact text. vptovf's error routine (a message with
// the line it was reading) makes it end with exit status 1; its other
// remarks (roundings, characters it had to create, broken cycles) do not.

#include <string>
#include <vector>

namespace glymix::pl {

struct VptovfMessage {
  bool error = false;  // printed by vptovf's error routine: exit status 1
  std::string text;    // as printed: one or more lines, each ended by '\n'
};

class VptovfConsole {
 public:
  // An error report whose text already holds its context lines.
  void Error(std::string text) { messages_.push_back({true, std::move(text)}); }
  // A remark: `text` is printed as it is, ended by a new line.
  void Remark(std::string text) { messages_.push_back({false, std::move(text) + "\n"}); }

  const std::vector<VptovfMessage>& Messages() const { return messages_; }
  std::vector<VptovfMessage> TakeMessages() { return std::move(messages_); }

 private:
  std::vector<VptovfMessage> messages_;
};

}  // namespace glymix::pl
