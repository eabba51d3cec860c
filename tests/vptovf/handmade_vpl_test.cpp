// Small hand-made VPLs, each aimed at one behaviour of vptovf (most of
// them at its messages and error recovery), compiled by vptovf and by the
// compiler.

#include <gtest/gtest.h>

#include <string>

#include "vptovf_run.h"

namespace glymix_vptovf {
namespace {

// Checks that the compiler handles VPL inputs as the installed vptovf does, whether they are
// valid, malformed or past a size limit. Each table entry couples an input with a piece of the
// text vptovf should print for it, and helper functions and lambdas generate the inputs too long
// to spell out. The one test walks the table, asks for any difference between the two programs,
// then runs vptovf on the same input again and looks at its text. That second check concerns the
// reference program, not the compiler: it shows that the input still provokes the behaviour it was
// written for.
struct Case {
  // Added to the failure messages, since one test walks the whole table and would not otherwise
  // say which entry failed.
  const char* what;
  std::string vpl;
  // What vptovf prints for it must hold this (empty: it prints nothing),
  // so that each case stays aimed at its behaviour.
  std::string printed = "";
};

// Each character adds six steps, so the program of code c starts at step (c - 60) * 6: code 102
// starts at 252, code 103 at 258, and the labels from 103 to 119 all lie beyond 255.
std::string ManyLabels() {
  // 60 labelled characters with 6 steps each: labels beyond step 255.
  std::string s = "(LIGTABLE\n";
  for (int c = 60; c < 120; ++c) {
    s += "   (LABEL D " + std::to_string(c) + ")\n";
    // The modulo wraps the right-hand character back into 60 to 119: code 119 with k = 5 gives 60
    // + 124 % 60 = 64. Within one program the six codes differ, so no step masks another.
    for (int k = 0; k < 6; ++k) s += "   (KRN D " + std::to_string(60 + (c + k) % 60) + " R 0." + std::to_string(k + 1) + ")\n";
    s += "   (STOP)\n";
  }
  s += "   )\n";
  // Every code used as a label or in a kern is defined here. The cases built on this table expect
  // vptovf to print nothing, and a reference to a missing character would make it complain.
  for (int c = 60; c < 120; ++c) s += "(CHARACTER D " + std::to_string(c) + " (CHARWD R 0.5))\n";
  return s;
}

// Gives n characters, from code 0 up, n different values of one dimension, to overfill its TFM
// table. Zero takes one entry of each table, which leaves 15 others for heights or depths and 63
// for italic corrections, so 20 and 70 values force rounding.
std::string ManyHeights(int n, const char* prop) {
  std::string s;
  // The values run 0.100, 0.107, 0.114 and so on, 0.233 being the twentieth. The number is pasted
  // in as digits, so it must keep three of them: c = 128 gives 0.996, but c = 129 would give
  // 0.1003 and break the even spacing.
  for (int c = 0; c < n; ++c)
    s += "(CHARACTER D " + std::to_string(c) + " (CHARWD R 0.5) (" + prop + " R 0." +
         std::to_string(100 + c * 7) + "))\n";
  return s;
}

// vptovf complains about indentation only after a run of consistently indented lines, so a regular
// stretch has to come before the irregular one.
std::string BadIndentation() {
  std::string s;
  // Fifteen characters with three spaces per parenthesis level, the closing parenthesis on a line
  // of its own, establish the pattern.
  for (int c = 40; c < 55; ++c) s += "(CHARACTER D " + std::to_string(c) + "\n   (CHARWD R 0.5)\n   )\n";
  // The five spaces at level one break that pattern and draw the expected warning. The FAMILY line
  // is then indented although it stands at level zero.
  s += "(CHARACTER D 60\n     (CHARWD R 0.5)\n   )\n  (FAMILY X)\n";
  return s;
}

// The lambdas are called on the spot, so all inputs are built during static initialization, even
// when the test is then skipped. Line breaks inside the strings are part of the input: two cases
// expect a message with a line number, and moving a break would change it. A new case must fill in
// the third value if vptovf prints anything for it, because leaving it out demands silence.
const Case kCases[] = {
    {"empty file", ""},
    {"only a comment", "(COMMENT nothing (at all))\n"},
    {"defaults and a character", "(CHARACTER C A (CHARWD R 0.5))\n"},
    {"header values", "(FAMILY Nova Sans)(FACE F BIE)(CODINGSCHEME tex text)(DESIGNSIZE R 12.5)\n"
                      "(SEVENBITSAFEFLAG TRUE)(HEADER D 20 H 1234ABCD)(CHECKSUM D 4294967295)\n"
                      "(CHARACTER O 200 (CHARWD D 1))\n"},
    {"not seven-bit safe", "(SEVENBITSAFEFLAG TRUE)(CHARACTER C A (CHARWD R 1) (NEXTLARGER O 300))\n"
                           "(CHARACTER O 300 (CHARWD R 2))\n", "not really seven-bit-safe"},
    {"design units", "(DESIGNUNITS R 1000)(MAPFONT D 0 (FONTNAME cmr10) (FONTAT R 1200))\n"
                     "(CHARACTER C A (CHARWD R 555.5) (MAP (MOVERIGHT R 12.5) (SETCHAR C A) (SETRULE R 40 R 300)))\n"
                     "(FONTDIMEN (SLANT R -0.25) (SPACE R 333) (QUAD R 1000))\n"},
    {"design units too late", "(MAPFONT D 0 (FONTNAME x) (FONTAT R 2))(DESIGNUNITS R 18)(CHARACTER C A)\n", "too late to change the design units"},
    {"dimension too large", "(CHARACTER C A (CHARWD R 16) (CHARHT R -16.5) (CHARIC R 15.9999))\n", "The relative dimension -16.500 is too large"},
    {"dimension too large in design units", "(DESIGNUNITS R 2)(CHARACTER C A (CHARWD R 40))\n", "=32.000 designunits"},
    {"twenty heights", ManyHeights(20, "CHARHT"), "round some heights by"},
    {"twenty depths", ManyHeights(20, "CHARDP"), "round some depths by"},
    {"seventy italic corrections", ManyHeights(70, "CHARIC"), "round some italic corrections by"},
    {"negative heights", "(CHARACTER D 1 (CHARHT R -0.1))(CHARACTER D 2 (CHARHT R -0.2))\n" + ManyHeights(18, "CHARHT"), "round some heights by"},
    // vptovf's interval search wraps around: it rounds without saying so.
    {"all heights negative", [] {
       std::string s;
       // Adding 10 keeps two digits after the "0.0", so the heights run from -0.011 to -0.030 and
       // all differ. With c alone, 1 and 10 would give -0.01 and -0.010, the same value.
       for (int c = 1; c <= 20; ++c) s += "(CHARACTER D " + std::to_string(c) + " (CHARHT R -0.0" + std::to_string(c + 10) + "))\n";
       return s;
     }()},
    {"long-distance labels", ManyLabels()},
    {"long-distance labels with a boundary char", "(BOUNDARYCHAR D 61)\n" + ManyLabels()},
    // 256 labels on one program of 128 kerns: more pairs than the loop check holds.
    {"too many pairs for the loop check", [] {
       std::string s = "(LIGTABLE\n";
       // No step stands between the labels, so all 256 characters share the one program below, and
       // its 128 kerns count for each of them: 256 * 128 = 32768 pairs.
       for (int c = 0; c < 256; ++c) s += "(LABEL D " + std::to_string(c) + ")\n";
       for (int y = 0; y < 128; ++y) s += "(KRN D " + std::to_string(y) + " R 0.1)\n";
       s += "(STOP))\n";
       // Defines every code, so that no label or kern above refers to a missing character.
       for (int c = 0; c < 256; ++c) s += "(CHARACTER D " + std::to_string(c) + ")\n";
       return s;
     }(), "Sorry, I haven't room for so many ligature/kern pairs!"},
    {"limits of mapfonts, the DVI stack and VARCHARs", [] {
       std::string s;
       // Numbers 0 to 257 make 258 fonts, and the character below selects the last of them.
       for (int f = 0; f < 258; ++f) s += "(MAPFONT D " + std::to_string(f) + " (FONTNAME f))\n";
       s += "(CHARACTER C A (MAP (SELECTFONT D 257)";
       // Nothing pops these before the MAP closes, so the depth keeps growing to 102.
       for (int k = 0; k < 102; ++k) s += "(PUSH)";
       s += "))\n";
       // 129 characters with one VARCHAR each would stay below 256 specs. Giving each two makes
       // 258, and the second also repeats a spec for a character that already has one.
       for (int c = 0; c < 129; ++c)
         s += "(CHARACTER D " + std::to_string(c) + " (VARCHAR (REP D 1)) (VARCHAR (REP D 2)))\n";
       return s;
     }(), "At most 256 VARCHAR specs are allowed"},
    {"boundary char that is a character",
     "(BOUNDARYCHAR C a)(LIGTABLE (LABEL BOUNDARYCHAR) (KRN C a R -0.1) (STOP)\n"
     "(LABEL C a) (KRN C a R 0.05) (LIG C b C a) (STOP))(CHARACTER C a (CHARWD R 0.5))(CHARACTER C b)\n"},
    {"boundary char that is no character",
     "(BOUNDARYCHAR O 377)(LIGTABLE (LABEL BOUNDARYCHAR) (KRN C a R -0.1) (STOP)\n"
     "(LABEL C a) (KRN O 377 R 0.05) (STOP))(CHARACTER C a (CHARWD R 0.5))\n"},
    {"boundary label without BOUNDARYCHAR", "(LIGTABLE (LABEL BOUNDARYCHAR) (LIG C a C b))(CHARACTER C a)\n", "LIG character generated by '000"},
    {"skip past the end", "(LIGTABLE (LABEL C a) (KRN C a R 1) (SKIP D 5) (KRN C b R 2))(CHARACTER C a)(CHARACTER C b)\n", "examined by '141"},
    {"skip 127 and 128", "(LIGTABLE (LABEL C a) (KRN C a R 1) (SKIP D 127) (KRN C a R 2) (SKIP D 128))(CHARACTER C a)\n", "Maximum SKIP amount is 127"},
    {"stop and skip misplaced", "(LIGTABLE (STOP) (LABEL C a) (SKIP D 1) (KRN C a R 1) (STOP) (STOP))(CHARACTER C a)\n", "SKIP must follow LIG or KRN"},
    {"ligature loop", "(LIGTABLE (LABEL C a) (LIG/ C b C a) (STOP))(CHARACTER C a)(CHARACTER C b)\n", "Infinite ligature loop starting with '141 and '142!"},
    {"boundary ligature loop", "(BOUNDARYCHAR C b)(LIGTABLE (LABEL BOUNDARYCHAR) (/LIG C a C b) (STOP)\n"
                               "(LABEL C b) (/LIG/ C a C b))(CHARACTER C a)(CHARACTER C b)\n", "Infinite ligature loop"},
    {"all eight ligatures", "(LIGTABLE (LABEL C a) (LIG C a C b) (/LIG C b C c) (/LIG> C c C a) (LIG/ C d C a)\n"
                            "(LIG/> C e C b) (/LIG/ C f C a) (/LIG/> C g C b) (/LIG/>> C h C c) (STOP))\n"
                            "(CHARACTER C a)(CHARACTER C b)(CHARACTER C c)\n", "All ligatures will be cleared."},
    {"masked and missing steps", "(LIGTABLE (LABEL C a) (KRN C b R 1) (KRN C b R 2) (LIG C c C d) (STOP)\n"
                                 "(KRN C e R 3) (LIG C f C g) (STOP))(CHARACTER C a)(CHARACTER C b)\n", "Unused KRN step refers to nonexistent character '145!"},
    {"tags given twice", "(LIGTABLE (LABEL C a) (LABEL C a) (KRN C a R 1) (LABEL C b) (KRN C a R 1))\n"
                         "(CHARACTER C a (NEXTLARGER C b))(CHARACTER C b (VARCHAR (REP C a)) (NEXTLARGER C a))\n", "already has a VARCHAR spec"},
    {"nextlarger chain and cycles", "(CHARACTER C a (NEXTLARGER C b))(CHARACTER C b (NEXTLARGER C c))\n"
                                    "(CHARACTER C c (NEXTLARGER C a))(CHARACTER C d (NEXTLARGER C d))\n"
                                    "(CHARACTER C e (NEXTLARGER C z))\n", "broken at '144."},
    {"varchar pieces", "(CHARACTER C a (VARCHAR (TOP C b) (MID C c) (BOT C d) (REP C e)))(CHARACTER C b)\n"
                       "(CHARACTER C f (VARCHAR (EXT C f) (FOO D 1)))(CHARACTER O 0 (VARCHAR (REP O 0)))\n", "REP piece of character"},
    {"map commands", "(MAPFONT D 0 (FONTNAME a))(MAPFONT D 7 (FONTNAME b) (FONTAREA dir) (FONTCHECKSUM O 123)\n"
                     "(FONTAT R 0.5) (FONTDSIZE R 12))\n"
                     "(CHARACTER C A (CHARWD R 1) (MAP (PUSH) (MOVEUP R 0.1) (MOVEUP R 0.1) (MOVEDOWN R 0.2)\n"
                     "(MOVEDOWN R 0.3) (MOVEUP R 0.1) (POP) (MOVERIGHT R 0.5) (MOVERIGHT R 0.5) (MOVELEFT R 0.5)\n"
                     "(MOVERIGHT R -0.5) (MOVERIGHT R 200) (SELECTFONT D 7) (SETCHAR O 300) (SETRULE R -1 R 2)\n"
                     "(SPECIAL ps: 1 (2) setgray) (SPECIALHEX 41 42 4) (PUSH) (PUSH)))\n"
                     "(CHARACTER O 301 (CHARWD R -0.5))(CHARACTER C B (CHARWD R 20) (MAP))\n", "Missing POP supplied"},
    {"map errors", "(CHARACTER C A (MAP (SETCHAR C A)))(MAPFONT D 1)(CHARACTER C B (MAP (SELECTFONT D 2)\n"
                   "(SETCHAR C B) (POP) (CHARWD R 1) (SPECIALHEX 4G) junk))\n", "Undefined MAPFONT cannot be selected"},
    {"long special", "(MAPFONT D 0)(CHARACTER C A (MAP (SPECIAL " + std::string(300, 'x') + ")))\n"},
    {"sixty-five fonts", [] {
       std::string s;
       // Counted from 0 in the order of definition, font 1065 is number 65 and font 1000 is number
       // 0. The two selections below thus fall on either side of the 64 fonts that DVI's one-byte
       // font commands can reach.
       for (int i = 0; i < 66; ++i) s += "(MAPFONT D " + std::to_string(1000 + i) + " (FONTNAME f" + std::to_string(i) + "))\n";
       return s + "(CHARACTER C A (MAP (SELECTFONT D 1065) (SETCHAR C A) (SELECTFONT D 1000)))\n";
     }()},
    {"numbers out of range", "(CHARACTER D 256)(CHARACTER O 400)(CHARACTER H 100)\n"
                             "(CHECKSUM O 40000000000)(CHECKSUM D 4294967296)(CHECKSUM H 100000000)(CHECKSUM D 12A)\n"
                             "(CHARACTER X 1)(DESIGNSIZE R 2048)(DESIGNSIZE R 2047.9999999)(DESIGNSIZE R 0.5)\n"
                             "(DESIGNUNITS R -1)(FACE F MXX)(FACE F BIE)(HEADER D 17 D 1)(HEADER D 250 D 1)\n"
                             "(CHARACTER C (\n", "Sorry, the maximum decimal value is D 4294967295"},
    {"reals", "(CHARACTER C A (CHARWD R --1.5) (CHARHT R +.123456789) (CHARDP D 2) (CHARIC R 1.))\n"
              "(FONTDIMEN (SLANT R -1023.99) (PARAMETER D 30 R 1) (PARAMETER D 255 R 1) (PARAMETER D 0 R 1))\n", "PARAMETER index must not be zero"},
    {"strings", "(FAMILY A23456789012345678901)(CODINGSCHEME " + std::string(45, 'c') + ")\n"
                "(VTITLE " + std::string(260, 'v') + ")(MAPFONT D 0 (FONTNAME " + std::string(256, 'n') + "))\n", "FONTNAME clipped to 255 characters"},
    {"structure errors", "junk (CHARACTER C A) ) (CHARWD R 1) (UNKNOWN (X)) (CHARACTER C B (LIG C a C b))\n"
                         "(LIGTABLE (CHARWD R 1) x) (FONTDIMEN (CHARWD R 1)) (MAPFONT D 0 (SETCHAR C A))\n"
                         "(character c b (charwd r 0.5)) (AVERYLONGPROPERTYNAMEINDEEDX D 1)\n", "Extra right parenthesis"},
    {"illegal characters", "(FAMILY A\tB)(CHARACTER C A (MAP (SPECIAL a\x01z)))(CHARACTER C \x7f)\n", "Illegal character in the file"},
    {"bytes above 127", "(FAMILY ab\xe9)(MAPFONT D 0 (FONTNAME x\xffy))(VTITLE \xc3\xa9t\xc3\xa9)\n"},
    {"file ends inside", "(CHARACTER C A (CHARWD R 1)\n   (MAP (SETCHAR C A)", "File ended unexpectedly"},
    // The value's error leaves the reading at the line's first ")", and
    // the step back goes in front of the line.
    {"a backup in front of a line", "(CHARACTER C A (NEXTLARGER D 300\n))\n(CHARACTER C B)\n",
     "Illegal character in the file (line 2)."},
    {"indentation warnings", BadIndentation(), "Warning: Inconsistent indentation"},
    {"crlf and cr lines", "(CHARACTER C A\r\n   (CHARWD R 0.5)\r   (CHARHT R 0.25)\r\n\r\n   )\r(FOO)\r\n", "(line 6)"},
    {"a line longer than the buffer", "(MAPFONT D 0)(CHARACTER C A (MAP (SPECIAL " + std::string(3100, 's') +
                                          ") (FOO)))\n(BAR)\n", "...sss"},
    {"a full VF byte store", [] {
       std::string s = "(MAPFONT D 0)\n(CHARACTER D 1 (MAP\n";
       // Each round adds 20 characters, and setting a code below 128 takes one byte of DVI, so
       // 5001 rounds need 100020 bytes. Fewer rounds may no longer fill the store.
       for (int line = 0; line < 5001; ++line) s += "   (SETCHAR C A)(SETCHAR C B)(SETCHAR C C)(SETCHAR C D)(SETCHAR C E)\n"
                                                    "   (SETCHAR C F)(SETCHAR C G)(SETCHAR C H)(SETCHAR C I)(SETCHAR C J)\n"
                                                    "   (SETCHAR C K)(SETCHAR C L)(SETCHAR C M)(SETCHAR C N)(SETCHAR C O)\n"
                                                    "   (SETCHAR C P)(SETCHAR C Q)(SETCHAR C R)(SETCHAR C S)(SETCHAR C T)\n";
       // A further packet and a font name follow the overflow, so the comparison also covers what
       // happens to bytes wanted once the store is full.
       return s + "   ))\n(CHARACTER D 2 (MAP (SPECIAL abc)))(MAPFONT D 1 (FONTNAME late))\n";
     }(), "I'm out of memory---increase my vfsize!"},
    // More than 32767 words: vptovf writes the length as a signed 16-bit
    // value, after its errors for the lig/kern and kern tables.
    {"a TFM file too long for its length field", [] {
       std::string s = "(LIGTABLE (LABEL C a)\n";
       // Each step and each distinct kern takes one word of the TFM file. The steps alone come
       // close to 32767, and the kern table carries the length past it. The remainder gives 6000
       // different kerns, 0.10000 to 0.15999, enough for the kern message the case expects. All
       // steps name the same character, so a single CHARACTER is enough.
       for (int i = 0; i < 32600; ++i) s += "   (KRN C a R 0." + std::to_string(10000 + i % 6000) + ")\n";
       return s + "   )\n(CHARACTER C a)\n";
     }(), "Sorry, too many different kerns for me to handle"},
    {"unused references", "(LIGTABLE (LABEL C a) (KRN C a R 1) (STOP) (LIG C x C y) (KRN C z R 2))\n"
                          "(CHARACTER C a)(CHARACTER C b (VARCHAR (TOP C q) (REP C r)) (NEXTLARGER C a))\n", "Unused VARCHAR REP"},
    {"label without steps", "(LIGTABLE (LABEL C a))(CHARACTER C a)(CHARACTER O 0)\n"},
};

// The checks in the loop are EXPECTs, so one failing case does not keep the later ones from
// running.
TEST(VptovfHandmadeVpls, CompileAsVptovfDoes) {
  if (!HaveVptovf()) GTEST_SKIP() << "vptovf is not installed";
  for (const Case& c : kCases) {
    // An empty result means that no difference was found; otherwise the returned text appears in
    // the failure message.
    EXPECT_EQ(CompareWithVptovf(c.vpl), "") << c.what;
    // Agreement alone would not show that an input had stopped triggering its message, since both
    // programs could agree on something else. The text is therefore checked by itself.
    const std::string printed = RunVptovf(c.vpl).printed;
    // Searching for an empty string always succeeds, so the cases that expect silence need their
    // own comparison. The others look for a fragment only, which leaves room for further messages
    // around it.
    if (c.printed.empty())
      EXPECT_EQ(printed, "") << c.what;
    else
      EXPECT_NE(printed.find(c.printed), std::string::npos) << c.what << ":\n" << printed;
  }
}

}  // namespace
}  // namespace glymix_vptovf
