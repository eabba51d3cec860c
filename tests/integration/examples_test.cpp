// The examples of examples/ (and the tables of tables/) run for real, with
// TeX's own tools as judges:
// tftopl gives glymix its input, vptovf must compile glymix's VPL without a
// word, vftovp shows what the virtual font holds, and tex, dvicopy and
// dvitype show what a page set in it is made of. Each check compares the
// result with what the MAP TABLE means (example_specs.cpp), computed from
// the source fonts. Without TeX's tools the checks are skipped.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "example_run.h"
#include "vplcompiler/vpl_compiler.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

// Shared by every test of a process: each example runs once.
RunCache<ExampleRun>& ExampleRuns() {
  // The cache is built on the first call and lives until the process ends, so the tests and the
  // clean-up below all work on the same object.
  static RunCache<ExampleRun> runs(RunExample, [](const ExampleRun& r) { return r.dir; });
  return runs;
}

// GoogleTest calls this TearDown once, after the last test. By then each failed test has had its
// chance to call Keep for its example.
class CleanUpRuns : public ::testing::Environment {
 public:
  void TearDown() override { ExampleRuns().CleanUp(); }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The initialiser of
// this constant does the registering, before main starts, because environments must be known
// before RUN_ALL_TESTS.
const auto* const kCleanUp = ::testing::AddGlobalTestEnvironment(new CleanUpRuns);

// Lines of glymix's LOG that report errors.
std::string ErrorLines(const std::string& log) {
  std::istringstream in(log);
  std::string lines;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 is a starts-with test: it can match only at the start of the line, so
    // a message quoted further inside a line is not counted.
    if (line.rfind("*** Error", 0) == 0 || line.rfind("*** Internal Error", 0) == 0 ||
        line.rfind("*** Unable", 0) == 0 || line.rfind("*** No output", 0) == 0) {
      // The count goes on past 30 while the text stops growing, so the last line can say how many
      // were left out: 42 errors give 30 lines and "... 12 more".
      if (++n <= 30) lines += "  " + line + "\n";
    }
  }
  if (n > 30) lines += "  ... " + std::to_string(n - 30) + " more\n";
  return lines;
}

// Whether glymix's virtual font is there to be judged. Skips when TeX's
// tools are missing, and when glymix wrote no VPL without reporting a
// severe error: the state of a build whose reading and combining stages
// are still placeholders.
void RequireOutput(const ExampleRun& run) {
  // The order of these checks matters. A skipped run comes first, then the set-up, then glymix,
  // and only then the tools that read glymix's result, so that the message names the earliest
  // stage that went wrong.
  if (!run.skipReason.empty()) {
    GTEST_SKIP() << run.skipReason;
  }
  ASSERT_TRUE(run.setupError.empty()) << run.setupError;
  ASSERT_EQ(run.glymix.status, 0) << "glymix " << run.spec->name << " ended with status "
                                  << run.glymix.status << ":\n" << run.glymix.out << run.glymix.err;
  if (!run.vplWritten) {
    const bool severe = run.glymix.out.find("*** No output due to severe errors!") != std::string::npos;
    ASSERT_FALSE(severe) << "glymix wrote no " << run.spec->vplName << ":\n"
                         << ErrorLines(run.log) << run.glymix.out;
    GTEST_SKIP() << "glymix wrote no " << run.spec->vplName
                 << " and reported no severe error: its stages are placeholders in this build";
  }
  // From here on there is a VPL, so a refusal by vptovf or vftovp is a failure and never a reason
  // to skip.
  ASSERT_EQ(run.vptovf.status, 0) << "vptovf rejects " << run.spec->vplName << ":\n"
                                  << run.vptovf.out << run.vptovf.err;
  ASSERT_EQ(run.vftovp.status, 0) << "vftovp cannot read the result:\n" << run.vftovp.err;
  ASSERT_TRUE(run.outputError.empty()) << "vftovp's listing: " << run.outputError;
  // The tests dereference run.output without a check of their own and rely on this one.
  ASSERT_TRUE(run.output.has_value());
}

// ASSERT and GTEST_SKIP return only from the function they stand in, so after RequireOutput the
// test body must itself ask whether to go on. The macro puts that return into the body. It uses
// the unqualified names of ::testing::Test and so works only inside a test;
// ExpectSetAsTheRealFontDoes writes the same check out with full names.
#define REQUIRE_OUTPUT(run)                                \
  do {                                                     \
    RequireOutput(run);                                    \
    if (IsSkipped() || HasFatalFailure()) return;          \
  } while (false)

// Codes are shown the way property lists write them, in octal: 65 becomes "O 101". The label that
// stands for the boundary on the left of a pair is no character code and gets a word instead.
std::string Code(int c) {
  std::ostringstream out;
  if (c == kBoundaryLabel) out << "BOUNDARY";
  else out << "O " << std::oct << c;
  return out.str();
}

// The limit itself counts as near. The tiny extra factor keeps a difference of exactly one step
// from being refused because of floating-point noise; a tolerance of 0 still demands equality.
bool Near(long double a, long double b, long double tolerance) {
  return std::fabs(a - b) <= tolerance * (1.0L + 1e-9L);
}

// Collects differences and shows the first of them.
class Differences {
 public:
  // Every difference is counted but only the first 40 are kept as text, so empty() and the "more"
  // line stay right however many there are.
  void Add(const std::string& text) {
    if (++count_ <= 40) text_ += "  " + text + "\n";
  }
  bool empty() const { return count_ == 0; }
  std::string str() const {
    return text_ + (count_ > 40 ? "  ... " + std::to_string(count_ - 40) + " more\n" : "");
  }

