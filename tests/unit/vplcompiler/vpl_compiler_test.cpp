// The VPL compiler on small VPLs whose files can be worked out from the
// TFM and VF formats: the DVI commands of MAP lists, packet forms, font
// definitions, the placing of the ligature/kern program, and the remarks
// of vptovf's checks.

#include "vplcompiler/vpl_compiler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "unit/tfm_view.h"

namespace glymix::vpl {
namespace {

using Bytes = std::vector<uint8_t>;
using glymix_test::TfmView;

// A decoded character packet. The width is the raw number from the file: unsigned from the three
// bytes of a short packet, signed from the four of a long one, so a negative width needs the long
// form.
struct VfPacket {
  bool longForm = false;
  int32_t width = 0;
  Bytes dvi;
};

struct VfView {
  Bytes title;
  std::vector<Bytes> fontDefs;  // each without its opcode
  std::map<int, VfPacket> packets;
};

// Reads n big-endian bytes as a signed number. For n below 4 a set top bit starts v at -1, so the
// sign fills the upper bytes: F8 00 00 gives -(1 << 19). With n of 4 the shifts push the start
// value out. The caller must make sure that at + n stays within b.
int32_t Int(const Bytes& b, size_t at, int n) {
  int32_t v = (n == 4 || (b[at] & 0x80) == 0) ? 0 : -1;
  for (int i = 0; i < n; ++i) v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 | b[at + i]);
  return v;
}

// Walks the file in the order of its parts: preamble, font definitions, packets, padding. The
// checks are EXPECTs, because ASSERT needs a function returning void, so reading goes on after a
// failed one.
VfView ReadVf(const Bytes& b) {
  VfView v;
  EXPECT_GE(b.size(), 15u);
  EXPECT_EQ(b[0], 247);
  EXPECT_EQ(b[1], 202);
  size_t p = 3 + b[2];
  v.title.assign(b.begin() + 3, b.begin() + static_cast<long>(p));
  p += 8;
  while (p < b.size() && b[p] == 243) {
    // After the opcode come a one-byte font number, then checksum, scale and design size of four
    // bytes each, then the lengths of area and name. For area /x and name cmr10, n is 14 + 2 + 5 =
    // 21: 22 bytes are stored and p moves by 23.
    size_t n = 14 + b[p + 14] + b[p + 15];
    v.fontDefs.emplace_back(b.begin() + static_cast<long>(p + 1), b.begin() + static_cast<long>(p + 2 + n));
    p += 2 + n;
  }
  // Opcodes 0 to 241 are themselves the length of a short packet and 242 announces the long form;
  // 243 or more ends the packets.
  while (p < b.size() && b[p] < 243) {
    VfPacket k;
    int code, length;
    if (b[p] == 242) {
      k.longForm = true;
      length = Int(b, p + 1, 4);
      code = Int(b, p + 5, 4);
      k.width = Int(b, p + 9, 4);
      p += 13;
    } else {
      length = b[p];
      code = b[p + 1];
      // The width of a short packet is unsigned; the mask takes off the sign that Int spreads from
      // the top bit.
      k.width = Int(b, p + 2, 3) & 0xFFFFFF;
      p += 5;
    }
    k.dvi.assign(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p + length));
    p += length;
    v.packets[code] = k;
  }
  while (p < b.size()) EXPECT_EQ(b[p++], 248);
  EXPECT_EQ(b.size() % 4, 0u);
  return v;
}

const char* const kFonts = "(MAPFONT D 0 (FONTNAME cmr10))(MAPFONT D 7 (FONTNAME cmti10) (FONTAT R 2))\n";

struct PacketCase {
  const char* map;
  Bytes dvi;
};

