// Codes given by glyph name: the virtual font's looked up in OUTPUT's
// ENCODING as the table is read, a component font's kept until that font's
// names are known and then looked up (or left out with an error), and the
// ranges of CHARACTERS.

#include <optional>

#include "encoding/unicode_decomposition.h"
#include "maptable/font_glyph_names.h"
#include "maptable/glyph_name_codes.h"
#include "unit/maptable_fixture.h"
#include "platform/tex_file_search.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// The test needs ec.enc of the TeX tree (texlive-base).
class GlyphNameTest : public MapTableTest {
 protected:
  void SetUp() override {
    // The test body doesn't start when SetUp skips, so a machine without the TeX tree shows
    // skipped tests and not failures. The skip covers the whole fixture, including tests that only
    // use names handed over by GiveNames.
    ecPath = FindTexFile("ec.enc", TexFileFormat::Encoding);
    if (ecPath.empty()) GTEST_SKIP() << "kpathsea finds no ec.enc";
  }
  // Conversion details of the console, the lines after "Conversion to".
  Lines Details() const {
    // A conversion error takes two console lines: the "*** Error: Conversion to byte" line and
    // then the detail. The loop stops one short of the end, so an error line with nothing after it
    // gives no detail. substr(11) drops the indent of the detail line and would throw on a line
    // shorter than 11 characters.
    Lines out;
    const Lines m = Messages();
    for (std::size_t k = 0; k + 1 < m.size(); ++k)
      if (m[k].rfind("*** Error: Conversion to byte", 0) == 0) out.push_back(m[k + 1].substr(11));
    return out;
  }
  // Font f gets the names `names` (code, name) as if its data gave them.
  void GiveNames(int f, const std::vector<std::pair<int, std::string>>& names) {
    // Builds a fresh name set and replaces whatever the slot held, so a second call for the same
    // font does not add to the first. The file name matters too: it is the "test.enc" that the
    // lookup errors quote.
    GlyphNames n;
    n.file = "test.enc";
    for (const auto& [code, name] : names) n.names[static_cast<std::size_t>(code)] = name;
    ctx.model.slots[static_cast<std::size_t>(f)].glyphNames = n;
  }
  // With a font number, the names waiting for that font are looked up. With std::nullopt it is the
  // pass after the last font, which reports the names whose font did not come.
  void Resolve(std::optional<uint8_t> f) { ResolveGlyphNames(ctx.report, ctx.model, f); }
  bool HasLineStarting(const std::string& start) const {
    // rfind with position 0 can match only at the front of the line, which makes it a starts-with
    // test.
    for (const std::string& l : Messages())
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }

  // Full path as kpathsea returns it. The expected messages quote this path, so it can't be
  // written as a constant.
  std::string ecPath;
};

// "N name" at the front of a text waits (CHARACTER's codes and ACCENT's
// take it this way); anything else leaves text and use as they were.
TEST_F(MapTableTest, TakeWaitingNameTakesOnlyANameWord) {
  struct Case {
    const char* text;
    bool taken;
    const char* name;
    const char* rest;
  };
  // Blanks before the N are passed over and a small n counts too. After a taken name the rest
  // begins at the next word, as in "D 2 R 0.5". A refused text keeps even its trailing blanks ("N
  // "), and "NN" is not taken for an N.
  const Case cases[] = {
      {"N eacute", true, "eacute", ""},
      {"n eacute", true, "eacute", ""},
      {"  N Aring D 2 R 0.5", true, "Aring", "D 2 R 0.5"},
      {"N", false, "", "N"},
      {"N   ", false, "", "N   "},
      {"NN eacute", false, "", "NN eacute"},
      {"D 65", false, "", "D 65"},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case needs its own copy, since a taken name is cut out of the text.
    std::string text = c.text;
    GlyphNameUse use;
    // The marker shows that a refusal leaves the name alone: an implementation that cleared it
    // first would give "" here instead of "before".
    use.name = "before";
    EXPECT_EQ(TakeWaitingName(ctx.script, text, use), c.taken);
    EXPECT_EQ(text, c.rest);
    EXPECT_EQ(use.pending, c.taken);
    EXPECT_EQ(use.name, c.taken ? c.name : "before");
    EXPECT_EQ(use.offset, 0);
  }
}