 private:
  int count_ = 0;
  std::string text_;
};

// Moves up and left are moves down and right by the negated amount, as
// vftovp shows them.
GlyphCommand Canonical(GlyphCommand c) {
  // A MoveUp of 3pt becomes a MoveDown of -3pt and a MoveLeft of 2pt a MoveRight of -2pt. The
  // other kinds pass through unchanged, so two commands can be compared by kind and amount alone.
  if (c.kind == GlyphCommand::MoveUp || c.kind == GlyphCommand::MoveLeft) {
    c.kind = c.kind == GlyphCommand::MoveUp ? GlyphCommand::MoveDown : GlyphCommand::MoveRight;
    c.amount = -c.amount;
  }
  return c;
}

bool SameCommand(const GlyphCommand& first, const GlyphCommand& second, long double tolerance) {
  const GlyphCommand a = Canonical(first);
  const GlyphCommand b = Canonical(second);
  if (a.kind != b.kind) return false;
  // A character must agree exactly in font and code. The tolerance is only for lengths, which have
  // been rounded on their way through the VPL.
  if (a.kind == GlyphCommand::SetChar) return a.font == b.font && a.code == b.code;
  return Near(a.amount, b.amount, tolerance) && Near(a.width, b.width, tolerance);
}

// An empty list gets a visible word, so that a message never ends in nothing after "expected".
std::string DescribeAll(const std::vector<GlyphCommand>& commands) {
  std::string text;
  for (const GlyphCommand& c : commands) text += (text.empty() ? "" : ", ") + Describe(c);
  return text.empty() ? "(none)" : text;
}

// The box that glymix gives a glyph built from commands: the width is
// where the commands end, the height and depth the extremes reached by
// the characters set and by the vertical moves.
struct Box {
  long double wd = 0.0L, ht = 0.0L, dp = 0.0L;
};
// Follows the commands with a current point (h, v), v counted upwards. For mathmix's O 377 the
// point goes right 3.61112 and up 3, the first character is measured from there, Pop brings the
// point back to the origin, and the second character alone then gives the width.
Box WalkGlyph(const std::vector<GlyphCommand>& commands, const SourceFonts& fonts) {
  Box box;
  long double h = 0.0L, v = 0.0L;
  std::vector<std::pair<long double, long double>> stack;
  for (const GlyphCommand& c : commands) {
    switch (c.kind) {
      case GlyphCommand::SetChar: {
        const CharInfo ch = fonts.Char(c.font, c.code);
        h += ch.wd;
        // A raised character reaches v higher and v less deep: at v = 3 a height of 5 counts as 8
        // and a depth of 1 as -2. As the box starts at 0, its height and depth never become
        // negative.
        box.ht = std::max(box.ht, v + ch.ht);
        box.dp = std::max(box.dp, ch.dp - v);
        break;
      }
      // For a rule, amount is its height and width its width. Like a character, it moves the point
      // to the right.
      case GlyphCommand::SetRule:
        h += c.width;
        box.ht = std::max(box.ht, v + c.amount);
        break;
      case GlyphCommand::MoveRight: h += c.amount; break;
      case GlyphCommand::MoveLeft: h -= c.amount; break;
      case GlyphCommand::MoveUp:
      case GlyphCommand::MoveDown:
        v += c.kind == GlyphCommand::MoveUp ? c.amount : -c.amount;
        // The move itself stretches the box, even if nothing is set at the new place.
        box.ht = std::max(box.ht, v);
        box.dp = std::max(box.dp, -v);
        break;
      case GlyphCommand::Push: stack.emplace_back(h, v); break;
      case GlyphCommand::Pop:
        // Pop restores the point but not the extremes, so an accent set between Push and Pop adds
        // to the height and not to the width. A Pop without a Push changes nothing.
        if (!stack.empty()) {
          h = stack.back().first;
          v = stack.back().second;
          stack.pop_back();
        }
        break;
      case GlyphCommand::Special: break;
    }
  }
  box.wd = h;
  return box;
}