TEST(VplCompilerPackets, DviCommandsOfMapLists) {
  // In DVI, 150 is w with a three-byte amount, and 0.5 is 1 << 19, the bytes 08 00 00. Moves down
  // count as positive, so MOVEUP R 0.0001, which is 104.86 rounded to 105, becomes -105, the byte
  // 0x97. An amount of 200 needs a fourth byte, hence 151.
  const PacketCase cases[] = {
      // The first amount goes to w, the second to x; repeats use w0, x0.
      {"(MOVERIGHT R 0.5)(MOVERIGHT R 0.5)(MOVERIGHT R 0.25)(MOVERIGHT R 0.25)(MOVERIGHT R 1)",
       {150, 0x08, 0, 0, 147, 155, 0x04, 0, 0, 152, 145, 0x10, 0, 0}},
      {"(MOVELEFT R 0.5)", {150, 0xF8, 0, 0}},
      {"(MOVEDOWN R 0.0001)", {162, 105}},
      {"(MOVEUP R 0.0001)(MOVEUP R 0.0001)(MOVEDOWN R 0.0001)(MOVEDOWN R 0.0001)(MOVEDOWN R 1)",
       {162, 0x97, 161, 167, 105, 166, 159, 0x10, 0, 0}},
      {"(MOVERIGHT R 200)", {151, 0x0C, 0x80, 0, 0}},
      // A PUSH level starts with nothing known; POP brings back the outer one.
      {"(PUSH)(MOVERIGHT R 1)(POP)(MOVERIGHT R 1)", {141, 150, 0x10, 0, 0, 142, 150, 0x10, 0, 0}},
      {"(MOVERIGHT R 1)(PUSH)(MOVERIGHT R 1)(POP)(MOVERIGHT R 1)",
       {150, 0x10, 0, 0, 141, 150, 0x10, 0, 0, 142, 147}},
      {"(SETCHAR C A)(SETCHAR O 300)", {65, 128, 192}},
      // Font 0 is selected implicitly; D 7 is the second MAPFONT.
      {"(SELECTFONT D 7)(SETCHAR C A)(SELECTFONT D 0)", {172, 65, 171}},
      {"(SETRULE R 1 R -0.5)", {132, 0, 0x10, 0, 0, 0xFF, 0xF8, 0, 0}},
      {"(SPECIAL ab (c))", {239, 6, 'a', 'b', ' ', '(', 'c', ')'}},
      {"(SPECIALHEX 41 4)", {239, 2, 0x41, 0x40}},
      {"", {}},
  };
  for (const PacketCase& c : cases) {
    VplCompilation r = CompileVpl(std::string(kFonts) + "(CHARACTER C A (CHARWD R 0.5) (MAP " + c.map + "))\n");
    EXPECT_EQ(r.PrintedText(), "") << c.map;
    VfView v = ReadVf(r.vf);
    // Stops before the [] below, which would add an empty packet for a missing code and so let the
    // case of the empty MAP pass its comparison.
    ASSERT_EQ(v.packets.count('A'), 1u) << c.map;
    EXPECT_EQ(v.packets['A'].dvi, c.dvi) << c.map;
    EXPECT_FALSE(v.packets['A'].longForm);
    EXPECT_EQ(v.packets['A'].width, 1 << 19);
  }
}

// The one length byte of xxx1 cannot hold 300, so opcode 242 takes four: 0 0 1 44 is 256 + 44.
// Opcode, length and text make 305 bytes.
TEST(VplCompilerPackets, SpecialsBeyond255BytesTakeXxx4) {
  VplCompilation r = CompileVpl(std::string(kFonts) + "(CHARACTER C A (MAP (SPECIAL " + std::string(300, 'x') + ")))");
  VfView v = ReadVf(r.vf);
  const Bytes& dvi = v.packets['A'].dvi;
  ASSERT_EQ(dvi.size(), 305u);
  EXPECT_EQ(Bytes(dvi.begin(), dvi.begin() + 5), (Bytes{242, 0, 0, 1, 44}));
  EXPECT_TRUE(v.packets['A'].longForm);  // a packet longer than 241 bytes
}

// Both levels still open at the end of the MAP get a POP (142) and a message, so the packet stays
// balanced while the status reports the error.
TEST(VplCompilerPackets, MissingPopsAreSuppliedWithAnError) {
  VplCompilation r = CompileVpl(std::string(kFonts) + "(CHARACTER C A (MAP (PUSH) (PUSH)))");
  EXPECT_EQ(ReadVf(r.vf).packets['A'].dvi, (Bytes{141, 141, 142, 142}));
  EXPECT_EQ(r.ExitStatus(), 1);
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0].text.substr(0, 30), "Missing POP supplied (line 2).");
}

