// The readers of the TeX tree's glyph-name files, on texts of their own
// kind, and the decomposition of accented letters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoding/afm_glyph_names.h"
#include "encoding/encoding_vector.h"
#include "encoding/font_map_file.h"
#include "encoding/glyph_list.h"
#include "encoding/unicode_decomposition.h"
#include "encoding/vf_char_sources.h"

namespace glymix {
namespace {

// An encoding vector of `count` names g0, g1, ..., with `head` before it.
std::string Vector(int count, const std::string& head = "/TestEncoding [") {
  // The leading comment holds both a slash name and an opening bracket, so a reader that does not
  // drop % comments would take "notaname" for the vector's name and start the vector too early.
  std::string t = "% a comment /notaname [\n" + head + "\n";
  // Every eighth name ends its line and the others are followed by a blank, so both kinds of
  // separator occur.
  for (int k = 0; k < count; ++k) t += "/g" + std::to_string(k) + (k % 8 == 7 ? "\n" : " ");
  return t + "] def\n";
}

TEST(EncodingVector, ReadsTheNameAndTheGlyphsOfTheCodes) {
  std::string text = Vector(256);
  // Code 65 is second in its row (65 % 8 = 1), so a blank follows it and the search text is found.
  // The replacement puts a comment between two names; if it were counted as a name or swallowed
  // the next one, code 255 would no longer hold g255.
  text.replace(text.find("/g65 "), 5, "/A % the letter A\n");
  const EncodingParse p = ParseEncodingVector(text);
  ASSERT_TRUE(p.vector) << p.error;
  EXPECT_EQ(p.vector->name, "TestEncoding");
  EXPECT_EQ(p.vector->glyphs[0], "g0");
  EXPECT_EQ(p.vector->glyphs[65], "A");
  EXPECT_EQ(p.vector->glyphs[255], "g255");
}

TEST(EncodingVector, RefusesWhatIsNoVectorOf256Names) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The counts 255 and 257 lie one to each side of the required 256. The other texts break the
  // form itself: no opening bracket, no closing one, and a number among the names.
  const Case cases[] = {
      {Vector(255), "the vector has 255 glyph names, not 256"},
      {Vector(257), "the vector has 257 glyph names, not 256"},
      {"/X /a /b def", "no encoding vector (\"[\" is missing)"},
      {"/X [ /a /b", "the vector is not closed (\"]\" is missing)"},
      {"/X [ /a 12 /b ] def", "\"12\" in the vector is no glyph name"},
  };
  for (const Case& c : cases) {
    const EncodingParse p = ParseEncodingVector(c.text);
    EXPECT_FALSE(p.vector) << c.text;
    EXPECT_EQ(p.error, c.error) << c.text;
  }
}

TEST(AfmGlyphNames, TakesTheEncodedCharactersOfTheMetricsSection) {
  // C 99 comes before the metrics section and C 1 after it, so neither counts. Of the five lines
  // inside, code -1 is unencoded and 300 is beyond 255, which leaves 14, hexadecimal 41 and 48:
  // named is 3. The first of the five ends in a carriage return, and the last has a ligature entry
  // that must not replace its name.
  const std::string text =
      "StartFontMetrics 2.0\nC 99 ; N notmetrics ;\nStartCharMetrics 5\n"
      "C 14 ; WX 833 ; N ffi ; B 27 0 804 705 ;\r\n"
      "C -1 ; WX 500 ; N unencoded ;\n"
      "CH <41> ; WX 750 ; N A ;\n"
      "C 300 ; N toobig ;\n"
      "C 48 ; WX 500 ; N zero ; L zero one ;\n"
      "EndCharMetrics\nC 1 ; N after ;\n";
  const AfmGlyphNames afm = ParseAfmGlyphNames(text);
  EXPECT_EQ(afm.named, 3);
  EXPECT_EQ(afm.glyphs[14], "ffi");
  EXPECT_EQ(afm.glyphs[0x41], "A");
  EXPECT_EQ(afm.glyphs[48], "zero");
  EXPECT_EQ(afm.glyphs[99], "");
  EXPECT_EQ(afm.glyphs[1], "");
}

TEST(GlyphList, NamesAndTheirCharacters) {
  GlyphList list;
  // FFsmall has two alternatives separated by a comma; the first, F766 F766, is the one taken. The
  // value XYZ is not hexadecimal, so "bad" gets no characters.
  list.AddList("# comment\nA;0041\neacute;00E9\nff;FB00\nFFsmall;F766 F766,0066 0066\n"
               "bad;XYZ\n");
  list.AddList("A;0042\nDotless;0131\n");  // the first list wins
  struct Case {
    const char* name;
    GlyphUnicode unicode;
  };
  // Names that are not in the list are read by their form: uni takes groups of four digits, so
  // uni00410301 gives 0x41 and 0x301, while u1F600 is one character. D800 is a surrogate and "12"
  // is too short for a group, so both give nothing.
  const Case cases[] = {
      {"A", {0x41}},          {"eacute", {0xE9}},    {"FFsmall", {0xF766, 0xF766}},
      {"uni1EC7", {0x1EC7}},  {"uni00410301", {0x41, 0x301}}, {"u1F600", {0x1F600}},
      {"uniD800", {}},        {"bad", {}},            {"nosuch", {}}, {"uni12", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(list.Unicode(c.name), c.unicode) << c.name;
  EXPECT_EQ(list.Name(0x41), "A");
  EXPECT_EQ(list.Name(0x131), "Dotless");
  // No list has this character, so its name is formed from the code.
  EXPECT_EQ(list.Name(0x1EB9), "uni1EB9");
}

// What the glyph names take of a map file: a line's encoding file, none
// for a font with its own encoding, the first line of a TFM name.
TEST(FontMap, TheEncodingOfAFontsFirstLine) {
  const std::string text =
      "% comment\n\n"
      "ptmr8r NimbusRomNo9L-Regu \" TeXBase1Encoding ReEncodeFont \" <8r.enc <utmr8a.pfb\n"
      "cmr10 CMR10 <cmr10.pfb\n"
      "ptmr8r Second <other.enc\n";
  const std::vector<FontMapLine> lines = ParseFontMap(text);
  const FontMapLine* times = FindFontMapLine(lines, "ptmr8r");
  ASSERT_TRUE(times);
  EXPECT_EQ(times->encodingFile, "8r.enc");
  EXPECT_EQ(times->psName, "NimbusRomNo9L-Regu");  // the first line counts
  const FontMapLine* cmr = FindFontMapLine(lines, "cmr10");
  ASSERT_TRUE(cmr);
  EXPECT_EQ(cmr->encodingFile, "");
  // A prefix of a TFM name is no match.
  EXPECT_FALSE(FindFontMapLine(lines, "ptmr8"));
}

TEST(UnicodeDecomposition, AccentedLettersAsLetterAndAccents) {
  GlyphList list;
  // The list serves both ways: it turns eacute into 00E9, and turns the 0065 of the decomposition
  // back into the name e. The base letters therefore have to be listed beside the accented ones.
  // Only uni1EC7 is absent, as its name already spells the code.
  list.AddList("e;0065\neacute;00E9\nA;0041\nAring;00C5\nohorn;01A1\no;006F\nffi;FB03\n"
               "scedilla;015F\ns;0073\ni;0069\niacute;00ED\n");
  struct Case {
    const char* name;
    const char* base;
    std::vector<std::string> accents;  // "-" in front: below the letter
  };
  const Case cases[] = {
      {"eacute", "e", {"acute"}},
      {"uni1EC7", "e", {"-dotbelow", "circumflex"}},
      {"Aring", "A", {"ring"}},
      {"scedilla", "s", {"-cedilla"}},
      {"iacute", "i", {"acute"}},
      {"ohorn", nullptr, {}},  // the horn has no accent glyph
      {"ffi", nullptr, {}},    // a compatibility form, not canonical
      {"e", nullptr, {}},
      {"nosuch", nullptr, {}},
  };
  for (const Case& c : cases) {
    const std::optional<GlyphDecomposition> d = DecomposeGlyph(c.name, list);
    if (!c.base) {
      EXPECT_FALSE(d) << c.name;
      continue;
    }
    ASSERT_TRUE(d) << c.name;
    EXPECT_EQ(d->base, c.base);
    std::vector<std::string> accents;
    // The order of the accents is compared too: for uni1EC7 the dot below comes before the
    // circumflex, as in the decomposition.
    for (const AccentGlyph& a : d->accents) accents.push_back((a.below ? "-" : "") + a.glyph);
    EXPECT_EQ(accents, c.accents) << c.name;
  }
  // The result is the full decomposition, not one step: 1EC7 splits into 1EB9 and 302, and 1EB9
  // again into 65 and 323. A character that does not split comes back as itself.
  EXPECT_EQ(CanonicalDecomposition(0x1EC7), (std::vector<char32_t>{0x65, 0x323, 0x302}));
  EXPECT_EQ(CanonicalDecomposition(0x41), std::vector<char32_t>{0x41});
}

TEST(UnicodeDecomposition, EveryMarkHasOneAccentName) {
  for (const AccentMark& m : AccentMarks()) {
    // Addresses are compared, so the lookup has to return the table's own entry. If two entries
    // shared a mark, one lookup could not return both, and the test would fail for one of them.
    EXPECT_EQ(FindAccentMark(m.mark), &m);
    for (const AccentMark& other : AccentMarks()) {
      if (&other != &m) {
        EXPECT_STRNE(other.glyph, m.glyph);
      }
    }
  }
}

// A VF file: the preamble, fonts 0 (base) and 7 (other), the packets.
std::vector<uint8_t> VfFile(const std::vector<std::vector<uint8_t>>& packets) {
  std::vector<uint8_t> b = {247, 202, 0, 0, 0, 0, 0, 0, 0x10, 0, 0};
  auto def = [&](uint8_t k, const std::string& name) {
    // The definition has a zero checksum, scale and design size of 1.0 as fixed-point words, and
    // an empty area, followed by the length of the name.
    b.insert(b.end(), {243, k, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0x10, 0, 0, 0,
                       static_cast<uint8_t>(name.size())});
    b.insert(b.end(), name.begin(), name.end());
  };
  def(0, "base");
  def(7, "other");
  uint8_t code = 0;
  for (const std::vector<uint8_t>& p : packets) {
    // Short packet header: length, character code and a zero TFM width. The code counts up with
    // the packets, so a packet's position in the argument is its character code.
    b.insert(b.end(), {static_cast<uint8_t>(p.size()), code++, 0, 0, 0});
    b.insert(b.end(), p.begin(), p.end());
  }
  b.push_back(248);
  return b;
}

TEST(VfCharSources, ThePacketsThatSetOneGlyph) {
  // The expected font is an index into vf.fonts, not the number used in the file: font number 7 is
  // the second one defined and gives 1. A packet that sets two glyphs, draws a rule or selects an
  // undefined font has no single source and gives -1. Movements, push and pop, and specials do not
  // count as glyphs.
  const VfCharSources vf = ParseVfCharSources(VfFile({
      {65},                         // code 0: set_char_65 of the first font
      {172, 128, 200},              // code 1: fnt_num_1 is no font here; set1 200
      {235, 7, 141, 143, 5, 66, 142},  // code 2: fnt1 7, push, right1, set 66, pop
      {65, 66},                     // code 3: two glyphs
      {132, 0, 0, 0, 1, 0, 0, 0, 1},  // code 4: a rule
      {239, 2, 'h', 'i', 133, 67},  // code 5: a special, put1 67
  }));
  ASSERT_TRUE(vf.valid);
  EXPECT_EQ(vf.fonts, (std::vector<std::string>{"base", "other"}));
  EXPECT_EQ(vf.chars[0].font, 0);
  EXPECT_EQ(vf.chars[0].character, 65);
  EXPECT_EQ(vf.chars[1].font, -1);
  EXPECT_EQ(vf.chars[2].font, 1);
  EXPECT_EQ(vf.chars[2].character, 66);
  EXPECT_EQ(vf.chars[3].font, -1);
  EXPECT_EQ(vf.chars[4].font, -1);
  EXPECT_EQ(vf.chars[5].font, 0);
  EXPECT_EQ(vf.chars[5].character, 67);
  std::vector<uint8_t> cut = VfFile({{65}});
  // Removes the postamble byte, the packet's one command and the last byte of its width, so the
  // file ends inside a packet. The second bad input has 89 where the preamble must have 202.
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(ParseVfCharSources(cut).valid);
  EXPECT_FALSE(ParseVfCharSources(std::vector<uint8_t>{247, 89}).valid);
}

}  // namespace
}  // namespace glymix