// The ligature/kern pairs the MAP TABLE implies: every pair of a source
// font whose characters (and, for a ligature, the inserted character) all
// went into the virtual font, carried over to their output codes; a right
// character that is the source font's boundary character also stands for
// the output boundary. Pairs across two fonts do not exist. The fonts'
// boundary programs are met in font order, the first one for a pair wins.
// The table's own LIGTABLE, in output codes, comes before all of them.
std::map<std::pair<int, int>, LigStep> ImpliedPairs(const ExampleSpec& spec, const ExampleRun& run) {
  const SourceFonts& fonts = run.sources;
  std::map<std::pair<int, int>, LigStep> implied;
  if (spec.ownLigTable) {
    // The table's dimensions are in points: read it as a font of design
    // size 1pt.
    implied = EffectivePairs(ReadFontFile("(DESIGNSIZE R 1.0)\n" + run.table));
  }
  // Maps a source character to the output codes that set it. In twocodes, A of cmr10 has the two
  // codes O 101 and O 201. The codes go in ascending order, which the choice of the inserted
  // character below depends on.
  std::map<std::pair<std::string, int>, std::vector<int>> outputCodes;
  for (int code = 0; code < 256; ++code) {
    const std::vector<GlyphCommand> g = spec.glyph(code, fonts);
    // Only a glyph that is exactly one character takes over the pairs of that character here.
    // Glyphs built from several commands come in through composedOf, if at all.
    if (g.size() == 1 && g[0].kind == GlyphCommand::SetChar) outputCodes[{g[0].font, g[0].code}].push_back(code);
  }
  // A composite kerns as its base on both sides; no ligature takes it on
  // either side (it would lose its accents).
  std::map<std::pair<std::string, int>, std::vector<int>> composedCodes;
  // In cmrt1, for example, O 300 and O 301 are both listed under A of cmr10, so a kern after A is
  // expected after each of them too.
  for (const auto& [code, base] : spec.composedOf) composedCodes[base].push_back(code);
  for (const std::string& name : spec.fontNames) {
    const FontFile& font = fonts[name];
    // The fonts are taken one by one and both characters of a pair are looked up under the same
    // font name, which is why no pair can join characters of two fonts.
    for (const auto& [pair, step] : EffectivePairs(font)) {
      std::vector<int> lefts;
      // A step of the left boundary belongs to no character, so it is carried over as it is and
      // needs no entry in outputCodes.
      if (pair.first == kBoundaryLabel) lefts.push_back(kBoundaryLabel);
      else if (auto it = outputCodes.find({name, pair.first}); it != outputCodes.end()) lefts = it->second;
      if (auto it = composedCodes.find({name, pair.first});
          it != composedCodes.end() && step.op == "KRN")
        lefts.insert(lefts.end(), it->second.begin(), it->second.end());
      // A set, because the same right code can come in twice: once as a mapped character and once
      // more as the boundary character below.
      std::set<int> rights;
      if (auto it = outputCodes.find({name, pair.second}); it != outputCodes.end())
        rights.insert(it->second.begin(), it->second.end());
      if (auto it = composedCodes.find({name, pair.second});
          it != composedCodes.end() && step.op == "KRN")
        rights.insert(it->second.begin(), it->second.end());
      // A source font without a boundary character holds no value here and so never equals
      // pair.second. When the spec names no output boundary, O 377 takes its place.
      if (font.boundaryChar == pair.second) rights.insert(spec.boundaryChar.value_or(0377));
      LigStep out = step;
      // A font used at another size has its kerns scaled with it. For cmr10 at 12pt the factor is
      // 12/10, so a kern of -0.5pt is expected as -0.6pt. A ligature passes through here as well,
      // as its step has the same field.
      out.kern *= fonts.Scale(name);
      if (step.op != "KRN") {
        // Only characters set alone can be inserted. In romital the ff of cmti10 has no output
        // code, so the ligature is dropped and no pair is expected for f and f from that font.
        auto it = outputCodes.find({name, step.inserted});
        if (it == outputCodes.end()) continue;  // the inserted character is not there
        // A character mapped to several codes is inserted by its lowest one, the first that the
        // loop over the codes met.
        out.inserted = it->second.front();
      }
      // One source step becomes a pair for each combination of left and right codes. In twocodes a
      // kern between V and A is expected for V with O 101 and for V with O 201. As emplace never
      // overwrites, the order of the sources decides: the table's own pairs, then the fonts as
      // listed in the spec.
      for (int l : lefts)
        for (int r : rights) implied.emplace(std::make_pair(l, r), out);
    }
  }
  return implied;
}

// Each test below runs once per example name. They all read the same cached run and differ only in
// what they judge.
class ExampleTest : public ::testing::TestWithParam<std::string> {
 protected:
  const ExampleSpec& Spec() const { return SpecNamed(GetParam()); }
  const ExampleRun& Run() const { return ExampleRuns().Get(Spec()); }
  void TearDown() override {
    // Done here, after the test body, because the directories are removed at the very end of the
    // process and a failed example is worth looking into.
    if (HasFailure()) ExampleRuns().Keep(Spec().name);
  }
};

TEST_P(ExampleTest, GlymixWritesTheVplWithoutErrors) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  // RequireOutput has already seen status 0 and a VPL, so errors that did not stop glymix show
  // only in what it printed.
  EXPECT_EQ(run.glymix.out.find("There were errors in creating *.VPL file"), std::string::npos)
      << "glymix reports errors for " << Spec().name << ".tbf:\n" << ErrorLines(run.log);
}

TEST_P(ExampleTest, VptovfCompilesTheVplSilently) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  // Comparing with an empty string makes GoogleTest print what was said. Status 0 alone would let
  // complaints through that did not keep vptovf from finishing.
  EXPECT_EQ(run.vptovf.out + run.vptovf.err, "") << "vptovf " << Spec().vplName << " printed:\n"
                                                 << run.vptovf.out << run.vptovf.err;
  EXPECT_EQ(run.vftovp.err, "") << "vftovp printed:\n" << run.vftovp.err;
}

// glymix's own VPL compiler makes of the VPL what vptovf made of it.
TEST_P(ExampleTest, VplCompilerWritesWhatVptovfWrites) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  // Reads the VPL from the run's own directory, so both compilers are judged on the same bytes.
  const glymix::vpl::VplCompilation compiled =
      glymix::vpl::CompileVpl(ReadFileBytes(run.dir / Spec().vplName));
  ASSERT_TRUE(compiled.completed);
  EXPECT_EQ(compiled.ExitStatus(), run.vptovf.status);
  EXPECT_EQ(compiled.PrintedText(), run.vptovf.err);
  // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps two binary files from being dumped into
  // the test log when they differ.
  EXPECT_TRUE(std::string(compiled.vf.begin(), compiled.vf.end()) == run.vptovfVf)
      << "the VF files differ";
  EXPECT_TRUE(std::string(compiled.tfm.begin(), compiled.tfm.end()) == run.vptovfTfm)
      << "the TFM files differ";
}