// Without a MAP a packet sets its own character: 65 as a single byte, 0300 through set1 (128),
// since codes above 127 have no one-byte form. Amounts are divided by the two design units, so
// MOVERIGHT R 1 becomes 0.5. MAPFONT D 5 is written as font 0, its place in the list.
TEST(VplCompilerPackets, DefaultPacketsLongFormsAndFontDefinitions) {
  VplCompilation r = CompileVpl(
      "(DESIGNUNITS R 2)(VTITLE Hi there)(MAPFONT D 5 (FONTNAME cmr10) (FONTAREA /x) (FONTCHECKSUM O 7)"
      " (FONTAT R 3) (FONTDSIZE R 12))\n"
      "(CHARACTER C A (CHARWD R 1))(CHARACTER O 300 (CHARWD R -1))(CHARACTER C B (MAP (MOVERIGHT R 1)))\n");
  EXPECT_EQ(r.PrintedText(), "");
  VfView v = ReadVf(r.vf);
  EXPECT_EQ(std::string(v.title.begin(), v.title.end()), "Hi there");
  ASSERT_EQ(v.fontDefs.size(), 1u);
  const Bytes def = {0,    0,    0, 0, 7,   0,   0x18, 0,   0,   0,   0xC0, 0,  0,
                     2,    5,    '/', 'x', 'c', 'm', 'r', '1', '0'};
  EXPECT_EQ(v.fontDefs[0], def);  // at 3/2 of the design size, design size 12pt
  EXPECT_EQ(v.packets['A'].dvi, Bytes{65});
  EXPECT_EQ(v.packets['A'].width, 1 << 19);  // one unit of two per design size
  EXPECT_TRUE(v.packets[0300].longForm);     // a negative width
  EXPECT_EQ(v.packets[0300].width, -(1 << 19));
  EXPECT_EQ(v.packets[0300].dvi, (Bytes{128, 0300}));
  EXPECT_EQ(v.packets['B'].dvi, (Bytes{150, 0x08, 0, 0}));
}

// Filler steps that push a later label beyond step 255. They share one kern value and so one place
// in the kern list.
std::string KernsOfA(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "(KRN C a R 1)";
  return s;
}

struct LigLayoutCase {
  const char* what;
  std::string vpl;
  // The four bytes are skip, character, op and remainder. A skip of 128 stops the program, and an
  // op of 128 or more marks a kern.
  std::vector<std::array<uint8_t, 4>> words;  // the whole lig/kern table, or its start
  std::map<int, int> remainders;
};

// Words put in front shift the whole program. With 300 kerns, b's label is step 300; the extra
// first word makes it word 301, written as 1 * 256 + 45, and moves a from word 0 to word 1. A
// one-byte remainder cannot hold 301, so b's remainder names the extra word, 0.
TEST(VplCompilerLigKern, PlaceOfTheProgram) {
  const LigLayoutCase cases[] = {
      {"no boundary", "(LIGTABLE (LABEL C a) (LABEL C b) (KRN C b R 1) (LIG C a C b))(CHARACTER C a)(CHARACTER C b)",
       {{0, 'b', 128, 0}, {128, 'a', 0, 'b'}},
       {{'a', 0}, {'b', 0}}},
      {"a boundary char names itself in a first word",
       "(BOUNDARYCHAR C z)(LIGTABLE (LABEL C a) (KRN C b R 1) (STOP))(CHARACTER C a)(CHARACTER C b)",
       {{255, 'z', 0, 0}, {128, 'b', 128, 0}},
       {{'a', 1}}},
      {"the boundary program's address goes into a last word",
       "(BOUNDARYCHAR C b)(LIGTABLE (LABEL BOUNDARYCHAR) (KRN C a R 1) (STOP) (LABEL C a) (KRN C b R 2) (STOP))"
       "(CHARACTER C a)(CHARACTER C b)",
       {{255, 'b', 0, 0}, {128, 'a', 128, 0}, {128, 'b', 128, 1}, {255, 0, 0, 1}},
       {{'a', 2}}},
      {"a label beyond step 255 starts through a word of its own",
       "(LIGTABLE (LABEL C a) " + KernsOfA(300) + " (STOP) (LABEL C b) (KRN C a R 2) (STOP))(CHARACTER C a)(CHARACTER C b)",
       {{254, 0, 1, 45}, {0, 'a', 128, 0}},
       {{'a', 1}, {'b', 0}}},
      {"that word names the boundary char too",
       "(BOUNDARYCHAR C z)(LIGTABLE (LABEL C a) " + KernsOfA(300) +
           " (STOP) (LABEL C b) (KRN C a R 2) (STOP))(CHARACTER C a)(CHARACTER C b)",
       {{255, 'z', 1, 45}, {0, 'a', 128, 0}},
       {{'a', 1}, {'b', 0}}},
      {"a SKIP beyond the end adds stops",
       "(LIGTABLE (LABEL C a) (KRN C a R 1) (SKIP D 2))(CHARACTER C a)(CHARACTER O 0)",
       {{2, 'a', 128, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}},
       {{'a', 0}}},
  };
  for (const LigLayoutCase& c : cases) {
    VplCompilation r = CompileVpl(c.vpl);
    EXPECT_EQ(r.PrintedText(), "") << c.what;
    TfmView t(r.tfm);
    ASSERT_TRUE(t.Valid()) << c.what;
    // Length 8 is the number of lig/kern words. It may exceed the words listed in the case, but
    // must not be less, or Lig would read past the table.
    ASSERT_GE(t.Length(8), static_cast<int>(c.words.size())) << c.what;
    for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(t.Lig(static_cast<int>(i)), c.words[i]) << c.what << " word " << i;
    for (const auto& [code, rem] : c.remainders) {
      EXPECT_EQ(t.Tag(code), 1) << c.what;
      EXPECT_EQ(t.Remainder(code), rem) << c.what << " char " << code;
    }
  }
}