TEST_F(GlyphNameTest, CodesOfTheVirtualFontAreItsEncodingsNames) {
  // OUTPUT stands first because names of the virtual font are turned into codes while the table is
  // read. A CHARACTER N ahead of it would find no encoding.
  ReadTable("(OUTPUT t (ENCODING ec.enc))\n"
            "(BOUNDARYCHAR N germandbls)\n"
            "(CHARACTER N eacute (SELECTFONT D 1) (SETCHAR N ffi) (NEXTLARGER N Eacute))\n"
            "(NOAUTOADDCHAR (RANGE N Aogonek N Cacute))\n"
            "(LIGTABLE (LABEL N A) (KRN N V R 0.5) (LIG N f N fi) (STOP))\n");
  // The path of the encoding is the sole message, which also shows that none of the names below
  // failed.
  EXPECT_EQ(Messages(), (Lines{"Glyph names of the virtual font: " + ecPath}));
  EXPECT_EQ(Settings().outputEncoding, "ec.enc");
  EXPECT_EQ(Settings().boundaryChar, 0377);
  const VirtualChar& e = Char(0351);
  EXPECT_EQ(e.glyph, GlyphSource::Mapped);
  // value_or(0) turns a missing NEXTLARGER into a plain mismatch with 0311, the code of Eacute,
  // without reading an empty optional.
  EXPECT_EQ(e.given.nextLarger.value_or(0), 0311);
  // The range N Aogonek to N Cacute becomes the codes 0201 to 0202, so exactly these two
  // characters are discarded.
  EXPECT_EQ(Char(0201).glyph, GlyphSource::Discarded);
  EXPECT_EQ(Char(0202).glyph, GlyphSource::Discarded);
  const std::vector<const LigRecord*> r = Records(Settings().ownLigTable);
  // ASSERT and not EXPECT, because the lines below index the four records: LABEL, KRN, LIG and
  // STOP.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0]->char1, 'A');
  EXPECT_EQ(r[1]->char1, 'V');
  EXPECT_EQ(r[2]->char1, 'f');
  // In a LIG record char1 is the next character and char2 the ligature that comes out, here fi at
  // 034 in ec.enc.
  EXPECT_EQ(r[2]->char2, 034);
  // SETCHAR names a glyph of font 1: it waits for that font's names.
  EXPECT_TRUE(ctx.model.mapCharNames[0351].pending);
  EXPECT_EQ(ctx.model.mapCharNames[0351].name, "ffi");
}

TEST_F(GlyphNameTest, ANameThatCannotBeLookedUpIsAConversionError) {
  struct Case {
    // These are std::string and not const char* because one expected detail is put together with
    // ecPath at run time.
    std::string table;
    std::string detail;
  };
  // A name of a component font can wait only when it is the whole value. In "A+ N zero D 1" a sum
  // needs the number at once, and a RANGE needs both ends at once, so both are refused while the
  // table is read.
  const Case cases[] = {
      {"(CHARACTER N eacute (SETCHAR C a))",
       "Glyph name (eacute) without an encoding of the virtual font"},
      {"(OUTPUT t (ENCODING ec.enc))(CHARACTER N nosuch (SETCHAR C a))",
       "Glyph name (nosuch) is not in the encoding " + ecPath},
      {"(CHARACTER C a (SETCHAR A+ N zero D 1))",
       "Glyph name (zero) of a component font is not a whole value"},
      {"(DISCARDCHAR (SELECTFONT D 1) (RANGE N a N b))",
       "Glyph name (a) of a component font is not a whole value"},
      {"(CHARACTER N (SETCHAR C a))", "No glyph name ()"},
  };
  for (const Case& c : cases) {
    // Without the reset, the ec.enc read by the second case would stay in the model for the cases
    // after it. The console is emptied as well, so that d[0] is the first detail of this case.
    ctx.model.Reset();
    t.console.str("");
    ReadTable(c.table);
    const Lines d = Details();
    ASSERT_FALSE(d.empty()) << c.table;
    EXPECT_EQ(d[0], c.detail) << c.table;
  }
}