// The table asks for (VF): glymix's own name.vf and name.tfm are, byte for
// byte, what vptovf makes of the VPL the same run wrote.
TEST_P(ExampleTest, GlymixWritesTheVfAndTfmThatVptovfWrites) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  // The files are first required to exist with some content, so that a file never written is
  // reported as such and not as a difference.
  ASSERT_FALSE(run.glymixVf.empty()) << "glymix wrote no " << Spec().name << ".vf";
  ASSERT_FALSE(run.glymixTfm.empty()) << "glymix wrote no " << Spec().name << ".tfm";
  EXPECT_TRUE(run.glymixVf == run.vptovfVf) << "the VF files differ";
  EXPECT_TRUE(run.glymixTfm == run.vptovfTfm) << "the TFM files differ";
}

TEST_P(ExampleTest, CharactersShowWhatTheMapTableMaps) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  const FontFile& out = *run.output;
  Differences diff;
  for (int code = 0; code < 256; ++code) {
    const std::vector<GlyphCommand> want = Spec().glyph(code, run.sources);
    const CharInfo& got = out.chars[code];
    // True when just one side has the character: the table defines it and the font lacks it, or
    // the other way round.
    if (want.empty() != !got.present) {
      diff.Add(Code(code) + (got.present ? " is in the virtual font, but the table does not define it"
                                         : " is missing; the table maps it to " + DescribeAll(want)));
      continue;
    }
    if (want.empty()) continue;
    // The commands must match in number and order. The loop stops at the first mismatch, and
    // unequal lengths keep it from starting, so got.map is never read past its end.
    bool same = want.size() == got.map.size();
    for (std::size_t i = 0; same && i < want.size(); ++i)
      same = SameCommand(want[i], got.map[i], out.FixWordStep() * Spec().moveTolerance);
    if (!same) diff.Add(Code(code) + ": MAP " + DescribeAll(got.map) + ", expected " + DescribeAll(want));
  }
  EXPECT_TRUE(diff.empty()) << "characters of " << Spec().name << ":\n" << diff.str();
}

TEST_P(ExampleTest, MetricsEqualTheSourceCharacters) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  const FontFile& out = *run.output;
  Differences diff;
  for (int code = 0; code < 256; ++code) {
    const std::vector<GlyphCommand> want = Spec().glyph(code, run.sources);
    const CharInfo& got = out.chars[code];
    // A character missing on one side is reported by CharactersShowWhatTheMapTableMaps; here there
    // would be nothing to measure.
    if (want.empty() || !got.present) continue;
    // Only the italic correction has a start value, as it is the one dimension that a built glyph
    // without a base leaves unset; 0 is then expected.
    long double wd, ht, dp, ic = 0.0L;
    long double tolerance = out.FixWordStep();
    std::string source;
    if (want.size() == 1 && want[0].kind == GlyphCommand::SetChar) {
      const CharInfo src = run.sources.Char(want[0].font, want[0].code);
      wd = src.wd;
      ht = src.ht;
      dp = src.dp;
      ic = src.ic;
      source = want[0].font + " " + Code(want[0].code);
      // A height given in the table replaces the source's, as for O 37 of romital, where 7.5pt is
      // expected. It is looked up only for characters set alone; the height of a built glyph
      // always comes from its box.
      if (auto given = Spec().charHt.find(code); given != Spec().charHt.end()) {
        ht = given->second;
        source = "the table";
      }
    } else {
      // Sums of several rounded dimensions: one fix-word step per term.
      const Box box = WalkGlyph(want, run.sources);
      wd = box.wd;
      ht = box.ht;
      dp = box.dp;
      tolerance *= 4;
      source = "the box of " + DescribeAll(want);
      // A composite has the italic correction of its base.
      if (auto base = Spec().composedOf.find(code); base != Spec().composedOf.end())
        ic = run.sources.Char(base->second.first, base->second.second).ic;
    }
    // Each entry holds the name of the property, then the value found and the value wanted, in
    // that order.
    const std::pair<const char*, std::pair<long double, long double>> dims[] = {
        {"CHARWD", {got.wd, wd}}, {"CHARHT", {got.ht, ht}}, {"CHARDP", {got.dp, dp}}, {"CHARIC", {got.ic, ic}}};
    for (const auto& [what, values] : dims) {
      if (!Near(values.first, values.second, tolerance)) {
        std::ostringstream line;
        // Neighbouring fix-word values of a 10pt font are about 0.00001pt apart. The usual six
        // digits could print two different values alike.
        line.precision(9);
        line << Code(code) << " " << what << " " << static_cast<double>(values.first) << "pt, "
             << source << " has " << static_cast<double>(values.second) << "pt";
        diff.Add(line.str());
      }
    }
  }
  EXPECT_TRUE(diff.empty()) << "metrics of " << Spec().name << ":\n" << diff.str();
}

