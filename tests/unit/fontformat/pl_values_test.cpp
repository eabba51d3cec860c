// Property-list values read as vptovf reads them: reals to the nearest
// fix_word from at most seven fraction digits, one- and four-byte values
// in every radix, and the value and report of each kind of error.

#include <gtest/gtest.h>

#include <string>

#include "fontformat/pl_scanner.h"
#include "fontformat/pl_values.h"

namespace glymix::pl {
namespace {

struct FixCase {
  const char* text;
  tfm::FixWord value;
  bool error;
};

TEST(PlValues, RealsToFixWords) {
  const FixCase cases[] = {
      {"R 1.5)", 0x180000, false},
      {"D 7)", 7 << 20, false},
      {"R -.25)", -(1 << 18), false},
      {"R --1)", 1 << 20, false},  // two minus signs cancel
      {"R + 2)", 2 << 20, false},
      {"R 0.0000005)", 1, false},    // 0.524 of a unit rounds up
      {"R 0.00000049)", 0, false},   // only seven digits count
      {"R 0.12345678)", 129454, false},
      {"R 0.1234567)", 129454, false},
      {"R 2047.9999990)", 0x7FFFFFFF, false},
      {"R 2047.9999999)", 1 << 20, true},  // the fraction is 1.0: an error, and 1.0 stays
      {"R 2048)", 0, true},
      {"R -3000.5)", 0, true},
      {"X 1)", 0, true},
  };
  for (const FixCase& c : cases) {
    VptovfConsole console;
    PlScanner s(c.text, console);
    EXPECT_EQ(ReadFixValue(s), c.value) << c.text;
    EXPECT_EQ(!console.Messages().empty(), c.error) << c.text;
  }
}

struct ByteCase {
  const char* text;
  int value;
  const char* message;  // the start of the error report, or ""
};

TEST(PlValues, OneByteValues) {
  const ByteCase cases[] = {
      {"C A)", 65, ""},
      {"C a)", 97, ""},  // as written, not upper case
      {"O 377)", 255, ""},
      {"H fF)", 255, ""},
      {"D 255)", 255, ""},
      {"F MRR)", 0, ""},
      {"F MIE)", 13, ""},
      {"F LIE)", 17, ""},
      {"D 256)", 0, "This value shouldn't exceed 255 (line 1)."},
      {"O 400)", 0, "This value shouldn't exceed '377 (line 1)."},
      {"H 100)", 0, "This value shouldn't exceed \"FF (line 1)."},
      {"C ()", 0, "\"C\" value must be standard ASCII and not a paren (line 1)."},
      {"F MXR)", 0, "Illegal face code, I changed it to MRR (line 1)."},
      {"R 1)", 0, "You need \"C\" or \"D\" or \"O\" or \"H\" or \"F\" here (line 1)."},
  };
  for (const ByteCase& c : cases) {
    VptovfConsole console;
    PlScanner s(c.text, console);
    EXPECT_EQ(ReadByteValue(s), c.value) << c.text;
    std::string printed = console.Messages().empty() ? "" : console.Messages().front().text;
    EXPECT_EQ(printed.substr(0, std::string(c.message).size()), c.message) << c.text;
    EXPECT_EQ(printed.empty(), std::string(c.message).empty()) << c.text;
  }
}

TEST(PlValues, FourByteValues) {
  struct Case {
    const char* text;
    FourBytes value;
    bool error;
  };
  const Case cases[] = {
      {"O 37777777777)", {255, 255, 255, 255}, false},
      {"D 4294967295)", {255, 255, 255, 255}, false},
      {"H 1234ABCD)", {0x12, 0x34, 0xAB, 0xCD}, false},
      {"D 65536)", {0, 1, 0, 0}, false},
      {"D 4294967296)", {0, 0, 0, 0}, true},
      {"O 40000000000)", {0, 0, 0, 0}, true},
      {"O 78)", {0, 0, 0, 7}, true},  // the digits before the bad one stay
      {"R 1)", {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    VptovfConsole console;
    PlScanner s(c.text, console);
    EXPECT_EQ(ReadFourBytes(s), c.value) << c.text;
    EXPECT_EQ(!console.Messages().empty(), c.error) << c.text;
  }
}

TEST(PlScanner, ErrorReportsShowTheLineSplitWhereTheReadingStands) {
  VptovfConsole console;
  PlScanner s("(CHARACTER C A)\n  (FOO)\n", console);
  s.Next();  // the "(" of CHARACTER
  EXPECT_EQ(s.ReadName(), 14);
  s.SkipToEndOfItem();
  do s.Next();
  while (s.cur == ' ');
  EXPECT_EQ(s.cur, '(');
  EXPECT_EQ(s.ReadName(), 0);  // unknown: read as a comment
  ASSERT_EQ(console.Messages().size(), 1u);
  EXPECT_TRUE(console.Messages()[0].IsError());
  EXPECT_EQ(console.Messages()[0].text,
            "Sorry, I don't know that property name (line 2).\n"
            "  (FOO \n"
            "      )  \n");
}

TEST(PlScanner, LinesEndAtLfCrOrCrLf) {
  VptovfConsole console;
  PlScanner s("a\r\nb\rc\nd", console);
  std::string read;
  for (int i = 0; i < 8; ++i) {
    s.Next();
    read += static_cast<char>(s.cur);
  }
  EXPECT_EQ(read, "A B C D ");  // each end of line reads as a blank
  s.Next();
  EXPECT_EQ(s.cur, ')');  // and after the text, right parentheses
  EXPECT_TRUE(s.Ended());
}

// Next() and NextNameChar() look most bytes up in a table; each byte
// inside a line must read as vptovf reads it.
TEST(PlScanner, EveryByteReadsAsVptovfReadsIt) {
  for (int b = 0; b < 256; ++b) {
    if (b == '\n' || b == '\r') continue;
    SCOPED_TRACE("byte " + std::to_string(b));
    const std::string text = std::string("x") + static_cast<char>(b) + "y\n";
    const bool paren = b == '(' || b == ')';
    const bool invalid = b < ' ' || b == 127;
    int expected = b;
    if (b >= 128) expected = 0;
    if (b >= 'a' && b <= 'z') expected = b - 'a' + 'A';
    if (invalid) expected = '?';

    VptovfConsole console;
    PlScanner s(text, console);
    s.Next();
    EXPECT_EQ(s.cur, 'X');
    s.Next();
    EXPECT_EQ(s.cur, expected);
    EXPECT_EQ(console.Messages().size(), invalid ? 1u : 0u);
    if (invalid && !console.Messages().empty()) {
      EXPECT_EQ(console.Messages()[0].text.rfind("Illegal character in the file (line 1).", 0), 0u);
    }
    s.Next();
    EXPECT_EQ(s.cur, paren ? b : 'Y');  // a parenthesis is not passed over

    const bool nameChar = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                          (b >= 'a' && b <= 'z') || b == '/' || b == '>';
    VptovfConsole nameConsole;
    PlScanner n(text, nameConsole);
    n.Next();
    n.NextNameChar();
    EXPECT_EQ(n.cur, nameChar ? expected : ' ');
    n.NextNameChar();
    EXPECT_EQ(n.cur, nameChar ? 'Y' : ' ');  // anything else ends the name, unread
    EXPECT_TRUE(nameConsole.Messages().empty());
  }
}

// A line longer than vptovf's buffer is read in pieces that join without a
// blank; only the line's own end reads as one.
TEST(PlScanner, LongLinesAreReadInPieces) {
  VptovfConsole console;
  const std::string text = std::string(7000, 'a') + "\nb";  // the scanner reads it in place
  PlScanner s(text, console);
  int letters = 0;
  for (s.Next(); s.cur == 'A'; s.Next()) ++letters;
  EXPECT_EQ(letters, 7000);
  EXPECT_EQ(s.cur, ' ');
  s.Next();
  EXPECT_EQ(s.cur, 'B');
  s.Error("Here");
  ASSERT_EQ(console.Messages().size(), 1u);
  EXPECT_EQ(console.Messages()[0].text.rfind("Here (line 2).", 0), 0u);
}

}  // namespace
}  // namespace glymix::pl