TEST_F(GlyphNameTest, AMissingEncodingFileIsAnError) {
  ReadTable("(OUTPUT t (ENCODING nosuch.enc))\n");
  EXPECT_TRUE(Logged("*** Error : Encoding file nosuch.enc is not found"));
  // The table is read on without names, so a later N name of the virtual font has nothing to be
  // looked up in.
  EXPECT_FALSE(ctx.model.settings.outputNames);
  EXPECT_TRUE(ctx.state.errorFlag);
}

TEST_F(GlyphNameTest, ComponentNamesAreLookedUpInTheirFontsNames) {
  // Character a waits on two fonts at once, font 1 for its glyph and font 2 for its TFM data. Its
  // SETCHAR even stands before SELECTFONT, so the font of the name is known only after more of the
  // list is read.
  ReadTable("(MAPFONT D 1 (FONTNAME x))\n(MAPFONT D 2 (FONTNAME y))\n"
            "(CHARACTER C a (SETCHAR N alpha) (SELECTFONT D 1) (TFMFONT D 2) (TFMCHAR N beta))\n"
            "(CHARACTER C b (DVI (SELECTFONT D 1) (SETCHAR N alpha) (SELECTFONT D 2)"
            " (SETCHAR N beta)))\n"
            "(DISCARDCHAR (SELECTFONT D 2) (SETCHAR N gamma) (SETCHAR N gamma))\n");
  // The repeated gamma is noticed while both entries are still names, before font 2 has given any
  // code.
  EXPECT_TRUE(Logged("*** Warning : DISCARD char N gamma in font D 2 was specified already"));
  // Both fonts have their names before the first Resolve. What stays pending after Resolve(1)
  // therefore waits because of its font number, not for lack of names.
  GiveNames(1, {{10, "alpha"}});
  GiveNames(2, {{20, "beta"}, {30, "gamma"}});
  Resolve(1);
  EXPECT_EQ(Char('a').map.character, 10);
  EXPECT_FALSE(ctx.model.mapCharNames['a'].pending);
  EXPECT_TRUE(ctx.model.tfmCharNames['a'].pending);  // font 2 comes later
  // The list keeps font changes and characters in the order of the table: SELECTFONT 1, SETCHAR,
  // SELECTFONT 2, SETCHAR. The characters are therefore items 1 and 3.
  ASSERT_EQ(Char('b').dviList.size(), 4u);
  EXPECT_EQ(Char('b').dviList[1].character, 10);
  EXPECT_TRUE(Char('b').dviList[3].glyph.pending);
  Resolve(2);
  EXPECT_EQ(Char('a').tfm.character, 20);
  EXPECT_EQ(Char('b').dviList[3].character, 20);
  // Two SETCHAR N gamma were written, but the duplicate was dropped with its warning, so one entry
  // is left to receive code 30.
  ASSERT_EQ(Settings().discardList.size(), 1u);
  EXPECT_EQ(Settings().discardList.front().character, 30);
  EXPECT_FALSE(ctx.state.errorFlag);
}

