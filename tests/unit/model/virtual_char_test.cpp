// What a code of the virtual font is: in the font or not, with a
// component font's character behind it or not.

#include "model/virtual_char.h"

#include <gtest/gtest.h>

namespace glymix {
namespace {

TEST(VirtualChar, InTheFontAndMappedFromARealFont) {
  struct Case {
    GlyphSource glyph;
    bool characterGiven, fontGiven;
    bool inFont, mapped;
  };
  const Case cases[] = {
      {GlyphSource::Unknown, false, false, false, false},
      {GlyphSource::Discarded, true, true, false, false},  // a SETCHAR before DISCARD
      {GlyphSource::Mapped, false, false, true, true},     // both parts by default
      {GlyphSource::DviProgram, false, false, true, false},
      {GlyphSource::DviProgram, true, false, true, true},  // takes that character's metrics
      {GlyphSource::DviProgram, false, true, true, true},
  };
  for (const Case& c : cases) {
    VirtualChar e;
    e.glyph = c.glyph;
    e.map.characterGiven = c.characterGiven;
    e.map.fontGiven = c.fontGiven;
    SCOPED_TRACE(static_cast<int>(c.glyph) * 10 + c.characterGiven * 2 + c.fontGiven);
    EXPECT_EQ(InVirtualFont(e), c.inFont);
    EXPECT_EQ(MappedFromRealFont(e), c.mapped);
  }
}

TEST(VirtualChar, TheShapesAreThoseOfTheCodesInTheFont) {
  VirtualCharTable chars{};
  chars['a'].glyph = GlyphSource::Mapped;
  chars['b'].glyph = GlyphSource::DviProgram;
  chars['c'].glyph = GlyphSource::Discarded;
  const CharShapeRefs refs = VirtualShapes(chars);
  for (int c = 0; c < 256; ++c) {
    const bool in = c == 'a' || c == 'b';
    EXPECT_EQ(refs[c], in ? &chars[c] : nullptr) << c;
  }
}

}  // namespace
}  // namespace glymix
