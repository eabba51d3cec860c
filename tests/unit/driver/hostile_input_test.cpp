// Whole runs on hostile input, generated at test time: deep nesting, huge
// operators and files, LOAD and parameter-file cycles, masses of
// variables and IF levels, every byte value, unfinished operators. Each
// run must report as usual, end normally and stay within a few seconds
// and a few hundred MB.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "unit/test_context.h"
#include "support/test_files.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLYMIX_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLYMIX_TEST_SANITIZED 1
#endif

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Lines = std::vector<std::string>;

// Debug and sanitizer builds run many times slower than a release build;
// the sanitizers also keep freed memory for a while, so memory is only
// bounded without them.
#if defined(GLYMIX_TEST_SANITIZED)
constexpr double kSlowdown = 25.0;
constexpr bool kMeasureMemory = false;
#elif !defined(NDEBUG)
constexpr double kSlowdown = 8.0;
constexpr bool kMeasureMemory = true;
#else
constexpr double kSlowdown = 1.0;
constexpr bool kMeasureMemory = true;
#endif
constexpr double kSeconds = 5.0;   // for one run of a release build
constexpr long kMaxMegabytes = 300;

std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t k = 0; k < n; ++k) out += s;
  return out;
}

using testing::SplitLines;

long Count(const Lines& lines, const std::string& line) {
  return static_cast<long>(std::count(lines.begin(), lines.end(), line));
}

long CountPrefix(const Lines& lines, const std::string& prefix) {
  return static_cast<long>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.compare(0, prefix.size(), prefix) == 0;
  }));
}

// The lines that report something: errors, warnings and messages.
Lines Reports(const Lines& lines) {
  Lines out;
  for (const std::string& l : lines)
    if (l.compare(0, 3, "***") == 0) out.push_back(l);
  return out;
}

// The exit status an orderly run must end with, told by what its console
// shows: 2 when no VPL was written, 1 after errors, else 0.
int StatusOf(const Lines& console) {
  if (Count(console, "*** No output due to severe errors!") > 0) return 2;
  if (Count(console, "There were errors in creating *.VPL file") > 0) return 1;
  return 0;
}

// One whole run in the current directory; it must end normally (the
// status its console tells) within the time bound. Its console lines.
Lines TimedRun(const std::vector<std::string>& args, const HostEnvironment& env = {}) {
  std::ostringstream out;
  const auto start = std::chrono::steady_clock::now();
  const int status = RunGlymix(args, out, env);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const Lines lines = SplitLines(out.str());
  EXPECT_EQ(status, StatusOf(lines));
  EXPECT_LT(took.count(), kSeconds * kSlowdown) << "seconds for the run";
  return lines;
}

class HostileInput : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { dir_.Write(name, text); }

  // One whole run; it must end normally within the bounds.
  void Run(const std::vector<std::string>& args, HostEnvironment env = {}) {
    console_ = TimedRun(args, env);
    if (kMeasureMemory) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      EXPECT_LT(usage.ru_maxrss / 1024, kMaxMegabytes) << "MB at the peak";
    }
  }

  Lines File(const std::string& name) const {
    std::ifstream in(dir_.path() / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return SplitLines(s.str());
  }
  bool Exists(const std::string& name) const { return fs::exists(dir_.path() / name); }

  // The run ended as every orderly run does: with the VPL file written,
  // or with the severe-error line, and the LOG closed.
  void ExpectOrderlyEnd(bool vpl = true) {
    const std::string last = vpl ? "File NONAME.VPL is used for OUTPUT data"
                                 : "*** No output due to severe errors!";
    EXPECT_EQ(Count(console_, last), 1);
    EXPECT_EQ(Exists("NONAME.VPL"), vpl);
  }

  TempDir dir_;
  Lines console_;
};

constexpr std::size_t kDeep = 100'000;

// 100,000 operators, each inside the one before, one to a line (a line
// holds at most 255 characters), then their 100,000 closing parentheses.
std::string Nest(const std::string& open) { return Repeat(open + "\n", kDeep) + Repeat(")\n", kDeep); }