TEST_F(GlyphNameTest, ANameTheFontLacksLeavesItsOperatorOut) {
  // Each way of using a component name appears once with a name that font 1 lacks. Character a has
  // no SELECTFONT and gets font 1 from SETMAPFONT; character d points to font 3, which has no
  // MAPFONT.
  ReadTable("(MAPFONT D 1 (FONTNAME x))\n(SETMAPFONT D 1)\n"
            "(CHARACTER C a (SETCHAR N nosuch))\n"
            "(CHARACTER C b (SELECTFONT D 1) (TFMFONT D 1) (TFMCHAR N nosuch))\n"
            "(CHARACTER C c (DVI (SELECTFONT D 1) (SETCHAR N nosuch) (SETCHAR C x)))\n"
            "(DISCARDCHAR (SELECTFONT D 1) (SETCHAR N nosuch))\n"
            "(CHARACTER C d (SELECTFONT D 3) (SETCHAR N alpha))\n");
  // Emptied so that m[0] below is the first line written by Resolve and not one from reading the
  // table.
  t.console.str("");
  GiveNames(1, {{10, "alpha"}});
  Resolve(1);
  // With its SETCHAR gone, the character is back to what an unmapped one looks like: glyph
  // Unknown, and its own code as the character.
  EXPECT_EQ(Char('a').glyph, GlyphSource::Unknown);
  EXPECT_FALSE(Char('a').map.characterGiven);
  EXPECT_EQ(Char('a').map.character, 'a');
  EXPECT_FALSE(Char('b').tfm.characterGiven);
  EXPECT_EQ(Char('b').tfm.character, 'b');
  // Three items were read. The SETCHAR with the missing name is taken out, not left as a gap, so
  // SETCHAR C x moves from index 2 to index 1.
  ASSERT_EQ(Char('c').dviList.size(), 2u);
  EXPECT_EQ(Char('c').dviList[1].character, 'x');
  EXPECT_TRUE(Settings().discardList.empty());
  const Lines m = Messages();
  ASSERT_GE(m.size(), 5u);
  EXPECT_EQ(m[0], "*** Error : Glyph name nosuch is not in the encoding test.enc of font D 1");
  EXPECT_EQ(m[1], "            SETCHAR is left out");
  EXPECT_TRUE(Logged("            TFMCHAR is left out"));
  EXPECT_TRUE(Logged("            DVI/SETCHAR is left out"));
  EXPECT_TRUE(Logged("            DISCARDCHAR is left out"));
  // After the last font: a name of a font that was never loaded.
  Resolve(std::nullopt);
  EXPECT_TRUE(Logged("*** Error : Glyph name alpha of font D 3: the font is not defined"));
  // The final pass must also drop the name, or character d would still claim a glyph that has no
  // code.
  EXPECT_FALSE(Char('d').map.characterGiven);
}

TEST_F(GlyphNameTest, AFontWithoutNamesSaysHowToGiveThem) {
  ReadTable("(MAPFONT D 1 (FONTNAME x))\n(CHARACTER C a (SELECTFONT D 1) (SETCHAR N alpha))\n");
  t.console.str("");
  // Font 1 is defined by its MAPFONT but GiveNames was not called. That gives a message of its
  // own, apart from a name missing in an encoding and from a font that is not defined.
  Resolve(1);
  const Lines m = Messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0], "*** Error : Glyph name alpha of font D 1: the font has no glyph names");
  EXPECT_EQ(m[1], "            Give them with (MAPFONT D 1 (ENCODING file.enc))");
}

