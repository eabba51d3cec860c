#include "base/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glymix {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// LF and CR LF end a line alike; a CR elsewhere stays in it; the last
// line needs no end, and an end at the very end starts no empty line.
TEST(ForEachLine, LinesOfATextHeldWhole) {
  struct Case {
    std::string_view text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\n\n", {"", ""}},
      {"\r\n", {""}},
      {"a\rb\n", {"a\rb"}},
      {"a\r\r\n", {"a\r"}},  // one CR belongs to the end
      {"\r", {""}},
      {{"x\0y\nz", 5}, {std::string("x\0y", 3), "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Lines(c.text), c.lines);
  }
}

}  // namespace
}  // namespace glymix