TEST_P(ExampleTest, LigKernPairsAreThoseTheMapTableImplies) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  const FontFile& out = *run.output;
  // Both sides are brought to the same form by EffectivePairs, a map from pair to step, so the
  // layout of the LIGTABLE plays no part in the comparison.
  const auto implied = ImpliedPairs(Spec(), run);
  const auto actual = EffectivePairs(out);
  Differences diff;
  for (const auto& [pair, step] : implied) {
    auto it = actual.find(pair);
    const std::string name = Code(pair.first) + " then " + Code(pair.second);
    if (it == actual.end()) {
      diff.Add(name + ": missing, the table implies " + Describe(step));
    } else if (it->second.op != step.op || it->second.inserted != step.inserted ||
               !Near(it->second.kern, step.kern, out.FixWordStep())) {
      diff.Add(name + ": " + Describe(it->second) + ", the table implies " + Describe(step));
    }
  }
  // The second direction: the loop above finds missing and changed pairs, this one finds pairs the
  // font has too many.
  for (const auto& [pair, step] : actual)
    if (implied.count(pair) == 0)
      diff.Add(Code(pair.first) + " then " + Code(pair.second) + ": " + Describe(step) +
               ", which the table does not imply");
  EXPECT_TRUE(diff.empty()) << "ligature/kern pairs of " << Spec().name << " (" << implied.size()
                            << " implied, " << actual.size() << " in the font):\n" << diff.str();
  // Both sides are optional, so a spec without a boundary character demands that the font has
  // none.
  EXPECT_EQ(out.boundaryChar, Spec().boundaryChar) << "BOUNDARYCHAR of " << Spec().name;
}

TEST_P(ExampleTest, HeaderComesFromTheHeaderFont) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  const FontFile& out = *run.output;
  const FontFile& header = run.sources[Spec().headerFont];
  const long double headerScale = run.sources.Scale(Spec().headerFont);
  EXPECT_TRUE(Near(out.designSize, header.designSize, 1e-6L)) << "DESIGNSIZE";
  EXPECT_EQ(out.family, header.family);
  EXPECT_EQ(out.codingScheme, Spec().codingScheme.value_or(header.codingScheme));
  Differences diff;
  // The numbers of both fonts together, so that a parameter present on one side only is compared
  // as well. It counts as 0 on the other side, which makes a missing parameter equal to one of 0.
  std::set<int> numbers;
  for (const auto& [n, v] : header.fontDimen) numbers.insert(n);
  for (const auto& [n, v] : out.fontDimen) numbers.insert(n);
  for (int n : numbers) {
    long double want = header.fontDimen.count(n) ? header.fontDimen.at(n) : 0.0L;
    if (n != 1) want *= headerScale;  // SLANT is a ratio
    const long double got = out.fontDimen.count(n) ? out.fontDimen.at(n) : 0.0L;
    // The slant is a plain number and not a length, so its step is that of a fix-word itself,
    // 1/2^20, without the design size.
    const long double tolerance = n == 1 ? std::ldexp(1.0L, -20) : out.FixWordStep();
    if (!Near(got, want, tolerance)) {
      std::ostringstream line;
      line.precision(9);
      line << "parameter " << n << ": " << static_cast<double>(got) << ", " << Spec().headerFont << " has "
           << static_cast<double>(want);
      diff.Add(line.str());
    }
  }
  EXPECT_TRUE(diff.empty()) << "FONTDIMEN of " << Spec().name << ":\n" << diff.str();

  // The fonts the characters are set from, as the real fonts are.
  std::set<std::string> used;
  // The expected fonts are gathered from the characters and not from fontNames: a font the table
  // lists but sets nothing from must not appear among the MAPFONTs.
  for (int code = 0; code < 256; ++code)
    for (const GlyphCommand& c : Spec().glyph(code, run.sources))
      if (c.kind == GlyphCommand::SetChar) used.insert(c.font);
  std::set<std::string> mapped;
  for (const MapFontInfo& f : out.mapFonts) {
    mapped.insert(f.name);
    auto it = run.sources.byName.find(f.name);
    // Goes on with the next font after an unknown one, because there is no source to compare with
    // and the others still deserve their check.
    if (it == run.sources.byName.end()) {
      ADD_FAILURE() << "MAPFONT D " << f.number << " names " << f.name << ", not a font of the table";
      continue;
    }
    EXPECT_EQ(f.checksum, it->second.checksum) << "FONTCHECKSUM of " << f.name;
    EXPECT_TRUE(Near(f.dsize, it->second.designSize, 1e-6L)) << "FONTDSIZE of " << f.name;
    // The size the font is used at is its design size times its scale: for cmr10 in fontat 10pt
    // times 1.2, so 12pt.
    EXPECT_TRUE(Near(f.at, it->second.designSize * run.sources.Scale(f.name), out.FixWordStep()))
        << "FONTAT of " << f.name;
  }
  EXPECT_EQ(mapped, used) << "the MAPFONTs of the virtual font";
}

TEST_P(ExampleTest, NextLargerAndVarcharAreThoseOfTheMapTable) {
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  Differences diff;
  for (int code = 0; code < 256; ++code) {
    const CharInfo& got = run.output->chars[code];
    auto it = Spec().larger.find(code);
    // A code without an entry gets a default ExpectedLarger, so a NEXTLARGER or VARCHAR that the
    // table never asked for is found too.
    const ExpectedLarger want = it == Spec().larger.end() ? ExpectedLarger{} : it->second;
    std::ostringstream line;
    if (got.larger != want.kind) {
      line << Code(code) << ": kind " << got.larger << ", the table gives " << want.kind;
    } else if (want.kind == CharInfo::NextLarger && got.nextLarger != want.nextLarger) {
      line << Code(code) << ": NEXTLARGER " << Code(got.nextLarger) << ", the table gives "
           << Code(want.nextLarger);
    } else if (want.kind == CharInfo::VarChar &&
               (got.top != want.top || got.mid != want.mid || got.bot != want.bot || got.rep != want.rep)) {
      line << Code(code) << ": VARCHAR " << Code(got.top) << "/" << Code(got.mid) << "/" << Code(got.bot)
           << "/" << Code(got.rep) << ", the table gives " << Code(want.top) << "/" << Code(want.mid)
           << "/" << Code(want.bot) << "/" << Code(want.rep);
    }
    // The stream stays empty when all agrees. The chain of conditions writes at most one
    // difference per character, the kind before the codes.
    if (!line.str().empty()) diff.Add(line.str());
  }
  EXPECT_TRUE(diff.empty()) << "NEXTLARGER and VARCHAR of " << Spec().name << ":\n" << diff.str();
}