TEST_F(HostileInput, ParenthesesNestedHundredThousandDeep) {
  struct Case {
    const char* what;
    std::string tbf;
    std::string pl;        // font 0's data, when the case has one
    std::string report;    // the one report the nesting gives
    long times;            // how often
    long illegal = 0;      // ")" left over at the top level
  };
  const std::string font = "(MAPFONT D 0 (FONTNAME F0))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n";
  const std::string plain = "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5))\n";
  const std::vector<Case> cases = {
      {"unknown operator", Nest("(A"), "", "*** Error : Unknown operator is ignored :A", 1},
      {"COMMENT", "(COMMENT\n" + Nest("(x") + ")\n", "", "", 0},
      {"switched-off IF", "(IF D 0)\n" + Nest("(x") + "(ENDIF)\n", "", "", 0},
      // The title keeps 220 characters of it, without the lists left open.
      {"VTITLE", "(VTITLE t\n" + Nest("(x") + ")\n", "",
       "*** Error : VTITLE has unbalanced parentheses and more than 220 characters, which vptovf "
       "cannot take",
       1},
      {"VARIABLE", "(VARIABLE\n" + Nest("(x") + ")\n", "",
       "*** Error : VARIABLES cannot have sub-lists.", static_cast<long>(kDeep - 1)},
      {"CHARACTER DVI", "(CHARACTER C a (DVI\n" + Nest("(PUSH") + "))\n", "",
       "*** Error : CHARACTER/DVI cannot have list parameters", static_cast<long>(kDeep - 1)},
      {"LIGTABLE", "(LIGTABLE\n" + Nest("(x") + ")\n", "",
       "*** Error : LIGTABLE cannot have list sub-parameters", static_cast<long>(kDeep - 1)},
      {"font data VARCHAR", font, "(DESIGNSIZE R 10.0)\n(CHARACTER C a (VARCHAR\n" + Nest("(x") + "))\n",
       "*** Error : CHARACTER/VARCHAR cannot have list parameters", static_cast<long>(kDeep - 1)},
      // CODINGSCHEME takes no sub-list: each counts as closed, so its ")"
      // is left over at the top level; read as header and as font data.
      {"property list", font, plain + Nest("(CODINGSCHEME"),
       "*** Error : 'CODINGSCHEME' cannot include sub-operators", 2 * static_cast<long>(kDeep - 1),
       2 * static_cast<long>(kDeep - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", c.tbf);
    if (!c.pl.empty()) dir.Write("F0.PL", c.pl);
    const Lines lines = TimedRun({"T"});
    const Lines reports = Reports(lines);
    if (c.times == 0) {
      EXPECT_EQ(reports, Lines{});
    } else {
      EXPECT_EQ(Count(reports, c.report), c.times);
    }
    // The nesting balances: no unfinished operator.
    EXPECT_EQ(Count(reports, "*** Error : Illegal \")\" is ignored"), c.illegal);
    EXPECT_EQ(CountPrefix(reports, "*** Error : Unfinished"), 0);
    EXPECT_EQ(lines.back() == "File NONAME.VPL is used for OUTPUT data" ||
                  lines.back() == "See LOG file for more information",
              true)
        << lines.back();
    EXPECT_TRUE(fs::exists(dir.path() / "NONAME.VPL"));
  }
}

TEST_F(HostileInput, VtitleOfNestedListsIsCutWithoutOpenLists) {
  Write("T.TBF", "(VTITLE t\n" + Nest("(x") + ")\n");
  Run({"T"});
  const Lines vpl = File("NONAME.VPL");
  ASSERT_FALSE(vpl.empty());
  // Each sub-list adds " (X" and the blank before its empty text, up to
  // 255 characters; the VPL has room for 220 of them beside the date
  // line, and none of those lists closes there, so their "(" go.
  std::string title = "t ";
  while (title.size() < 255) title = (title + " (X ").substr(0, 255);
  while (title.back() == ' ') title.pop_back();
  title.resize(220);
  std::erase(title, '(');
  EXPECT_EQ(vpl[0], "(VTITLE " + title + " ");
  EXPECT_EQ(Count(console_, "            VTITLE is written as \"" + title + "\""), 1);
}

TEST_F(HostileInput, OneOperatorOfTenMegabytes) {
  // 10 MB of parameter text in lines of 100 characters.
  const std::string line(100, 'a');
  Write("T.TBF", "(VTITLE\n" + Repeat(line + "\n", 100'000) + ")\n(MESSAGE after)\n");
  Run({"T"});
  // 81 lines and their ends fill 8181 characters, 11 more of line 82 the
  // 8192: the 12th does not fit, and that is reported once.
  // The title of 255 characters leaves no room for the date line: 220 of
  // them are written.
  EXPECT_EQ(Reports(console_),
            (Lines{"*** Error: BufSize is too small [12] : ", "*** Message : after",
                   "*** Error : VTITLE has more than 220 characters, which vptovf cannot take"}));
  EXPECT_EQ(Count(console_, "           " + line), 1);
  ExpectOrderlyEnd();
  const Lines vpl = File("NONAME.VPL");
  ASSERT_FALSE(vpl.empty());
  std::string title = Repeat(line + " ", 3).substr(0, 220);
  EXPECT_EQ(vpl[0], "(VTITLE " + title + " ");
}

TEST_F(HostileInput, ALineOfTenMegabytesIsReadAs255Characters) {
  Write("T.TBF", "(VTITLE " + std::string(10'000'000, 'a') + "\n)\n");
  Run({"T"});
  EXPECT_EQ(Reports(console_),
            Lines{"*** Error : VTITLE has more than 220 characters, which vptovf cannot take"});
  const Lines vpl = File("NONAME.VPL");
  ASSERT_FALSE(vpl.empty());
  // "(VTITLE " takes 8 of the line's 255 characters; 220 of the other 247
  // fit beside the date line.
  EXPECT_EQ(vpl[0], "(VTITLE " + std::string(220, 'a') + " ");
}

TEST_F(HostileInput, FiftyMegabytePropertyList) {
  // Font 1's data: one character whose metrics are given over and over,
  // then 255 more characters; all of it valid. Font 0 is the header font,
  // so the big file is read once.
  std::string pl = "(FAMILY BIG)\n(DESIGNSIZE R 10.0)\n(CHARACTER C a\n";
  const std::string metrics = "   (CHARWD R 0.5) (CHARHT R 0.7) (CHARDP R 0.1) (CHARIC R 0.0)\n";
  pl += Repeat(metrics, 50'000'000 / metrics.size()) + "   )\n";
  for (int c = 0; c < 256; ++c)
    if (c != 'a') pl += "(CHARACTER D " + std::to_string(c) + " (CHARWD R 0.25))\n";
  ASSERT_GT(pl.size(), 50'000'000u);
  Write("F1.PL", pl);
  Write("F0.PL", "(DESIGNSIZE R 10.0)\n");
  Write("T.TBF",
        "(MAPFONT D 0 (FONTNAME F0))\n(MAPFONT D 1 (FONTNAME F1))\n"
        "(CHARACTER C a (SELECTFONT D 1) (SETCHAR C a))\n"
        "(CHARACTER C b (SELECTFONT D 1) (SETCHAR D 255))\n");
  Run({"T"});
  EXPECT_EQ(Reports(console_), Lines{});
  EXPECT_EQ(Count(console_, "File F1.PL is used to load FONT data"), 1);
  ExpectOrderlyEnd();
  const Lines vpl = File("NONAME.VPL");
  EXPECT_EQ(Count(vpl, "   (CHARWD R 0.5)"), 1);
  EXPECT_EQ(Count(vpl, "   (CHARWD R 0.25)"), 1);
}

TEST_F(HostileInput, LoadChainsAndCycles) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // T.TBF first
    long messages;     // "*** Message : in" lines
    long tooDeep;      // "nested too deep" lines
  };
  std::vector<std::pair<std::string, std::string>> nested = {{"T.TBF", "(LOAD L1)\n"}};
  for (int k = 1; k <= 100; ++k)
    nested.push_back({"L" + std::to_string(k) + ".TBF",
                      "(MESSAGE in)\n(LOAD L" + std::to_string(k + 1) + ")\n"});
  std::string many;
  std::vector<std::pair<std::string, std::string>> sequential = {{"T.TBF", ""}};
  for (int k = 1; k <= 1000; ++k) {
    sequential[0].second += "(LOAD S" + std::to_string(k) + ")\n";
    sequential.push_back({"S" + std::to_string(k) + ".TBF", "(MESSAGE in)\n"});
  }
  const std::vector<Case> cases = {
      // The main file and 49 LOAD files are open when L50 is loaded.
      {"a chain of 100 nested LOAD files", nested, 49, 1},
      {"1000 LOAD files one after another", sequential, 1000, 0},
      {"a file that loads itself", {{"T.TBF", "(MESSAGE in)\n(LOAD T)\n"}}, 50, 1},
      // Each level's second LOAD is refused once the limit was met.
      {"a file that loads itself twice", {{"T.TBF", "(MESSAGE in)\n(LOAD T)\n(LOAD T)\n"}}, 50, 51},
      {"a file that loads itself ten times", {{"T.TBF", "(MESSAGE in)\n" + Repeat("(LOAD T)\n", 10)}},
       50, 1 + 9 * 50},
      // Only at the second level is the other file not open: it is read
      // once more from each of the two LOADs left there.
      {"two files that load each other three times",
       {{"T.TBF", "(LOAD A)\n"},
        {"A.TBF", "(MESSAGE in)\n" + Repeat("(LOAD B)\n", 3)},
        {"B.TBF", "(MESSAGE in)\n" + Repeat("(LOAD A)\n", 3)}},
       49 + 2, 3 + 2 * 47 + 2 * 3},
      {"the same file under other names",
       {{"T.TBF", "(MESSAGE in)\n(LOAD t)\n(LOAD T.TBF)\n(LOAD .\\T)\n"}}, 50, 3 + 2 * 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    const Lines lines = TimedRun({"T"});
    EXPECT_EQ(Count(lines, "*** Message : in"), c.messages);
    EXPECT_EQ(CountPrefix(lines, "*** Error: \"LOAD "), c.tooDeep);
    EXPECT_EQ(Count(lines, "File NONAME.VPL is used for OUTPUT data"), 1);
  }
}

TEST_F(HostileInput, FontDataThatLoadsItself) {
  Write("T.TBF", "(MAPFONT D 0 (FONTNAME F0))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n");
  Write("F0.PL", "(DESIGNSIZE R 10.0)\n(LOAD F0)\n(LOAD F0)\n(CHARACTER C a (CHARWD R 0.5))\n");
  Run({"T"});
  // Read as header data and as font data: 50 levels each, and each level
  // defines C a again.
  EXPECT_EQ(CountPrefix(console_, "*** Error: \"LOAD F0.PL\" is nested too deep"), 2 * 51);
  EXPECT_EQ(Count(console_, "*** Warning : CHARACTER C a was defined already"), 49);
  ExpectOrderlyEnd();
}

TEST_F(HostileInput, ParameterFileCycles) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    std::optional<std::string> glymix;
    long tooDeep;
  };
  const std::vector<Case> cases = {
      // Five levels; the fifth refuses both lines, and once the limit was
      // met the open file is not opened again from the levels above.
      {"a file that names itself twice", {{"SELF.RSP", "@SELF.RSP\n@SELF.RSP\nT\n"}}, {"@SELF.RSP"},
       std::nullopt, 2 + 4},
      // At the first level B is not open: it is read once more.
      {"two files that name each other",
       {{"A.RSP", "@B.RSP\n@B.RSP\nT\n"}, {"B.RSP", "@A.RSP\n@A.RSP\n"}}, {"@A.RSP"}, std::nullopt,
       2 + 3 + 2},
      {"from the GLYMIX variable", {{"SELF.RSP", "@SELF.RSP\n@SELF.RSP\nT\n"}}, {"/O:"},
       std::string("@SELF.RSP"), 2 + 4},
      {"100,000 lines that name the file", {{"SELF.RSP", "T\n" + Repeat("@SELF.RSP\n", 100'000)}},
       {"@SELF.RSP"}, std::nullopt, 100'000 + 4 * 99'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", "(MESSAGE read)\n");
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    HostEnvironment env;
    env.glymixVariable = c.glymix;
    const Lines lines = TimedRun(c.args, env);
    EXPECT_EQ(CountPrefix(lines, "*** Error: \"@file\" ("), c.tooDeep);
    EXPECT_EQ(Count(lines, "*** Message : read"), 1);
    EXPECT_EQ(Count(lines, "File NONAME.VPL is used for OUTPUT data"), 1);
  }
}

TEST_F(HostileInput, HundredThousandVariables) {
  std::string tbf = "(VARIABLE\n";
  for (int k = 0; k < 100'000; ++k)
    tbf += "(INTEGER V" + std::to_string(k) + " D " + std::to_string(k) + ")\n";
  tbf += ")\n(IF-EQ V V99999 D 99999) (IF-DEF V0) (MESSAGE all there) (ENDIF) (ENDIF)\n";
  tbf += "(ASSIGN V5 A+ V V5 V V99999)\n(MESSAGE @D V V5)\n(SAVETABLE S)\n";
  Write("T.TBF", tbf);
  Run({"T"});
  EXPECT_EQ(Reports(console_), (Lines{"*** Message : all there", "*** Message : 100004"}));
  ExpectOrderlyEnd();
  // The resulting MAP TABLE lists them all, the newest first.
  const Lines saved = File("S.TBF");
  EXPECT_EQ(CountPrefix(saved, "        (INTEGER V"), 100'000);
  const auto newest = std::find(saved.begin(), saved.end(), "        (INTEGER V99999 D 99999)");
  const auto oldest = std::find(saved.begin(), saved.end(), "        (INTEGER V0 D 0)");
  ASSERT_NE(oldest, saved.end());
  EXPECT_LT(newest, oldest);
}

TEST_F(HostileInput, HundredThousandRedefinitions) {
  Write("T.TBF", "(VARIABLE\n" + Repeat("(INTEGER N D 1)\n", 100'000) + ")\n(MESSAGE @D V N)\n");
  Run({"T"});
  EXPECT_EQ(Count(console_, "*** Warning : VARIABLE INTEGER/N is redefined"), 99'999);
  EXPECT_EQ(Count(console_, "*** Message : 1"), 1);
  ExpectOrderlyEnd();
}

TEST_F(HostileInput, IfNestingBeyondFifty) {
  // 60 levels that are all true: the 51st to 60th are refused, and their
  // ENDIFs close the levels that were opened, so 10 ENDIFs are left over.
  Write("T.TBF", Repeat("(IF D 1)\n", 60) + "(MESSAGE inside)\n" + Repeat("(ENDIF)\n", 60) +
                     "(MESSAGE after)\n");
  Run({"T"});
  EXPECT_EQ(Reports(console_),
            [] {
              Lines l(10, "*** Error : Too much IF statements");
              l.push_back("*** Message : inside");
              for (int k = 0; k < 10; ++k) l.push_back("*** Error : ENDIF outside IF-THEN structure is ignored");
              l.push_back("*** Message : after");
              return l;
            }());
  ExpectOrderlyEnd();
}

TEST_F(HostileInput, HundredThousandIfLevels) {
  struct Case {
    const char* what;
    std::string tbf;
    Lines reports;
  };
  const std::string deep = Repeat("(IF D 1)\n", kDeep) + "(MESSAGE inside)\n" + Repeat("(ENDIF)\n", kDeep);
  const std::vector<Case> cases = {
      // In a switched-off branch the IF operators are only counted.
      {"switched off", "(IF D 0)\n" + deep + "(ELSE)\n(MESSAGE else)\n(ENDIF)\n(MESSAGE after)\n",
       {"*** Message : else", "*** Message : after"}},
      {"all true", deep + "(MESSAGE after)\n", [] {
         Lines l(kDeep - 50, "*** Error : Too much IF statements");
         l.push_back("*** Message : inside");
         l.insert(l.end(), kDeep - 50, "*** Error : ENDIF outside IF-THEN structure is ignored");
         l.push_back("*** Message : after");
         return l;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", c.tbf);
    const Lines lines = TimedRun({"T"});
    EXPECT_EQ(Reports(lines), c.reports);
    EXPECT_EQ(Count(lines, "File NONAME.VPL is used for OUTPUT data"), 1);
  }
}

bool IsBlankByte(int b) { return b < 32 || b == 127 || b == 255; }

TEST_F(HostileInput, EveryByteValueInNamesAndTexts) {
  // For every byte b but the parentheses: an operator whose name holds b,
  // a message, a variable name and a string value made of it, and a font
  // name; the font data file's FAMILY holds every byte too.
  std::string tbf = "(MAPFONT D 0 (FONTNAME F0))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n";
  std::string family;
  for (int b = 0; b < 256; ++b) {
    if (b == '(' || b == ')' || b == '\n' || b == '\r') continue;
    const std::string c(1, static_cast<char>(b));
    tbf += "(X" + c + "Y)\n";
    tbf += "(MESSAGE m" + c + "m)\n";
    tbf += "(VARIABLE (STRING v" + c + "v @ D " + std::to_string(b) + "))\n";
    family += c;
  }
  tbf += "(MAPFONT D 1 (FONTNAME @+ F @ D 200))\n";
  Write("T.TBF", tbf);
  Write("F0.PL", "(DESIGNSIZE R 10.0)\n(FAMILY " + family + ")\n(CHARACTER C a (CHARWD R 0.5))\n");
  const std::string missing = "F" + std::string(1, static_cast<char>(200));
  Run({"T"});
  for (int b = 0; b < 256; ++b) {
    if (b == '(' || b == ')' || b == '\n' || b == '\r') continue;
    SCOPED_TRACE(b);
    const std::string c(1, static_cast<char>(b));
    const char upper = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : static_cast<char>(b);
    if (IsBlankByte(b)) {
      // A blank byte ends the name: X is an operator with the text Y.
      EXPECT_GE(Count(console_, "*** Error : Unknown operator is ignored :X"), 1);
      EXPECT_GE(Count(console_, "*** Message : m m"), 1);
    } else if (b == ' ') {
      EXPECT_GE(Count(console_, "*** Message : m m"), 1);
    } else {
      // Names are upper-cased: a and A give the same name.
      const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
      EXPECT_EQ(Count(console_, "*** Error : Unknown operator is ignored :X" + std::string(1, upper) + "Y"),
                letter ? 2 : 1);
      EXPECT_EQ(Count(console_, "*** Message : m" + c + "m"), 1);
    }
  }
  EXPECT_EQ(Count(console_, "*** Unable to open file : " + missing), 1);
  // Font 1's file cannot be found: a severe error, no VPL.
  ExpectOrderlyEnd(false);
}

TEST_F(HostileInput, EveryByteValueInLoadNames) {
  // LOAD of a name made of one byte, for every byte: none of them is
  // there (the MAP TABLE's own name is longer).
  std::string tbf;
  for (int b = 0; b < 256; ++b) tbf += "(LOAD @ D " + std::to_string(b) + ")\n";
  tbf += "(MESSAGE after)\n";
  Write("MAIN.TBF", tbf);
  Run({"MAIN"});
  EXPECT_EQ(CountPrefix(console_, "*** Unable to open LOAD file : "), 256);
  EXPECT_EQ(Count(console_, "*** Message : after"), 1);
  ExpectOrderlyEnd(false);
}

TEST_F(HostileInput, EveryByteValueOnTheCommandLine) {
  // For every byte: a variable definition and an option holding it, on
  // the command line and in the GLYMIX variable. The command text holds
  // 255 characters, so each byte gets a run of its own.
  Write("T.TBF", "(MESSAGE read)\n");
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string c(1, static_cast<char>(b));
    HostEnvironment env;
    env.glymixVariable = "T W" + c + "=" + c + "/" + c;
    std::ostringstream out;
    const int status = RunGlymix({"V=" + c + "x/d", "/" + c, c + "=" + c}, out, env);
    const Lines lines = SplitLines(out.str());
    EXPECT_EQ(status, StatusOf(lines));
    EXPECT_EQ(Count(lines, "*** Message : read"), 1);
  }
}

TEST_F(HostileInput, MissingFinalParenthesis) {
  struct Case {
    const char* what;
    std::string tbf;
    Lines reports;
    std::string pl = "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5))\n";  // font 0's data
  };
  // The list the input ended in, named where it was opened.
  const auto unfinished = [](const std::string& list, int line) {
    return "*** Error : " + list + " opened at line " + std::to_string(line) + " is not closed";
  };
  const std::string unexpected = "*** Error: Unexpected end-of-file (T.TBF)";
  const std::string font = "(MAPFONT D 0 (FONTNAME F0))\n";
  const std::vector<Case> cases = {
      // The input ends inside the operator's own text.
      {"VTITLE", font + "(VTITLE abc",
       {unexpected, "*** Error : Unfinished operator (end-of-file)"}},
      // The end of input comes where the next sub-operator could start.
      {"CHARACTER", font + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a)\n",
       {unfinished("CHARACTER", 2)}},
      {"MAPFONT", "(MAPFONT D 0 (FONTNAME F0)\n", {unfinished("MAPFONT", 1)}},
      {"LIGTABLE",
       font + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n(LIGTABLE (LABEL C a) (KRN C a R 1.0) (STOP)\n",
       {unfinished("LIGTABLE", 3)}},
      {"OPTIONS", font + "(OPTIONS (TRACE D 0)\n", {unfinished("OPTIONS", 2)}},
      {"COMMENT", font + "(COMMENT abc (x)\n", {unfinished("COMMENT", 2)}},
      {"VARIABLE", font + "(VARIABLE (INTEGER N D 1)\n", {unfinished("VARIABLE", 2)}},
      // Both FONTDIMEN's and HEADER's lists are unfinished.
      {"HEADER", font + "(HEADER (FONTDIMEN (QUAD R 1.0)\n",
       {unfinished("FONTDIMEN", 2), unfinished("HEADER", 2)}},
      // An operator cut short still goes through the macro layer once,
      // without its text.
      {"an IF branch", font + "(IF D 1) (MESSAGE x",
       {unexpected, "*** Message : ", "*** Error : Unfinished operator (end-of-file)"}},
      // Read as header data (CHARACTER skipped) and as font data.
      {"a font data file", font, {unfinished("CHARACTER", 2), unfinished("CHARACTER", 2)},
       "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", c.tbf);
    dir.Write("F0.PL", c.pl);
    std::ostringstream out;
    const int status = RunGlymix({"T"}, out, HostEnvironment{});
    const Lines lines = SplitLines(out.str());
    EXPECT_EQ(status, StatusOf(lines));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Reports(lines), c.reports);
    EXPECT_EQ(Count(lines, "File NONAME.VPL is used for OUTPUT data"), 1);
    EXPECT_EQ(lines.back(), "See LOG file for more information");
  }
}

TEST_F(HostileInput, ALoadFileWithoutItsFinalParenthesisEndsInTheFileThatLoadedIt) {
  // The LOAD file's last line runs on into the main file, whose ")"
  // closes the CHARACTER: nothing is unfinished.
  Write("T.TBF", "(MAPFONT D 0 (FONTNAME F0))\n(LOAD L)\n)\n(MESSAGE after)\n");
  Write("L.TBF", "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a)");
  Write("F0.PL", "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5))\n");
  Run({"T"});
  EXPECT_EQ(Reports(console_), Lines{"*** Message : after"});
  ExpectOrderlyEnd();
  EXPECT_EQ(Count(File("NONAME.VPL"), "(CHARACTER C a"), 1);
}

}  // namespace
}  // namespace glymix
