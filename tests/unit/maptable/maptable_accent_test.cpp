// ACCENT, BELOWACCENT and NOKERNLIKE in a CHARACTER: the forms the reader
// takes, its errors, and the saved table that reads back to the same
// accents.

#include "unit/maptable_fixture.h"

namespace glymix::testing {
namespace {

using Lines = std::vector<std::string>;

// Accent sub-operators are fed to the reader and the composite part of the character record is
// checked, together with the logged messages. The rows of this struct serve twice: their text
// builds one CHARACTER and their other fields are the expected values, with -1 standing for a part
// the text leaves out. The last test saves the model, reads the result into a second context and
// compares the two records, so it needs no expected values of its own.
struct AccentForm {
  const char* text;  // the sub-operator in (CHARACTER O 351 (SETCHAR C e) ...)
  int code;
  int font;  // -1: not given
  AccentPlace place;
  double position;  // -1: not given
};

// All forms go into one CHARACTER, so accent i of the record must come from row i; this also
// checks that the reader keeps the order given.
TEST_F(MapTableTest, AccentFormsAreReadAsGiven) {
  const AccentForm forms[] = {
      {"(ACCENT O 23)", 023, -1, AccentPlace::Above, -1},
      {"(ACCENT C a D 3)", 'a', 3, AccentPlace::Above, -1},
      {"(BELOWACCENT O 13)", 013, -1, AccentPlace::Below, -1},
      {"(BELOWACCENT O 14 D 2 R 0.85)", 014, 2, AccentPlace::Below, 0.85},
      {"(BELOWACCENT H 0C R 0.25)", 014, -1, AccentPlace::Below, 0.25},
  };
  std::string table = "(MAPFONT D 0 (FONTNAME x))\n(CHARACTER O 351 (SETCHAR C e) ";
  for (const AccentForm& f : forms) table += f.text;
  ReadTable(table + " (NOKERNLIKE))\n");
  EXPECT_EQ(Messages(), Lines{});
  const VirtualChar& e = Char(0351);
  EXPECT_EQ(e.glyph, GlyphSource::Composite);
  EXPECT_TRUE(IsComposite(e));
  EXPECT_TRUE(e.composite.noKernLike);
  // This has to stop the test on a mismatch, because the loop indexes the accents by the number of
  // forms.
  ASSERT_EQ(e.composite.accents.size(), std::size(forms));
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    const AccentSpec& a = e.composite.accents[i];
    const AccentForm& f = forms[i];
    EXPECT_EQ(a.code, f.code) << f.text;
    // The flag is compared for every form, the value only where one was given; what the font field
    // holds otherwise is left open here.
    EXPECT_EQ(a.fontGiven, f.font >= 0) << f.text;
    if (f.font >= 0) {
      EXPECT_EQ(a.font, f.font) << f.text;
    }
    EXPECT_EQ(a.place, f.place) << f.text;
    EXPECT_EQ(a.positionGiven, f.position >= 0) << f.text;
    if (f.position >= 0) {
      EXPECT_REAL(a.position, f.position);
    }
    // The file is dereferenced on the next line, so an unknown position must end the test first.
    ASSERT_TRUE(a.at.Known()) << f.text;
    EXPECT_EQ(*a.at.file, "T.TBF") << f.text;
    EXPECT_EQ(a.at.line, 2) << f.text;
  }
}

// A refused accent, a refused position and a refused parameter each leave the rest of the
// character in force.
TEST_F(MapTableTest, AccentErrorsNameTheirLineAndKeepTheRest) {
  std::string table = "(CHARACTER C a (DVI (SETCHAR C a)) (ACCENT O 23))\n"
                      "(CHARACTER C b (SETCHAR C b) (ACCENT O 23 R 0.5) (BELOWACCENT))\n"
                      "(CHARACTER C c (SETCHAR C c)";
  // Nine accents go against a limit of eight, so only the ninth is reported and dropped.
  for (int i = 0; i < 9; ++i) table += " (ACCENT O 23)";
  ReadTable(table + ")\n(CHARACTER C d (SETCHAR C d) (NOKERNLIKE x))\n");
  EXPECT_EQ(Messages(),
            (Lines{"*** Warning : SETDVI overwrites Character Status defined previously",
                   "*** Warning : SELECTFONT D 0 is assumed before first SETCHAR from DVI list",
                   "*** Error : ACCENT needs a character mapped from a font (SELECTFONT, SETCHAR) "
                   "and is ignored",
                   "*** Error : ACCENT takes no position : \"R 0.5\" is ignored",
                   "*** Error : BELOWACCENT without parameter is ignored",
                   "*** Error : CHARACTER C c has more than 8 accents: ACCENT is ignored",
                   "*** Error : NOKERNLIKE takes no parameter : \"x\" is ignored"}));
  EXPECT_TRUE(ctx.state.errorFlag);
  EXPECT_FALSE(IsComposite(Char('a')));
  EXPECT_EQ(Char('a').glyph, GlyphSource::DviProgram);
  ASSERT_EQ(Char('b').composite.accents.size(), 1u);  // the accent without its position
  EXPECT_FALSE(Char('b').composite.accents[0].positionGiven);
  EXPECT_EQ(Char('c').composite.accents.size(), 8u);
  // Only the stray x is dropped; the operator itself still takes effect.
  EXPECT_TRUE(Char('d').composite.noKernLike);
}

TEST_F(MapTableTest, SavedTableGivesTheSameAccents) {
  ReadTable(
      "(MAPFONT D 0 (FONTNAME x))\n(MAPFONT D 1 (FONTNAME y))\n"
      "(CHARACTER O 351 (SELECTFONT D 0) (SETCHAR C e) (ACCENT O 23) (ACCENT O 22 D 1))\n"
      "(CHARACTER O 352 (SELECTFONT D 1) (SETCHAR C a) (BELOWACCENT O 14 D 0 R 0.85)"
      " (NOKERNLIKE))\n");
  // A fresh context makes sure that what is compared can only come from the saved text.
  TestContext again;
  ReadBackSavedTable(again);
  EXPECT_FALSE(again.ctx.state.errorFlag);
  for (int code : {0351, 0352}) {
    const Composite& x = ctx.model.chars[static_cast<std::size_t>(code)].composite;
    const Composite& y = again.ctx.model.chars[static_cast<std::size_t>(code)].composite;
    EXPECT_EQ(y.noKernLike, x.noKernLike) << code;
    ASSERT_EQ(y.accents.size(), x.accents.size()) << code;
    for (std::size_t i = 0; i < x.accents.size(); ++i) {
      EXPECT_EQ(y.accents[i].code, x.accents[i].code);
      EXPECT_EQ(y.accents[i].font, x.accents[i].font);
      EXPECT_EQ(y.accents[i].fontGiven, x.accents[i].fontGiven);
      EXPECT_EQ(y.accents[i].place, x.accents[i].place);
      EXPECT_EQ(y.accents[i].positionGiven, x.accents[i].positionGiven);
      // The position is compared even where it was not given, so the default must match as well.
      EXPECT_REAL(y.accents[i].position, x.accents[i].position);
    }
  }
}

}  // namespace
}  // namespace glymix::testing