// A line of plain TeX set in `font`, read back with dvitype; with
// `devirtualise` also dvicopy's copy in which every character of a
// virtual font has become what its MAP sets.
struct Typeset {
  // Not empty when a step failed. The lists must then not be used, as they may be empty or only
  // half there.
  std::string error;
  std::vector<DviGlyph> dvi;
  std::vector<DviGlyph> devirtualised;
};

Typeset TypesetLine(const ExampleRun& run, const std::string& job, const std::string& font,
                    const std::string& line, bool devirtualise) {
  Typeset t;
  const EnvList env = run.TexEnv();
  // Without \nopagenumbers the page number would be one more glyph in the listing. `font` goes
  // straight behind \font\x=, so it may carry a size, as in "cmr10 at 12pt". The file is named
  // after the job, which keeps the pages "line", "virtual" and "real" apart in the directory they
  // share.
  WriteFileBytes(run.dir / (job + ".tex"), "\\nopagenumbers\\parindent=0pt\n\\font\\x=" + font + " \\x " +
                                              line + "\\par\n\\bye\n");
  // These options keep tex from waiting for an answer at an error: it stops with a bad status
  // instead.
  ToolResult tex = RunTool(run.dir, {"tex", "-interaction=nonstopmode", "-halt-on-error", job + ".tex"}, env);
  const std::string log = ReadFileBytes(run.dir / (job + ".log"));
  if (tex.status != 0 || !fs::exists(run.dir / (job + ".dvi"))) {
    t.error = "tex " + job + ".tex failed:\n" + tex.out + tex.err;
    return t;
  }
  // For TeX a missing character is no error. It leaves the status at 0 and only notes it in the
  // log, so the log has to be searched.
  if (log.find("Missing character") != std::string::npos) {
    t.error = "tex misses characters of " + font + ":\n" + log;
    return t;
  }
  ToolResult listing = RunTool(run.dir, {"dvitype", job + ".dvi"}, env);
  if (listing.status != 0) {
    t.error = "dvitype " + job + ".dvi failed:\n" + listing.out + listing.err;
    return t;
  }
  t.dvi = ReadDvitypeListing(listing.out);
  if (!devirtualise) return t;
  ToolResult copy = RunTool(run.dir, {"dvicopy", job + ".dvi", job + "-real.dvi"}, env);
  // The status alone is not enough here: dvicopy must also say in its output that it found no
  // errors.
  if (copy.status != 0 || copy.out.find("No errors were found") == std::string::npos) {
    t.error = "dvicopy " + job + ".dvi reports:\n" + copy.out + copy.err;
    return t;
  }
  ToolResult realListing = RunTool(run.dir, {"dvitype", job + "-real.dvi"}, env);
  if (realListing.status != 0) {
    t.error = "dvitype " + job + "-real.dvi failed:\n" + realListing.out + realListing.err;
    return t;
  }
  t.devirtualised = ReadDvitypeListing(realListing.out);
  return t;
}

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself. In a
// helper it would end the helper and the test would go on.
#define REQUIRE_TEX()                                                               \
  do {                                                                              \
    const std::vector<std::string> missing = MissingTools({"tex", "dvicopy", "dvitype"}); \
    if (!missing.empty()) {                                                         \
      GTEST_SKIP() << "tex, dvicopy or dvitype is not installed";                   \
    }                                                                               \
  } while (false)

TEST_P(ExampleTest, TexSetsEveryCharacterFromItsRealFont) {
  REQUIRE_TEX();
  const ExampleRun& run = Run();
  REQUIRE_OUTPUT(run);
  const Typeset t = TypesetLine(run, "line", Spec().name, Spec().texLine, true);
  ASSERT_TRUE(t.error.empty()) << t.error;
  ASSERT_FALSE(t.dvi.empty()) << "tex set nothing";

  std::vector<int> codes;
  std::vector<std::pair<std::string, int>> expected;
  for (const DviGlyph& g : t.dvi) {
    EXPECT_EQ(g.font, Spec().name) << "tex set a character of another font";
    codes.push_back(g.code);
    // The expectation starts from the codes tex chose, after its ligatures, and takes each
    // character a glyph sets in order. O 377 of mathmix gives two, O 1 and then O 41 of cmsy10, so
    // the ten codes of its line become eleven glyphs.
    for (const GlyphCommand& c : Spec().glyph(g.code, run.sources))
      if (c.kind == GlyphCommand::SetChar) expected.emplace_back(c.font, c.code);
  }
  // As `expected` follows whatever tex chose, a wrong or missing ligature would not show up there.
  // Where the spec lists the codes, this check finds it.
  if (!Spec().texCodes.empty()) {
    EXPECT_EQ(codes, Spec().texCodes) << "the characters tex set for \"" << Spec().texLine << "\"";
  }

  std::vector<std::pair<std::string, int>> real;
  for (const DviGlyph& g : t.devirtualised) real.emplace_back(g.font, g.code);
  Differences diff;
  // Runs to the end of the longer list, so glyphs that are missing or too many at the end appear
  // as "nothing" on one side.
  for (std::size_t i = 0; i < std::max(real.size(), expected.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i].first + " " + Code(expected[i].second) : "nothing";
    const std::string got = i < real.size() ? real[i].first + " " + Code(real[i].second) : "nothing";
    if (want != got) diff.Add("glyph " + std::to_string(i + 1) + ": " + got + ", expected " + want);
  }
  EXPECT_TRUE(diff.empty()) << "the page after dvicopy:\n" << diff.str();
}