// A KRN names its kern by the place of its value in the font's list of
// kerns, each value kept once where it was first given; the reader finds
// earlier values through a table of its own. Over many kerns, most of
// them given before, and places beyond 255.
TEST(VplCompilerLigKern, EachKernValueIsKeptOnceWhereItWasFirstGiven) {
  // The seed is new in each run and printed with a failure; to replay one, put the printed number
  // here.
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::map<int, int> placeOf;  // hundredths -> place in the list
  std::vector<int> places;     // of each step
  std::string steps;
  for (int i = 0; i < 3000; ++i) {
    const int hundredths = static_cast<int>(random() % 1201) - 600;
    // emplace leaves an earlier entry alone, and a new value takes the old size of the map as its
    // place. Kerns 5.00, 3.00, 5.00 get the places 0, 1, 0.
    const auto [it, fresh] = placeOf.emplace(hundredths, static_cast<int>(placeOf.size()));
    places.push_back(it->second);
    // The sign is written apart because integer division would lose it: -5 / 100 is 0, but the
    // text must be -0.05.
    const int a = hundredths < 0 ? -hundredths : hundredths;
    char value[32];
    std::snprintf(value, sizeof value, "%s%d.%02d", hundredths < 0 ? "-" : "", a / 100, a % 100);
    steps += std::string("(KRN C a R ") + value + ")\n";
  }
  const VplCompilation r = CompileVpl("(LIGTABLE (LABEL C a)\n" + steps + "(STOP))(CHARACTER C a)");
  EXPECT_EQ(r.PrintedText(), "");
  TfmView t(r.tfm);
  ASSERT_TRUE(t.Valid());
  EXPECT_EQ(t.Length(9), static_cast<int>(placeOf.size()));
  ASSERT_EQ(t.Length(8), static_cast<int>(places.size()));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::array<uint8_t, 4> step = t.Lig(static_cast<int>(i));
    // The op byte carries the high part of the place above 128: place 300 is stored as 129 and 44.
    ASSERT_EQ((step[2] - 128) * 256 + step[3], places[i]) << "step " << i;
  }
  // The list holds the values in that order: -6.00 .. 6.00 as fix_words.
  for (const auto& [hundredths, place] : placeOf)
    EXPECT_NEAR(t.Kern(place), hundredths * 1048576.0 / 100.0, 1.0) << hundredths;
}

// LIG/ replaces the left character and keeps the right one, so the pair a a gives a a again
// without end. The clearing also takes the kern program of b, which has no part in the loop.
TEST(VplCompilerLigKern, ALoopClearsEveryLigature) {
  VplCompilation r = CompileVpl("(LIGTABLE (LABEL C a) (LIG/ C a C a) (STOP) (LABEL C b) (KRN C a R 1))"
                                "(CHARACTER C a)(CHARACTER C b)");
  EXPECT_EQ(r.PrintedText(), "Infinite ligature loop starting with '141 and '141!\nAll ligatures will be cleared.\n");
  EXPECT_EQ(r.ExitStatus(), 0);
  TfmView t(r.tfm);
  EXPECT_EQ(t.Length(8), 0);
  EXPECT_EQ(t.Tag('a'), 0);
  EXPECT_EQ(t.Tag('b'), 0);
  EXPECT_EQ(t.Length(9), 1);  // the kern stays in its table
}

struct RemarkCase {
  const char* vpl;
  const char* printed;
};

