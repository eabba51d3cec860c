// The TFM reader on crafted byte arrays: what it reads from a valid file,
// every kind of damage it refuses and the text it gives, what it accepts
// with a note, and the values of a real font.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fontformat/fix_word_text.h"
#include "fontformat/tfm_reader.h"
#include "unit/tfm_builder.h"

namespace glymix::testing {
namespace {

using tfm::Font;
using tfm::ReadTfm;
using tfm::TfmError;

// Turns the outcome of a read into text that can be searched. A font that reads without error
// gives "(accepted)", which holds none of the expected reasons, so the caller's check fails and
// shows that the damage went unnoticed. Only TfmError is caught; another exception type would
// escape and fail the test.
std::string ErrorOf(const std::vector<uint8_t>& bytes) {
  try {
    ReadTfm(bytes);
  } catch (const TfmError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(TfmReader, ReadsEveryPartOfAValidFile) {
  const Font f = ReadTfm(SmallFont().Bytes());
  // The file's own length counts four-byte words, not bytes, hence the division by 4.
  EXPECT_EQ(f.lengths[tfm::kLf], static_cast<int>(SmallFont().Bytes().size() / 4));
  EXPECT_EQ(f.checksum, 0x12345678u);
  // Sizes are fix_words with 20 fraction bits, so 10 << 20 is 10.0. Likewise, below, 1 << 18 is
  // 0.25, -(1 << 17) is -0.125 and the kern -(1 << 16) is -0.0625.
  EXPECT_EQ(f.designSize, 10 << 20);
  EXPECT_EQ(f.codingScheme, "TEX TEXT");  // upper case, as tftopl writes it
  EXPECT_EQ(f.family, "SMALL");
  EXPECT_EQ(f.face, 2);
  EXPECT_FALSE(f.sevenBitSafe);
  EXPECT_TRUE(f.extraHeader.empty());
  EXPECT_EQ(f.fontType, tfm::FontType::Vanilla);
  EXPECT_EQ(f.bc, 65);
  EXPECT_EQ(f.ec, 67);
  ASSERT_EQ(f.chars.size(), 3u);
  EXPECT_EQ(f.Info(65).tag, tfm::Tag::Lig);
  EXPECT_EQ(f.Info(66).tag, tfm::Tag::List);
  EXPECT_EQ(f.Info(66).remainder, 67);
  EXPECT_EQ(f.Width(66), 1 << 20);
  EXPECT_EQ(f.Height(65), 1 << 18);
  EXPECT_EQ(f.Depth(66), -(1 << 17));
  EXPECT_EQ(f.Italic(67), 0);
  EXPECT_TRUE(f.Exists(65));
  // 64 and 68 lie just outside the range 65 to 67, so these two calls also check that a code
  // without a char_info entry is answered and not looked up.
  EXPECT_FALSE(f.Exists(64));
  EXPECT_FALSE(f.Exists(68));
  ASSERT_EQ(f.ligKern.size(), 2u);
  EXPECT_TRUE(f.ligKern[0].IsKern());
  // A kern step holds its index in two parts, 256 * (op byte - 128) + remainder. Op byte 128 with
  // remainder 0 therefore means kern 0.
  EXPECT_EQ(f.ligKern[0].KernIndex(), 0);
  EXPECT_EQ(f.ligKern[1].remainder, 66);
  EXPECT_EQ(f.kerns, std::vector<tfm::FixWord>{-(1 << 16)});
  ASSERT_EQ(f.params.size(), 7u);
  // The vector counts from 0 and TFM parameters from 1, so params[5] is parameter 6, the quad.
  EXPECT_EQ(f.params[5], 1 << 20);
  EXPECT_FALSE(f.boundaryChar);
  EXPECT_TRUE(f.notes.empty());
}

TEST(TfmReader, ReadsTheHeaderWordsThatAreThere) {
  TfmBuilder b = SmallFont();
  // The header is read by position: word 0 is the checksum, 1 the design size, 2 to 11 the coding
  // scheme, 12 to 16 the family and 17 the face word. Cutting it to 2 or 17 words ends it exactly
  // at a field boundary, and a field that is not there must stay unset instead of becoming empty
  // or zero.
  b.header.resize(2);  // checksum and design size only
  Font f = ReadTfm(b.Bytes());
  EXPECT_FALSE(f.codingScheme);
  EXPECT_FALSE(f.family);
  EXPECT_FALSE(f.face);

  b = SmallFont();
  b.header.resize(17);  // scheme and family, no face word
  f = ReadTfm(b.Bytes());
  EXPECT_EQ(f.codingScheme, "TEX TEXT");
  EXPECT_EQ(f.family, "SMALL");
  EXPECT_FALSE(f.face);

  b = SmallFont();
  b.SetNames("TeX math symbols", "CMSY", 0352, true);
  // These two land after the face word, as header words 18 and 19, which have no fixed meaning and
  // must come back unchanged in extraHeader.
  b.header.push_back(7);
  b.header.push_back(8);
  // 22 is the number of parameters that tftopl expects of a math symbols font.
  b.params.resize(22, 0);
  f = ReadTfm(b.Bytes());
  EXPECT_EQ(f.fontType, tfm::FontType::MathSymbols);
  EXPECT_TRUE(f.sevenBitSafe);
  EXPECT_EQ(f.face, 0352);
  EXPECT_EQ(f.extraHeader, (std::vector<uint32_t>{7, 8}));
}

TEST(TfmReader, ReadsTheBoundaryCharacterAndItsProgram) {
  TfmBuilder b = SmallFont();
  // Step 0 names the right boundary (C); the last step points to the
  // boundary program at step 1.
  b.ligKern = {TfmBuilder::Step(255, 67, 0, 0), TfmBuilder::Step(0, 66, 128, 0),
               TfmBuilder::Step(128, 67, 0, 66), TfmBuilder::Step(255, 0, 0, 1)};
  // The arguments are the width, height, depth and italic indices, then the tag and the remainder.
  // The program of A now starts at step 1, because step 0 only names the boundary character and is
  // no instruction.
  b.charInfo[0] = TfmBuilder::Info(1, 1, 0, 0, 1, 1);
  const Font f = ReadTfm(b.Bytes());
  EXPECT_EQ(f.boundaryChar, 67);
}

// Every kind of damage: the change that makes it and what the error says.
struct Damage {
  const char* name;
  // A function and not the bytes themselves, so each file is built inside the loop, where
  // SCOPED_TRACE already names the case.
  std::function<std::vector<uint8_t>()> bytes;
  // A part of the expected message, not the whole of it, so the wording around it may change.
  const char* says;
};

// Damages the font before it is written out. The length words then follow the changed tables, so a
// table can grow or shrink without the sums being wrong, and the reader gets as far as the fault
// meant. Use Patched for lengths that must disagree with the file.
std::vector<uint8_t> Built(const std::function<void(TfmBuilder&)>& change) {
  TfmBuilder b = SmallFont();
  change(b);
  return b.Bytes();
}

// Damages the finished bytes. Nothing is computed again afterwards, so this is the way to get
// length words that contradict each other or the size of the file. Bytes 0 and 1 hold the total
// length, and bytes 8 and 9 hold nw.
std::vector<uint8_t> Patched(const std::function<void(std::vector<uint8_t>&)>& change) {
  std::vector<uint8_t> bytes = SmallFont().Bytes();
  change(bytes);
  return bytes;
}

TEST(TfmReader, RefusesEveryKindOfDamageWithItsReason) {
  using B = TfmBuilder;
  // Messages give character codes in octal: 90, which the font lacks, is O 132, and 67 is O 103. A
  // skip byte above 128 on a program's first step redirects it to step 256 * op byte + remainder,
  // so Step(200, 0, 1, 0) leads to step 256. Skip byte 128 ends a program, while 0 goes on to the
  // next step, which is why a last step with skip 0 runs off the end. In the next larger cycle, 66
  // already leads to 67, and the change leads 67 back to 66.
  const std::vector<Damage> cases = {
      {"empty file", [] { return std::vector<uint8_t>{}; }, "the file is empty"},
      {"text, no TFM",
       [] {
         // A property list given by mistake. Its first two bytes, "(F", would be a length of 10310
         // words, yet the error must say that this is no TFM file and not that it was cut short.
         const std::string text = "(FAMILY CMR)\n(DESIGNSIZE R 10.0)\n";
         return std::vector<uint8_t>(text.begin(), text.end());
       },
       "no TFM file at all"},
      {"first byte above 127", [] { return Patched([](auto& v) { v[0] = 0x80; }); },
       "first byte is above 127"},
      {"too short for the lengths", [] { return std::vector<uint8_t>{0, 6, 0, 2}; },
       "cut short: 4 bytes"},
      {"cut short", [] { return Patched([](auto& v) { v.erase(v.end() - 4, v.end()); }); },
       "cut short"},
      {"lengths do not add up", [] { return Patched([](auto& v) { ++v[1]; }); }, "add up to"},
      {"negative length", [] { return Patched([](auto& v) { v[8] = 0x80; }); },
       "length nw is negative"},
      {"zero length", [] { return Patched([](auto& v) { v[0] = v[1] = 0; }); },
       "length of zero words"},
      {"header too short", [] { return Built([](B& b) { b.header.resize(1); }); },
       "header has 1 words"},
      {"code range", [] { return Built([](B& b) { b.bc = 70; b.ec = 67; b.charInfo.clear(); }); },
       "no valid range"},
      {"empty width table",
       [] { return Built([](B& b) { b.widths.clear(); b.charInfo.clear(); b.bc = 1; b.ec = 0;
                                    // With bc one above ec the font has no characters, which is a
                                    // valid range, so the empty width table is the fault left to
                                    // report.
                                    b.ligKern.clear(); }); },
       "tables is empty"},
      {"too many recipes", [] { return Built([](B& b) { b.recipes.assign(257, 0); }); },
       "257 extensible recipes"},
      {"design size too small", [] { return Built([](B& b) { b.header[1] = B::kUnit / 2; }); },
       "design size 0.5 is below 1 point"},
      {"design size negative", [] { return Built([](B& b) { b.header[1] = 0x80000000u; }); },
       "design size is negative"},
      {"width 0 not zero", [] { return Built([](B& b) { b.widths[0] = 5; }); },
       "width 0 is not zero"},
      {"width too big", [] { return Built([](B& b) { b.widths[1] = 16 * B::kUnit; }); },
       "width 1 (16.0) is not between -16 and 16"},
      {"kern too big", [] { return Built([](B& b) { b.kerns[0] = -17 * B::kUnit; }); },
       "kern 0 (-17.0)"},
      {"parameter too big", [] { return Built([](B& b) { b.params[1] = 20 * B::kUnit; }); },
       "parameter 2 (20.0)"},
      {"width index outside", [] { return Built([](B& b) { b.charInfo[2] = B::Info(3, 0, 0, 0, 0, 0); }); },
       "character O 103 has width index 3 of 3"},
      {"height index outside", [] { return Built([](B& b) { b.charInfo[2] = B::Info(1, 2, 0, 0, 0, 0); }); },
       "height index 2 of 2"},
      {"italic index outside", [] { return Built([](B& b) { b.charInfo[2] = B::Info(1, 0, 0, 1, 0, 0); }); },
       "italic correction index 1 of 1"},
      {"recipe index outside", [] { return Built([](B& b) { b.charInfo[2] = B::Info(1, 0, 0, 0, 3, 0); }); },
       "extensible recipe index 0 of 0"},
      {"lig program start outside", [] { return Built([](B& b) { b.charInfo[0] = B::Info(1, 1, 0, 0, 1, 2); }); },
       "program of character O 101 starts at step 2"},
      {"long start outside",
       [] { return Built([](B& b) { b.ligKern.insert(b.ligKern.begin(), B::Step(200, 0, 1, 0)); }); },
       "starts at step 256"},
      {"boundary program outside", [] { return Built([](B& b) { b.ligKern.push_back(B::Step(255, 0, 0, 9)); }); },
       "boundary character's lig/kern program starts at step 9"},
      {"program runs off its end",
       [] { return Built([](B& b) { b.ligKern[1] = B::Step(0, 67, 0, 66); }); },
       "step 1 skips beyond the end"},
      {"stop pointer outside",
       [] { return Built([](B& b) { b.ligKern[1] = B::Step(129, 67, 1, 0); }); },
       "step 1 points to step 256"},
      {"unknown op code", [] { return Built([](B& b) { b.ligKern[1] = B::Step(128, 67, 4, 66); }); },
       "unknown ligature op code 4"},
      {"kern index outside", [] { return Built([](B& b) { b.ligKern[0] = B::Step(0, 66, 128, 1); }); },
       "uses kern 1 of 1"},
      {"kern with a missing character",
       [] { return Built([](B& b) { b.ligKern[0] = B::Step(0, 90, 128, 0); }); },
       "kerns with character O 132"},
      {"ligature with a missing character",
       [] { return Built([](B& b) { b.ligKern[1] = B::Step(128, 90, 0, 66); }); },
       "ligature with character O 132"},
      {"ligature makes a missing character",
       [] { return Built([](B& b) { b.ligKern[1] = B::Step(128, 67, 0, 90); }); },
       "makes character O 132"},
      {"next larger missing", [] { return Built([](B& b) { b.charInfo[1] = B::Info(2, 1, 1, 0, 2, 90); }); },
       "next larger character O 132"},
      {"next larger cycle", [] { return Built([](B& b) { b.charInfo[2] = B::Info(2, 0, 0, 0, 2, 66); }); },
       "of character O 103 run in a cycle"},
      {"recipe with a missing piece",
       [] { return Built([](B& b) { b.recipes = {B::Word(0, 0, 0, 90)}; }); },
       "recipe 0 uses character O 132"},
      {"ligatures that never end",
       // In the program of B, /LIG A A: B A becomes B A A with the cursor
       // still between B and A.
       [] {
         // Op code 2 keeps the left character and puts the remainder in place of the right one.
         // The loop is in step 2, where B starts: B before A gives B before A again, and the same
         // step applies for ever. Step 0, the program of A, turns A A into A B and ends, as it has
         // no entry for B. All three steps are valid one by one, so only following the ligatures
         // finds the fault.
         return Built([](B& b) {
           b.charInfo[1] = B::Info(2, 1, 1, 0, 1, 2);
           b.ligKern = {B::Step(128, 65, 2, 66), B::Step(128, 66, 128, 0), B::Step(128, 65, 2, 65)};
           b.charInfo[0] = B::Info(1, 1, 0, 0, 1, 0);
         });
       },
       "never end"},
  };
  // The trace names the case, and the full error is printed on failure, so a wrong reason can be
  // told from a missing one.
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    const std::string error = ErrorOf(d.bytes());
    EXPECT_NE(error.find(d.says), std::string::npos) << "error: " << error;
  }
}

// A file with two faults is refused for the one tftopl meets first: a
// program that cannot be followed before any step's content, the first
// faulty step before a later one (reachable or only written as a comment),
// any faulty step before a loop of ligatures.
TEST(TfmReader, NamesTheFaultThatComesFirst) {
  using B = TfmBuilder;
  const std::vector<Damage> cases = {
      {"a faulty step, then one that runs off the end",
       [] {
         // Step 0 kerns with the missing character 90 and comes first in the table, but step 1,
         // the last one, has skip byte 0 and so continues at a step 2 that is not there. The error
         // must name step 1.
         return Built([](B& b) {
           b.ligKern[0] = B::Step(0, 90, 128, 0);
           b.ligKern[1] = B::Step(0, 67, 0, 66);
         });
       },
       "lig/kern step 1 skips beyond the end"},
      {"two faulty steps",
       [] {
         // Both steps can be followed but have bad contents: step 0 asks for kern 1 when only kern
         // 0 exists, and step 1 makes the missing character 90. The lower step number wins.
         return Built([](B& b) {
           b.ligKern[0] = B::Step(0, 66, 128, 1);
           b.ligKern[1] = B::Step(128, 67, 0, 90);
         });
       },
       "lig/kern step 0 uses kern 1 of 1"},
      {"a faulty step no program reaches",
       [] { return Built([](B& b) { b.ligKern.push_back(B::Step(128, 67, 4, 66)); }); },
       "lig/kern step 2 has the unknown ligature op code 4"},
      {"a faulty step no program reaches behind ligatures that never end",
       [] {
         // The first three steps are the endless ligatures of the test above. Step 2 stops with
         // skip byte 128 and no character starts at step 3, so no program gets there, yet its
         // missing character 90 must be reported before the loop.
         return Built([](B& b) {
           b.charInfo[1] = B::Info(2, 1, 1, 0, 1, 2);
           b.ligKern = {B::Step(128, 65, 2, 66), B::Step(128, 66, 128, 0), B::Step(128, 65, 2, 65),
                        B::Step(128, 90, 0, 65)};
           b.charInfo[0] = B::Info(1, 1, 0, 0, 1, 0);
         });
       },
       "lig/kern step 3 is a ligature with character O 132"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    const std::string error = ErrorOf(d.bytes());
    EXPECT_NE(error.find(d.says), std::string::npos) << "error: " << error;
  }
}

// Mutations of a valid file must give a result or a TfmError, never more.
TEST(TfmReader, CutAndFlippedFilesGiveAnErrorOrAFont) {
  const std::vector<uint8_t> good = SmallFont().Bytes();
  // Every proper prefix must be refused, from the empty file up to one byte short, since the
  // length in the first word no longer matches. The bound leaves out the full size, which is
  // valid.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(ReadTfm(cut), TfmError) << "cut to " << n << " bytes";
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      // A fresh copy for each bit, so each file differs from the good one in exactly one bit.
      std::vector<uint8_t> flipped = good;
      flipped[i] = static_cast<uint8_t>(flipped[i] ^ (1 << bit));
      // No error is demanded here because some flips leave a valid font, for instance one in the
      // checksum. An exception of another type is not caught and fails the test.
      try {
        ReadTfm(flipped);
      } catch (const TfmError&) {
      }
    }
  }
}

TEST(TfmReader, AcceptsWithANoteWhatTftoplAccepts) {
  std::vector<uint8_t> bytes = SmallFont().Bytes();
  // The length words are left as they were, so these five bytes lie beyond the end that the file
  // states for itself. They are noted, not refused.
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  Font f = ReadTfm(bytes);
  ASSERT_EQ(f.notes.size(), 1u);
  EXPECT_NE(f.notes[0].find("5 bytes after the"), std::string::npos) << f.notes[0];

  // Strings are mended as tftopl mends them.
  TfmBuilder b = SmallFont();
  // Parentheses would upset the nesting of a property list and become "/"; codes outside printable
  // ASCII become "?". The escape \x01 ends before "y" because that is no hexadecimal digit. Four
  // characters are mended here, but the two strings give only two notes.
  b.SetNames("a(b)c", std::string("x\x01y\x80", 4), 0);
  f = ReadTfm(b.Bytes());
  EXPECT_EQ(f.codingScheme, "A/B/C");
  EXPECT_EQ(f.family, "X?Y?");
  EXPECT_EQ(f.notes.size(), 2u);
  // The first byte of the field is the string's length. The field has 40 bytes, so at most 39
  // characters fit and 45 is impossible. The length is then taken as 1, which keeps only the "q".
  b.header[2] = TfmBuilder::Word(45, 'q', 'r', 's');  // a length byte beyond the field
  f = ReadTfm(b.Bytes());
  EXPECT_EQ(f.codingScheme, "Q");

  // A math font with an unusual number of parameters.
  b = SmallFont();
  b.SetNames("TeX math extension", "CMEX", 0);
  f = ReadTfm(b.Bytes());
  EXPECT_EQ(f.fontType, tfm::FontType::MathExtension);
  ASSERT_EQ(f.notes.size(), 1u);
  EXPECT_NE(f.notes[0].find("7 parameters, not 13"), std::string::npos);
}

TEST(TfmReader, TellsTfmBytesFromText) {
  EXPECT_TRUE(tfm::LooksLikeTfm(SmallFont().Bytes()));
  std::vector<uint8_t> cut = SmallFont().Bytes();
  // 24 bytes are just the twelve two-byte lengths, with none of the tables they describe.
  cut.resize(24);  // a cut file still begins as a TFM
  EXPECT_TRUE(tfm::LooksLikeTfm(cut));
  const std::string text = "(COMMENT a property list)\n(FAMILY CMR)\n";
  EXPECT_FALSE(tfm::LooksLikeTfm(std::vector<uint8_t>(text.begin(), text.end())));
  // Ten zero bytes are too few for the lengths, and the total they begin with is zero.
  EXPECT_FALSE(tfm::LooksLikeTfm(std::vector<uint8_t>(10, 0)));
}

TEST(FixWordText, PrintsAsTftoplDoes) {
  struct Case {
    tfm::FixWord value;
    const char* text;
  };
  // One unit is 2^-20, about 0.00000095, and prints as 0.000001. 786434 is two units above 0.75,
  // about 0.7500019, and so gives 0.750002. The lowest value, -2048.0, has no positive counterpart
  // in 32 bits, so its sign cannot be dropped by plain negation.
  const Case cases[] = {
      {0, "0.0"},
      {1 << 20, "1.0"},
      {-(1 << 19), "-0.5"},
      {10 << 20, "10.0"},
      {static_cast<tfm::FixWord>(0x80000000u), "-2048.0"},
      {0x7FFFFFFF, "2047.999999"},
      {1, "0.000001"},
      {-1, "-0.000001"},
      {0x000C0000, "0.75"},
      {786434, "0.750002"},  // cmr10's width of A
  };
  for (const Case& c : cases) EXPECT_EQ(tfm::FixWordText(c.value), c.text) << c.value;
}

// tftopl judges: random parameters of a font, as tftopl prints them.
TEST(FixWordText, MatchesTftoplOnRandomValues) {
  // The shell's exit status tells whether the program can be found; without it there is nothing to
  // compare with, so the test is skipped, not failed.
  if (std::system("command -v tftopl >/dev/null 2>&1") != 0) GTEST_SKIP() << "tftopl missing";
  const unsigned seed = 20241007;
  SCOPED_TRACE("seed " + std::to_string(seed));
  // A fixed seed repeats the same values on each run with the same C library, so a failure can be
  // reproduced.
  std::srand(seed);
  TfmBuilder b = SmallFont();
  b.params.clear();
  for (int i = 0; i < 400; ++i) {
    // The shift is done unsigned, where overflow is defined, and fills the high bits that rand()
    // may leave empty. The remainder by 16 << 20 used below keeps the sign of r, so it lies
    // strictly between -16.0 and 16.0, as the reader and tftopl require of all parameters but the
    // first.
    const int32_t r = static_cast<int32_t>((static_cast<uint32_t>(std::rand()) << 8) ^
                                           static_cast<uint32_t>(std::rand()));
    // SLANT takes any value; the others lie within 16.
    b.params.push_back(i == 0 ? r : r % (16 << 20));
  }
  // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
  // X's.
  char dir[] = "/tmp/glymix-fixword-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string tfmPath = std::string(dir) + "/p.tfm";
  const std::string plPath = std::string(dir) + "/p.pl";
  {
    // The inner block closes the stream, and so writes out its buffer, before tftopl opens the
    // file.
    std::ofstream out(tfmPath, std::ios::binary);
    const std::vector<uint8_t> bytes = b.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_EQ(std::system(("tftopl " + tfmPath + " " + plPath + " 2>/dev/null").c_str()), 0);
  // The lines of the FONTDIMEN list: "   (NAME R value)".
  std::ifstream in(plPath);
  std::vector<std::string> printed;
  bool inList = false;
  for (std::string line; std::getline(in, line);) {
    // Only lines between this heading and its closing parenthesis are collected, in file order, so
    // entry i belongs to parameter i + 1.
    if (line == "(FONTDIMEN") {
      inList = true;
    } else if (inList && line == "   )") {
      inList = false;
    } else if (inList) {
      const std::size_t r = line.find(" R ");
      ASSERT_NE(r, std::string::npos) << line;
      // Cuts out the number between " R " and the last parenthesis. In "   (SLANT R 0.25)" r is 9
      // and the parenthesis is at 16, so 4 characters are taken from position 12: "0.25".
      printed.push_back(line.substr(r + 3, line.rfind(')') - r - 3));
    }
  }
  std::filesystem::remove_all(dir);
  // Must stop the test on a mismatch, because the loop below uses one index for both vectors.
  ASSERT_EQ(printed.size(), b.params.size());
  for (std::size_t i = 0; i < printed.size(); ++i)
    EXPECT_EQ(tfm::FixWordText(b.params[i]), printed[i]) << "parameter " << i + 1;
}

// A real font: the values tftopl shows for cmr10.
TEST(TfmReader, ReadsCmr10) {
  FILE* p = ::popen("kpsewhich cmr10.tfm 2>/dev/null", "r");
  std::string path;
  if (p) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) path += buf;
    ::pclose(p);
  }
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  // The path is also empty when kpsewhich itself is not installed, since its error output is
  // discarded and nothing is printed.
  if (path.empty()) GTEST_SKIP() << "cmr10.tfm is not installed";
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument are needed; without them the line would
  // declare a function.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Font f = ReadTfm(bytes);
  // Written in octal, as tftopl prints checksums, so that it can be compared digit by digit. The
  // face 0352 below is octal too, 234 in decimal.
  EXPECT_EQ(f.checksum, 011374260171u);
  EXPECT_EQ(tfm::FixWordText(f.designSize), "10.0");
  EXPECT_EQ(f.codingScheme, "TEX TEXT");
  EXPECT_EQ(f.family, "CMR");
  EXPECT_EQ(f.face, 0352);
  EXPECT_EQ(f.bc, 0);
  EXPECT_EQ(f.ec, 127);
  EXPECT_EQ(tfm::FixWordText(f.Width('A')), "0.750002");
  EXPECT_EQ(tfm::FixWordText(f.Height('A')), "0.683332");
  EXPECT_EQ(tfm::FixWordText(f.params[5]), "1.000003");  // QUAD
  EXPECT_EQ(f.Info('f').tag, tfm::Tag::Lig);
  EXPECT_EQ(f.Info('A').tag, tfm::Tag::Lig);
  EXPECT_EQ(f.Info('0').tag, tfm::Tag::None);
  EXPECT_FALSE(f.boundaryChar);
  EXPECT_EQ(f.params.size(), 7u);
}

}  // namespace
}  // namespace glymix::testing