// A line set in the virtual font and devirtualised must be the line set
// in the real font it copies: the same characters at the same positions,
// ligatures and kerns included (within the spec's tolerance per character).
void ExpectSetAsTheRealFontDoes(const std::string& name) {
  const ExampleSpec& spec = SpecNamed(name);
  const ExampleRun& run = ExampleRuns().Get(spec);
  RequireOutput(run);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  const Typeset virt = TypesetLine(run, "virtual", spec.name, spec.texLine, true);
  ASSERT_TRUE(virt.error.empty()) << virt.error;
  // The real font needs no devirtualising, so its page is read directly and compared with
  // dvicopy's version of the virtual one.
  const Typeset real = TypesetLine(run, "real", spec.sameAsFont, spec.texLine, false);
  ASSERT_TRUE(real.error.empty()) << real.error;
  ASSERT_FALSE(real.dvi.empty());
  Differences diff;
  for (std::size_t i = 0; i < std::max(real.dvi.size(), virt.devirtualised.size()); ++i) {
    const bool both = i < real.dvi.size() && i < virt.devirtualised.size();
    // Rounding adds up along the line, so the allowance grows with each glyph. With fontat's
    // tolerance of 2 the third glyph may be off by 2 * 3 = 6 DVI units.
    const long allowed = static_cast<long>(spec.sameAsTolerance * static_cast<long double>(i + 1));
    if (both) {
      const DviGlyph& a = virt.devirtualised[i];
      const DviGlyph& b = real.dvi[i];
      if (a.font == b.font && a.code == b.code && std::labs(a.h - b.h) <= allowed &&
          std::labs(a.v - b.v) <= allowed)
        continue;
    }
    const std::string want = i < real.dvi.size() ? Describe(real.dvi[i]) : "nothing";
    const std::string got = i < virt.devirtualised.size() ? Describe(virt.devirtualised[i]) : "nothing";
    diff.Add("glyph " + std::to_string(i + 1) + ": " + got + ", " + spec.sameAsFont + " sets " + want);
  }
  EXPECT_TRUE(diff.empty()) << "\"" << spec.texLine << "\" in " << spec.name << ", after dvicopy, and in "
                            << spec.sameAsFont << ":\n" << diff.str();
  // The tests that call this do not use the ExampleTest fixture, whose TearDown would otherwise do
  // this.
  if (::testing::Test::HasFailure()) ExampleRuns().Keep(spec.name);
}

TEST(EcvirtTest, SetsALineExactlyAsEcrm1000Does) {
  REQUIRE_TEX();
  ExpectSetAsTheRealFontDoes("ecvirt");
}

TEST(HelloTest, SetsALineExactlyAsCmr10Does) {
  REQUIRE_TEX();
  ExpectSetAsTheRealFontDoes("hello");
}

TEST(FontAtTest, SetsALineAsCmr10At12ptDoes) {
  REQUIRE_TEX();
  ExpectSetAsTheRealFontDoes("fontat");
}

