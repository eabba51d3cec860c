// The .fd file of a family: its name, the defaults of a shape, and the
// lines of a file that several MAP TABLEs of the family write in turn.

#include "output/fd_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "unit/test_context.h"

namespace glymix {
namespace {

using Lines = std::vector<std::string>;

// A fixed date keeps the results of repeated calls comparable. Its first three numbers show in the
// file as 2027/01/04.
const DateTime kDate{2027, 1, 4, 1, 9, 30, 0};

// Encoding T1 and family glyr are the same for every shape made here, so all of them belong in one
// file, t1glyr.fd.
FdShape Shape(const std::string& series, const std::string& shape, const std::string& font) {
  return {"T1", "glyr", series, shape, font};
}

// Keeps the order of the file, so a comparison with the result also checks how the shapes are
// sorted. rfind from position 0 can match only at the start of a line.
Lines ShapeLines(const Lines& file) {
  Lines out;
  for (const std::string& line : file)
    if (line.rfind("\\DeclareFontShape", 0) == 0) out.push_back(line);
  return out;
}

// An empty field of the request takes its default: the family and the font name come from the VPL
// file name, the series is m and the shape n. A given encoding wins over the ENCODING file, as LY1
// does over ec.enc.
TEST(FdFile, ShapeDefaultsAndFileName) {
  const struct {
    FdRequest fd;
    const char* vpl;
    const char* encodingFile;
    FdShape shape;
    const char* file;
  } cases[] = {
      {{true, "", "", "", "", {}},
       "romital.vpl",
       "",
       {"OT1", "romital", "m", "n", "romital"},
       "ot1romital.fd"},
      {{true, "T1", "Glyr", "b", "it", {}},
       "out/ROMITAL.VPL",
       "",
       {"T1", "Glyr", "b", "it", "ROMITAL"},
       "out/t1glyr.fd"},
      // The ENCODING file of the virtual font gives the default encoding.
      {{true, "", "glyr", "", "", {}}, "x.vpl", "ec.enc", {"T1", "glyr", "m", "n", "x"}, "t1glyr.fd"},
      {{true, "", "glyr", "", "", {}},
       "x.vpl",
       "lm-texnansi",
       {"LY1", "glyr", "m", "n", "x"},
       "ly1glyr.fd"},
      {{true, "", "glyr", "", "", {}},
       "x.vpl",
       "mine.enc",
       {"OT1", "glyr", "m", "n", "x"},
       "ot1glyr.fd"},
      {{true, "LY1", "glyr", "", "", {}},
       "x.vpl",
       "ec.enc",
       {"LY1", "glyr", "m", "n", "x"},
       "ly1glyr.fd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vpl);
    const FdShape s = FdShapeOf(c.fd, c.vpl, c.encodingFile);
    EXPECT_EQ(s.encoding, c.shape.encoding);
    EXPECT_EQ(s.family, c.shape.family);
    EXPECT_EQ(s.series, c.shape.series);
    EXPECT_EQ(s.shape, c.shape.shape);
    EXPECT_EQ(s.fontName, c.shape.fontName);
    // The VPL path goes in a second time because the .fd file lies in the same folder. For
    // out/ROMITAL.VPL the file name is lower-cased to out/t1glyr.fd, while family and font name
    // keep their case.
    EXPECT_EQ(FdFileName(s, c.vpl), c.file);
  }
}

TEST(FdFile, NewFileDeclaresTheFamilyAndItsShape) {
  // The empty list stands for a family that has no .fd file yet.
  const Lines lines = FdFileLines(Shape("m", "n", "romital"), {}, kDate);
  EXPECT_TRUE(IsGlymixFdFile(lines));
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "\\ProvidesFile{t1glyr.fd}[2027/01/04 T1/glyr virtual fonts by glymix]"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\\DeclareFontFamily{T1}{glyr}{}"), lines.end());
  EXPECT_EQ(ShapeLines(lines), Lines{"\\DeclareFontShape{T1}{glyr}{m}{n}{<-> romital}{}"});
  EXPECT_EQ(lines.back(), "\\endinput");
}

TEST(FdFile, EachTableReplacesItsOwnShapeAndKeepsTheOthers) {
  const FdShape upright = Shape("m", "n", "romital");
  const FdShape italic = Shape("m", "it", "romitalit");
  const FdShape bold = Shape("b", "n", "romitalbf");
  // In every order the three tables give the same file.
  const FdShape* shapes[] = {&upright, &italic, &bold};
  std::vector<int> order = {0, 1, 2};
  Lines first;
  // The order starts sorted, so next_permutation goes through all six orders before it returns
  // false.
  do {
    Lines file;
    // Each call takes the lines the call before it returned, as successive runs would with the
    // file on disk.
    for (const int k : order) file = FdFileLines(*shapes[k], file, kDate);
    if (first.empty()) first = file;
    EXPECT_EQ(file, first);
  } while (std::next_permutation(order.begin(), order.end()));
  // The shapes are sorted by series and then by shape: b comes before m, and it before n.
  EXPECT_EQ(ShapeLines(first), (Lines{"\\DeclareFontShape{T1}{glyr}{b}{n}{<-> romitalbf}{}",
                                      "\\DeclareFontShape{T1}{glyr}{m}{it}{<-> romitalit}{}",
                                      "\\DeclareFontShape{T1}{glyr}{m}{n}{<-> romital}{}"}));

  // A table run again with another font name replaces its line only.
  const Lines again = FdFileLines(Shape("m", "it", "romitalx"), first, kDate);
  EXPECT_EQ(ShapeLines(again), (Lines{"\\DeclareFontShape{T1}{glyr}{b}{n}{<-> romitalbf}{}",
                                      "\\DeclareFontShape{T1}{glyr}{m}{it}{<-> romitalx}{}",
                                      "\\DeclareFontShape{T1}{glyr}{m}{n}{<-> romital}{}"}));

  // Two files of the family (the local one and the installed one): the
  // first line of a shape wins.
  Lines both = FdFileLines(Shape("m", "it", "local"), {}, kDate);
  // The installed file holds the bold shape and an older line for m/it, the shape that the local
  // file declares too.
  const Lines installed = FdFileLines(bold, FdFileLines(Shape("m", "it", "old"), {}, kDate), kDate);
  // The local lines must stand in front, since that is what makes "local" win over "old". The bold
  // shape, found only in the installed part, is still kept.
  both.insert(both.end(), installed.begin(), installed.end());
  EXPECT_EQ(ShapeLines(FdFileLines(upright, both, kDate)),
            (Lines{"\\DeclareFontShape{T1}{glyr}{b}{n}{<-> romitalbf}{}",
                   "\\DeclareFontShape{T1}{glyr}{m}{it}{<-> local}{}",
                   "\\DeclareFontShape{T1}{glyr}{m}{n}{<-> romital}{}"}));
}

// ReadFdFile has three outcomes: a false result for a file that is not glymix's, the lines of one
// that is, and an empty list for a file that does not exist.
TEST(FdFile, OnlyGlymixFilesAreTakenUp) {
  testing::TempDir dir;
  dir.Write("t1mine.fd", "\\DeclareFontFamily{T1}{mine}{}\n");
  EXPECT_FALSE(ReadFdFile("t1mine.fd"));
  const Lines own = FdFileLines(Shape("m", "n", "romital"), {}, kDate);
  std::string text;
  // The lines are written with CR LF and must come back without either character to equal the
  // list.
  for (const std::string& line : own) text += line + "\r\n";
  dir.Write("t1glyr.fd", text);
  EXPECT_EQ(ReadFdFile("t1glyr.fd"), own);
  EXPECT_EQ(ReadFdFile("t1none.fd"), Lines{});
  // A line longer than any glymix writes: not glymix's.
  dir.Write("t1long.fd", own.front() + "\n" + std::string(5000, 'x') + "\n");
  // The first line is genuine, so it is the line of 5000 characters that makes the file fail.
  EXPECT_FALSE(ReadFdFile("t1long.fd"));
}

TEST(FdFile, FontNamesAndTheDocumentLine) {
  for (const char* name : {"romital", "ec-rm10", "a_b.c+d"})
    EXPECT_TRUE(IsFdFontName(name)) << name;
  // Braces, backslash and percent sign have a meaning of their own in TeX, and "<" opens a size
  // range in a font declaration, so none of them may stand in a name.
  for (const char* name : {"", "a b", "x}y", "x\\y", "x%", "x<y"})
    EXPECT_FALSE(IsFdFontName(name)) << name;
  // Series m and shape n are left out of the line; the next check shows that b and it each add a
  // command.
  EXPECT_EQ(FdSelectionLine(Shape("m", "n", "x")),
            "\\usepackage[T1]{fontenc}\\fontfamily{glyr}\\selectfont");
  EXPECT_EQ(
      FdSelectionLine(Shape("b", "it", "x")),
      "\\usepackage[T1]{fontenc}\\fontfamily{glyr}\\fontseries{b}\\fontshape{it}\\selectfont");
}

}  // namespace
}  // namespace glymix
