/*
 * Pins down the string helpers that read words from a command text and build file names.
 * SplitFileName cuts a path into directory, name and extension, and the later tests show the same
 * division at work when paths are joined, completed or given a new extension. Both DOS and Unix
 * separators count, and letter case matters because an added extension follows the case of the
 * name.
 */
#include "base/text_format.h"

#include <gtest/gtest.h>

namespace glymix {
namespace {

TEST(NextWord, TakesWordAndFollowingBlanks) {
  // NextWord shortens its argument: the leading blanks, the word and the blanks after it are gone
  // after each call, so repeated calls walk through the text until it is empty.
  std::string text = "  A.TBF  /L:X ";
  EXPECT_EQ(NextWord(text), "A.TBF");
  EXPECT_EQ(text, "/L:X ");
  EXPECT_EQ(NextWord(text), "/L:X");
  EXPECT_EQ(text, "");
  std::string blanks = "   ";
  EXPECT_EQ(NextWord(blanks), "");
  EXPECT_EQ(blanks, "");
  std::string tab = "a\tb c";  // a tab is an ordinary character here
  EXPECT_EQ(NextWord(tab), "a\tb");
}

TEST(TrimAndCase, BlankIsTheSpaceOnly) {
  EXPECT_EQ(TrimBlanks("  ab c  "), "ab c");
  EXPECT_EQ(TrimBlanks("\tab\t"), "\tab\t");
  // Only a to z change: "{" comes right after "z" in ASCII, and the byte E4 lies outside ASCII, so
  // both must stay as they are.
  EXPECT_EQ(UpperCase("abz{\xe4"), "ABZ{\xe4");
  EXPECT_EQ(LowerCase("AbZ"), "abz");
}

struct SplitCase {
  const char* path;
  const char* dir;
  const char* name;
  const char* ext;
};

TEST(SplitFileName, TableOfPaths) {
  // The three parts put together give back the path. A directory ends after the last slash,
  // backslash or drive colon, and the extension starts at the last dot, so "a.b.c" gives "a.b" and
  // ".c". "." and ".." belong wholly to the directory.
  const SplitCase cases[] = {
      {"C:\\TEX\\CYR.TBF", "C:\\TEX\\", "CYR", ".TBF"},
      {"CYR", "", "CYR", ""},
      {"A:", "A:", "", ""},
      {"LONGFILENAME.TEXT", "", "LONGFILENAME", ".TEXT"},
      {"/home/me/fonts/cmr10-italdigits.tbf", "/home/me/fonts/", "cmr10-italdigits", ".tbf"},
      {"a.b.c", "", "a.b", ".c"},
      {".", ".", "", ""},
      {"C:\\A\\..", "C:\\A\\..", "", ""},
      {" C:\\X", " C:\\", "X", ""},
      {"", "", "", ""},
      {"fonts/cmr10.pl", "fonts/", "cmr10", ".pl"},
      {"A.XYZ", "", "A", ".XYZ"},
  };
  for (const SplitCase& c : cases) {
    FileNameParts p = SplitFileName(c.path);
    EXPECT_EQ(p.directory, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.extension, c.ext) << c.path;
  }
}

TEST(JoinPath, TableOfJoins) {
  EXPECT_EQ(JoinPath("C:\\OUT", "X.VPL"), "C:\\OUT/X.VPL");
  EXPECT_EQ(JoinPath("fonts", "F1.PL"), "fonts/F1.PL");
  EXPECT_EQ(JoinPath("/usr/share/fonts", "a.pl"), "/usr/share/fonts/a.pl");
  EXPECT_EQ(JoinPath("C:\\OUT\\", "X.VPL"), "C:\\OUT\\X.VPL");
  EXPECT_EQ(JoinPath("C:", "X.VPL"), "C:X.VPL");
  // A name with a drive of its own drops the directory; otherwise "/" is put between them unless
  // the directory is empty or already ends in a separator or colon.
  EXPECT_EQ(JoinPath("D:\\A", "B:Y.LOG"), "B:Y.LOG");
  EXPECT_EQ(JoinPath("", "X.VPL"), "X.VPL");
  EXPECT_EQ(JoinPath("out/", "X.VPL"), "out/X.VPL");
}

TEST(OutputFileName, FillsWhatIsMissing) {
  EXPECT_EQ(OutputFileName("", "", ".VPL"), "NONAME.VPL");
  EXPECT_EQ(OutputFileName("X", "C:\\OUT", ".VPL"), "C:\\OUT/X.VPL");
  EXPECT_EQ(OutputFileName("romital", "out", ".VPL"), "out/romital.vpl");
  EXPECT_EQ(OutputFileName("Romital", "", ".VPL"), "Romital.VPL");
  // A name with its own directory and extension is kept whole; neither default is applied.
  EXPECT_EQ(OutputFileName("D:\\Y.Z", "C:\\OUT", ".VPL"), "D:\\Y.Z");
  EXPECT_EQ(OutputFileName("RES", "", ".TBF"), "RES.TBF");
  EXPECT_EQ(OutputFileName("LONGFILENAME", "", ".VPL"), "LONGFILENAME.VPL");
  EXPECT_EQ(OutputFileName("cmr10-italdigits", "", ".VPL"), "cmr10-italdigits.vpl");
}

TEST(FileBeside, KeepsDirectoryAndNameAndReplacesTheExtension) {
  EXPECT_EQ(FileBeside("out/x.vpl", ".vf"), "out/x.vf");
  // The new ending is attached exactly as given, without the case matching that OutputFileName
  // does.
  EXPECT_EQ(FileBeside("ROMITAL.VPL", "-proof.tex"), "ROMITAL-proof.tex");
  // The dot in the directory "a.b" must not be taken for the start of an extension.
  EXPECT_EQ(FileBeside("/tmp/a.b/c", ".tfm"), "/tmp/a.b/c.tfm");
  EXPECT_EQ(FileBeside("x.y.vpl", ".vf"), "x.y.vf");
}

TEST(ExtensionInCaseOf, LowerCaseOnlyForNamesWithLowerCaseLettersAndNoUpperCase) {
  // Digits and punctuation don't decide the case: "123" and "" have no lower-case letter and keep
  // ".TBF", while "a_b" has one and no capital.
  const struct {
    const char* name;
    const char* extension;
  } cases[] = {
      {"romital", ".tbf"}, {"cmr10-it", ".tbf"}, {"T", ".TBF"}, {"NONAME", ".TBF"},
      {"Romital", ".TBF"}, {"123", ".TBF"},      {"", ".TBF"},  {"a_b", ".tbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtensionInCaseOf(c.name, ".TBF"), c.extension) << c.name;
  EXPECT_EQ(ExtensionInCaseOf("x", ".VPL"), ".vpl");
}

}  // namespace
}  // namespace glymix