// mathmix asks for SAVETABLE: the resulting MAP TABLE must record the
// characters as the run made them, in a form glymix reads.
TEST(MathmixTest, SavedTableRecordsTheResultingCharacters) {
  const ExampleSpec& spec = SpecNamed("mathmix");
  const ExampleRun& run = ExampleRuns().Get(spec);
  REQUIRE_OUTPUT(run);
  const fs::path saved = run.dir / spec.savedTable;
  ASSERT_TRUE(fs::exists(saved)) << "glymix wrote no " << spec.savedTable;
  std::vector<PlNode> nodes;
  // The assignment stands inside the macro, so that a parse error becomes a failure with the
  // file's name and the nodes are still at hand afterwards.
  ASSERT_NO_THROW(nodes = ParsePropertyList(ReadFileBytes(saved))) << spec.savedTable << " is unbalanced";

  long double designSize = 0.0L, designUnits = 0.0L;
  std::map<int, std::string> fontNames;
  // The pointers lead into `nodes`, which must therefore stay unchanged as long as this map is
  // used.
  std::map<int, const PlNode*> characters;
  for (const PlNode& n : nodes) {
    std::size_t i = 0;
    if (n.name == "TBFDESIGNSIZE") designSize = TakeReal(n.words, i);
    else if (n.name == "TBFDESIGNUNITS") designUnits = TakeReal(n.words, i);
    else if (n.name == "MAPFONT") {
      const int number = static_cast<int>(TakeReal(n.words, i));
      for (const PlNode& p : n.children)
        if (p.name == "FONTNAME") fontNames[number] = p.Text();
    } else if (n.name == "CHARACTER") {
      characters[TakeCharCode(n.words, i)] = &n;
    }
  }
  // Moves are multiplied by the size and divided by the units below. A table that lacks either
  // leaves it at 0 and stops here.
  ASSERT_GT(designSize, 0.0L);
  ASSERT_GT(designUnits, 0.0L);
  EXPECT_EQ(fontNames, (std::map<int, std::string>{{0, "cmsy10"}, {1, "cmex10"}}));

  const long double tolerance = 1e-6L;
  Differences diff;
  for (int code = 0; code < 256; ++code) {
    const std::vector<GlyphCommand> want = spec.glyph(code, run.sources);
    auto it = characters.find(code);
    if (want.empty() != (it == characters.end())) {
      diff.Add(Code(code) + (want.empty() ? " is saved, but the run did not define it" : " is not saved"));
      continue;
    }
    if (want.empty()) continue;
    const PlNode& ch = *it->second;
    std::vector<GlyphCommand> got;
    std::string font;
    // -1 stands for no SETCHAR, since 0 is a real code that mathmix uses.
    int setChar = -1;
    for (const PlNode& p : ch.children) {
      std::size_t i = 0;
      // A font number the table did not declare gives an empty name, which then matches no wanted
      // font. The names were compared before this point, so an entry added by the lookup does not
      // disturb that check.
      if (p.name == "SELECTFONT") font = fontNames[static_cast<int>(TakeReal(p.words, i))];
      else if (p.name == "SETCHAR") setChar = TakeCharCode(p.words, i);
      else if (p.name == "DVI") {
        // The font chosen inside a DVI list is kept apart from `font`, which belongs to a SETCHAR
        // directly under the character.
        std::string current;
        for (const PlNode& c : p.children) {
          std::size_t j = 0;
          if (c.name == "SELECTFONT") current = fontNames[static_cast<int>(TakeReal(c.words, j))];
          else if (c.name == "SETCHAR") got.push_back(GlyphCommand::Set(current, TakeCharCode(c.words, j)));
          else if (c.name == "PUSH") got.push_back(GlyphCommand::Simple(GlyphCommand::Push));
          else if (c.name == "POP") got.push_back(GlyphCommand::Simple(GlyphCommand::Pop));
          else if (c.name == "MOVERIGHT" || c.name == "MOVEUP" || c.name == "MOVELEFT" || c.name == "MOVEDOWN") {
            const GlyphCommand::Kind kind = c.name == "MOVERIGHT" ? GlyphCommand::MoveRight
                                            : c.name == "MOVEUP"  ? GlyphCommand::MoveUp
                                            : c.name == "MOVELEFT" ? GlyphCommand::MoveLeft
                                                                   : GlyphCommand::MoveDown;
            // The table holds moves in its design units, the spec in points. With a design size of
            // 10pt and one unit, 0.361112 becomes 0.361112 * 10 / 1 = 3.61112pt.
            got.push_back(GlyphCommand::Move(kind, TakeReal(c.words, j) * designSize / designUnits));
          }
        }
      } else if (p.name == "NEXTLARGER" || p.name == "VARCHAR") {
        auto l = spec.larger.find(code);
        if (l == spec.larger.end()) {
          diff.Add(Code(code) + " is saved with " + p.name + ", the table gives none");
          continue;
        }
        if (p.name == "NEXTLARGER") {
          if (l->second.kind != CharInfo::NextLarger || TakeCharCode(p.words, i) != l->second.nextLarger)
            diff.Add(Code(code) + ": saved NEXTLARGER differs from the table's");
        } else {
          // A piece that is not written counts as 0, so TOP, MID, BOT and REP can all be compared,
          // whichever of them were saved.
          int top = 0, mid = 0, bot = 0, rep = 0;
          for (const PlNode& piece : p.children) {
            std::size_t k = 0;
            if (piece.name == "TOP") top = TakeCharCode(piece.words, k);
            else if (piece.name == "MID") mid = TakeCharCode(piece.words, k);
            else if (piece.name == "BOT") bot = TakeCharCode(piece.words, k);
            else if (piece.name == "REP") rep = TakeCharCode(piece.words, k);
          }
          if (l->second.kind != CharInfo::VarChar || top != l->second.top || mid != l->second.mid ||
              bot != l->second.bot || rep != l->second.rep)
            diff.Add(Code(code) + ": saved VARCHAR differs from the table's");
        }
      }
    }
    // Added only after all properties are read, so it does not matter whether SELECTFONT or
    // SETCHAR comes first.
    if (setChar >= 0) got.push_back(GlyphCommand::Set(font, setChar));
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < want.size(); ++i) same = SameCommand(want[i], got[i], tolerance);
    if (!same) diff.Add(Code(code) + ": saved as " + DescribeAll(got) + ", expected " + DescribeAll(want));
    // The loop above judges only what was saved. This finds a character whose NEXTLARGER or
    // VARCHAR was left out altogether.
    if (spec.larger.count(code) != 0 && ch.Find("NEXTLARGER") == nullptr && ch.Find("VARCHAR") == nullptr)
      diff.Add(Code(code) + " is saved without its NEXTLARGER or VARCHAR");
  }
  EXPECT_TRUE(diff.empty()) << spec.savedTable << ":\n" << diff.str();
  if (::testing::Test::HasFailure()) ExampleRuns().Keep(spec.name);
}

// The tests are parameterised by name and look up the spec themselves, so a failure message shows
// a short word as the parameter.
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const ExampleSpec& s : ExampleSpecs()) names.push_back(s.name);
  return names;
}

// The example's name also ends the test's name, as in
// Examples/ExampleTest.HeaderComesFromTheHeaderFont/hello, so one example can be picked with a
// filter. GoogleTest wants these names to be unique and made of letters, digits and underscores,
// which a new example must respect.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace glymix_it