TEST_F(GlyphNameTest, CharactersMapsARangeToConsecutiveCharacters) {
  ReadTable("(CHARACTERS D 48 D 57 (SELECTFONT D 1) (SETCHAR O 60) (CHARWD R 0.5))\n"
            "(CHARACTERS C a C c (SELECTFONT D 2) (SETCHAR N alpha) (TFMFONT D 2)"
            " (TFMCHAR N alpha))\n");
  // O 60 is 48, so the first character maps to 48 and each later one to one code more: 48 to 48,
  // 49 to 49, up to 57. CHARWD is given to each character of the range as well.
  for (int c = 48; c <= 57; ++c) {
    EXPECT_EQ(Char(c).glyph, GlyphSource::Mapped) << c;
    EXPECT_EQ(Char(c).map.font, 1);
    EXPECT_EQ(Char(c).map.character, c);
    EXPECT_TRUE(Char(c).given.charWd);
  }
  // The end of the range belongs to it, and 58 is the first code left alone.
  EXPECT_EQ(Char(58).glyph, GlyphSource::Unknown);
  // The name alone is looked up, and the place in the range is added to its code. For c, the third
  // character, that is 0141 + 2 = 0143, both for SETCHAR and for TFMCHAR.
  GiveNames(2, {{0141, "alpha"}});
  Resolve(2);
  EXPECT_EQ(Char('a').map.character, 0141);
  EXPECT_EQ(Char('c').map.character, 0143);
  EXPECT_EQ(Char('c').tfm.character, 0143);
  EXPECT_EQ(Messages(), Lines{});
}

TEST_F(GlyphNameTest, CharactersRangeErrors) {
  ReadTable("(CHARACTERS D 5 D 4 (SETCHAR C a))\n"
            "(CHARACTERS D 250 D 252 (SELECTFONT D 1) (SETCHAR D 254))\n"
            "(CHARACTERS D 1 D 2 (SETCHAR (X)))\n");
  EXPECT_TRUE(Logged("*** Error : CHARACTERS O 005 O 004 is an empty range"));
  // 250 maps to 254 and 251 to 255, but 252 would need 254 + 2 = 256. The message gives the codes
  // in octal: O 374 is 252 and O 376 is 254.
  EXPECT_TRUE(Logged("*** Error : CHARACTERS O 374: SETCHAR O 376 + 2 is beyond code 255"));
  EXPECT_TRUE(HasLineStarting("*** Error : CHARACTERS cannot have list parameters"));
  // The range is not undone as a whole: codes before the overflow keep their mapping, and the one
  // that overflows gets none.
  EXPECT_EQ(Char(251).map.character, 255);
  EXPECT_FALSE(Char(252).map.characterGiven);
  EXPECT_EQ(Char(5).glyph, GlyphSource::Unknown);
}

// The TeX tree's glyph lists take the accented letters of ec.enc apart.
TEST_F(GlyphNameTest, TheTreesGlyphListsDecomposeTheLettersOfEc) {
  const GlyphList list = ReadGlyphLists(ctx.script);
  // A missing or partly read list would make each case below fail in a confusing way, so the test
  // stops here if the size is not plausible.
  ASSERT_GT(list.size(), 4000u);
  EXPECT_FALSE(ctx.state.errorFlag);
  struct Case {
    const char* name;
    std::string parts;  // base, then the accents, "-" before one below
  };
  const Case cases[] = {
      {"Aogonek", "A -ogonek"},   {"Idotaccent", "I dotaccent"},  {"Ydieresis", "Y dieresis"},
      {"scedilla", "s -cedilla"}, {"uni1EC7", "e -dotbelow circumflex"},
      {"Uhungarumlaut", "U hungarumlaut"}, {"dcroat", ""}, {"Eng", ""}, {"germandbls", ""},
  };
  for (const Case& c : cases) {
    // No decomposition leaves parts empty, which is what the "" cases expect: the stroke of
    // dcroat, for one, is not taken off as an accent.
    const std::optional<GlyphDecomposition> d = DecomposeGlyph(c.name, list);
    std::string parts;
    if (d) {
      parts = d->base;
      // Joins the result into one comparable string. For uni1EC7 the base e, dotbelow with its
      // below flag and circumflex give "e -dotbelow circumflex", so the order of the accents is
      // checked too.
      for (const AccentGlyph& a : d->accents)
        parts += std::string(" ") + (a.below ? "-" : "") + a.glyph;
    }
    EXPECT_EQ(parts, c.parts) << c.name;
  }
}

}  // namespace
}  // namespace glymix::testing
