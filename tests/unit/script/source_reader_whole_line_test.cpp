// The source reader takes an operator that one line holds whole in a
// single scan of the line. These tests hold it to the character stream it
// stands for (every line cut to 255 characters, control characters as
// blanks, one blank for each line end but the file's last) over random
// files, and check the line numbers of the position report after such
// reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "script/source_reader.h"
#include "support/split_mix.h"
#include "unit/script_fixture.h"

namespace glymix::testing {
namespace {

using R = OperatorResult;
using Header = std::tuple<R, std::string, std::string>;

// The character stream of one file, as the reader delivers it.
std::string Stream(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A file that ends in a line end gets no extra empty line: after its last "\n" start equals the
  // size and the loop stops. "a\n" is one line, "a\n\n" two.
  while (start < file.size()) {
    std::size_t end = file.find('\n', start);
    std::string line = file.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Taken off before the cut, so the CR of a CR LF pair never counts as one of the 255
    // characters.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, 255));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (char c : lines[i]) {
      // Compared as unsigned, because a plain char may be signed and codes above 127 would then be
      // negative and pass for control characters.
      const unsigned char u = static_cast<unsigned char>(c);
      out += (u < 32 || u == 127 || u == 255) ? ' ' : c;
    }
    // Lines are joined by one blank, with none after the last, so a word may run on into the outer
    // file.
    if (i + 1 < lines.size()) out += ' ';
  }
  return out;
}

// The operator headers of a stream, read character by character.
std::vector<Header> Headers(const std::string& s) {
  std::vector<Header> out;
  std::size_t i = 0;
  // Gives -1 at the end without moving i, so it can be called again there. The cast keeps high
  // bytes from looking like that -1.
  auto next = [&]() -> int { return i < s.size() ? static_cast<unsigned char>(s[i++]) : -1; };
  for (;;) {
    std::string name, text;
    int c = next();
    while (c == ' ') c = next();
    if (c == -1) break;
    if (c == ')') {
      out.emplace_back(R::ListClosed, "", "");
      continue;
    }
    // Without a "(" the character in c already is the first of the name, just as if the
    // parenthesis had been there.
    if (c == '(') {
      c = next();
      while (c == ' ') c = next();
      if (c == -1) break;
    }
    while (c != -1 && c != ' ' && c != '(' && c != ')') {
      name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      c = next();
    }
    while (c == ' ') c = next();
    // An operator cut off by the end gives no header of its own; only the EndOfInput below the
    // loop is recorded.
    if (c == -1) break;
    while (c != -1 && c != '(' && c != ')') {
      text += static_cast<char>(c);
      c = next();
    }
    if (c == -1) break;
    if (c == '(') {
      // Puts the "(" back, so the next round starts the sub-list with it: "(A (B))" gives A open,
      // B closed, then a closed list.
      --i;
      out.emplace_back(R::OperatorOpen, name, text);
    } else {
      out.emplace_back(R::OperatorClosed, name, text);
    }
  }
  out.emplace_back(R::EndOfInput, "", "");
  return out;
}

std::string RandomFile(uint64_t& state) {
  // Parentheses are listed twice so that operators open and close often enough; line ends and
  // control characters fall between and inside them.
  static const char* const kPieces[] = {"(", ")", "(", ")", "KRN", "C a", "R -1.5", " ", "   ",
                                        "\t", "\x01", "lig", "\n", "\r\n", "\n", "O 123", "x"};
  std::string file;
  const int pieces = static_cast<int>(SplitMix64(state) % 120);
  for (int p = 0; p < pieces; ++p) {
    // About one piece in forty is preceded by a run of 250 to 269 letters, which lies around the
    // 255-character limit.
    if (SplitMix64(state) % 40 == 0)
      file += std::string(250 + SplitMix64(state) % 20, 'w');  // cut lines
    file += kPieces[SplitMix64(state) % (sizeof kPieces / sizeof kPieces[0])];
  }
  return file;
}

class WholeLineReaderTest : public ScriptTest {};

TEST_F(WholeLineReaderTest, RandomFilesGiveTheHeadersOfTheirCharacterStream) {
  // A fixed seed gives the same files on every run, so a failing file number can be looked at
  // again.
  uint64_t state = 0xC0FFEE;
  int bad = 0;
  // Stops after three failing files to keep the output readable.
  for (int n = 0; n < 1500 && bad < 3; ++n) {
    const std::string file = RandomFile(state);
    const std::vector<Header> want = Headers(Stream(file));
    Push("R.TBF", file);
    OperatorBuffer op;
    std::vector<Header> got;
    for (;;) {
      const R r = reader().ReadOperatorHeader(op);
      // Name and text are left out for these two results, since the reader may keep a partial name
      // at the end of input while the model records none.
      if (r == R::ListClosed || r == R::EndOfInput) got.emplace_back(r, "", "");
      else got.emplace_back(r, op.name, op.text);
      if (r == R::EndOfInput) break;
    }
    if (got != want) {
      ++bad;
      ADD_FAILURE() << "file " << n << ": " << ::testing::PrintToString(file);
    }
  }
}

TEST_F(WholeLineReaderTest, PositionReportNamesTheLineOfAnOperatorReadWhole) {
  EnableLog();
  Push("P.TBF", "(A 1)\n\n   (B 2) (C 3)\n(D\n 4)\n)");
  OperatorBuffer op;
  EXPECT_EQ(reader().ReadOperatorHeader(op), R::OperatorClosed);
  ReportPosition();
  EXPECT_EQ(reader().ReadOperatorHeader(op), R::OperatorClosed);
  EXPECT_EQ(op.name, "B");
  ReportPosition();
  EXPECT_EQ(reader().ReadOperatorHeader(op), R::OperatorClosed);
  EXPECT_EQ(op.name, "C");
  EXPECT_EQ(reader().ReadOperatorHeader(op), R::OperatorClosed);
  EXPECT_EQ(op.name, "D");
  EXPECT_EQ(op.text, "4");
  ReportPosition();
  EXPECT_EQ(reader().ReadOperatorHeader(op), R::ListClosed);
  EXPECT_EQ(reader().ReadOperatorHeader(op), R::EndOfInput);
  const Lines log = LogLines();
  const Lines want = {
      "<read file P.TBF>",
      "    Error/Warning/Message before or in the record : ",
      "    File : P.TBF  Line : 1",
      "    \"(A 1)\"",
      "    Error/Warning/Message before or in the record : ",
      "    File : P.TBF  Line : 3",
      "    \"   (B 2) (C 3)\"",
      "    Error/Warning/Message before or in the record : ",
      "    File : P.TBF  Line : 5",
      "    \" 4)\"",
      "<endfile P.TBF>",
  };
  EXPECT_EQ(log, want);
}

}  // namespace
}  // namespace glymix::testing