TEST(VplCompilerChecks, RemarksOfTheChecks) {
  // The limit is 16 design sizes. With two design units, -40 is -20 design sizes, and the limit is
  // printed as 16 * 2 = 32.
  const RemarkCase cases[] = {
      {"(CHARACTER C a (NEXTLARGER C b))", "The character NEXTLARGER than '141 had no CHARACTER spec.\n"},
      {"(CHARACTER C a (NEXTLARGER C b))(CHARACTER C b (NEXTLARGER C a))",
       "A cycle of NEXTLARGER characters has been broken at '142.\n"},
      {"(CHARACTER C a (VARCHAR (TOP C b) (REP C a)))", "TOP piece of character '141 had no CHARACTER spec.\n"},
      {"(SEVENBITSAFEFLAG TRUE)(CHARACTER C A (NEXTLARGER O 300))(CHARACTER O 300)",
       "The font is not really seven-bit-safe!\n"},
      {"(LIGTABLE (LABEL C a) (KRN C a R 1) (STOP) (KRN C z R 2))(CHARACTER C a)",
       "Unused KRN step refers to nonexistent character '172!\n"},
      // The boundary program's code is printed as a byte.
      {"(LIGTABLE (LABEL BOUNDARYCHAR) (KRN C q R 1) (STOP))(CHARACTER C a)",
       "KRN character examined by '000 had no CHARACTER spec.\n"},
      {"(CHARACTER C A (CHARWD R 16))", "The relative dimension 16.000 is too large.\n  (Must be less than 16*designsize)\n"},
      {"(DESIGNUNITS R 2)(CHARACTER C A (CHARHT R -40))",
       "The relative dimension -40.000 is too large.\n  (Must be less than 16*designsize =32.000 designunits)\n"},
  };
  for (const RemarkCase& c : cases) {
    VplCompilation r = CompileVpl(c.vpl);
    EXPECT_EQ(r.PrintedText(), c.printed) << c.vpl;
    EXPECT_EQ(r.ExitStatus(), 0) << c.vpl;
    for (const pl::VptovfMessage& m : r.messages)
      EXPECT_EQ(m.kind, pl::VptovfMessageKind::Remark) << c.vpl;
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(TfmView(r.tfm).Valid()) << c.vpl;
  }
}

TEST(VplCompiler, ErrorsStillGiveBothFilesAndStatusOne) {
  VplCompilation r = CompileVpl("(CHARACTER C A (CHARWD R 0.5) (FOO))\n");
  EXPECT_EQ(r.ExitStatus(), 1);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_TRUE(r.messages[0].IsError());
  EXPECT_EQ(r.PrintedText(),
            "Sorry, I don't know that property name (line 1).\n"
            "(CHARACTER C A (CHARWD R 0.5) (FOO \n"
            "                                  ))  \n");
  EXPECT_TRUE(TfmView(r.tfm).Valid());
  EXPECT_EQ(ReadVf(r.vf).packets.count('A'), 1u);
}

TEST(VplCompiler, HeaderChecksumAndDesignSize) {
  VplCompilation given = CompileVpl("(CHECKSUM H 12345678)(DESIGNSIZE R 12)(CHARACTER C A (CHARWD R 0.5))");
  TfmView t(given.tfm);
  EXPECT_EQ(static_cast<uint32_t>(t.Fix(t.HeaderStart())), 0x12345678u);
  EXPECT_EQ(t.Fix(t.HeaderStart() + 1), 12 << 20);
  // The VF preamble repeats both.
  EXPECT_EQ(Bytes(given.vf.begin() + 3, given.vf.begin() + 11), (Bytes{0x12, 0x34, 0x56, 0x78, 0, 0xC0, 0, 0}));
  // Without CHECKSUM it is computed from the codes and widths (the value
  // is vptovf's for this font).
  VplCompilation computed = CompileVpl("(CHARACTER C A (CHARWD R 0.5))");
  TfmView u(computed.tfm);
  EXPECT_NE(u.Fix(u.HeaderStart()), 0);
  // Twelve two-byte lengths open a TFM file, so its first header word, the checksum, is at bytes
  // 24 to 27.
  EXPECT_EQ(Bytes(computed.vf.begin() + 3, computed.vf.begin() + 7),
            Bytes(computed.tfm.begin() + 24, computed.tfm.begin() + 28));
}

TEST(VplCompiler, InputsThatVptovfNeverFinishes) {
  VplCompilation r = CompileVpl("(CHARACTER C A (CHARWD R 2047.9999995))");
  // A caller has to look at completed before using the files: here both are empty, not cut short.
  EXPECT_FALSE(r.completed);
  EXPECT_TRUE(r.tfm.empty());
  EXPECT_TRUE(r.vf.empty());
}

}  // namespace
}  // namespace glymix::vpl
