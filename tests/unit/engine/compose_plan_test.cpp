// Which codes COMPOSE builds of a letter and accents, and from which font.

#include "engine/compose_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace glymix {
namespace {

GlyphNames Names(const std::map<int, std::string>& codes) {
  GlyphNames n;
  n.file = "test.enc";
  for (const auto& [c, name] : codes) n.names[static_cast<std::size_t>(c)] = name;
  return n;
}

// A planned composite as "code name: font base(+accent)...", "-" before an
// accent below the letter.
std::string Text(const PlannedComposite& p) {
  std::string t = std::to_string(p.code) + " " + p.name + ": D " + std::to_string(p.font) + " " +
                  p.baseName + "=" + std::to_string(p.base);
  for (const PlannedAccent& a : p.accents)
    t += std::string(" +") + (a.below ? "-" : "") + a.glyph + "=" + std::to_string(a.code);
  return t;
}

TEST(ComposePlan, FreeAccentedLettersFromTheFirstFontWithTheirParts) {
  GlyphList list;
  list.AddList("e;0065\nE;0045\ni;0069\nc;0063\neacute;00E9\nEacute;00C9\niacute;00ED\n"
               "ccedilla;00E7\nacute;00B4\nffi;FB03\nAring;00C5\nA;0041\n");
  FontModel model;
  model.Reset();
  model.settings.outputNames = Names({{1, "acute"}, {2, "ffi"}, {3, "Aring"}, {0xE9, "eacute"},
                             {0xC9, "Eacute"}, {0xED, "iacute"}, {0xE7, "ccedilla"},
                             {0x80, "uni1EC7"}, {0x81, "eacute"}, {0x82, ".notdef"}});
  model.chars[0x81].glyph = GlyphSource::Mapped;  // the table defines it
  model.slots[0].defined = true;
  model.slots[0].autoMap = AutoMapMode::ByName;
  model.slots[0].glyphNames = Names({{'e', "e"}, {'i', "i"}, {020, "dotlessi"}, {'c', "c"},
                              {023, "acute"}, {030, "cedilla"}, {6, "dotbelow"},
                              {0136, "circumflex"}, {'A', "A"}});
  model.slots[1].defined = true;
  model.slots[1].glyphNames = Names({{'E', "E"}, {1, "acute"}});
  model.slots[2].defined = true;  // no names: never a source
  std::vector<std::string> got;
  for (const PlannedComposite& p : PlanComposites(model, list)) got.push_back(Text(p));
  // acute is font 0's by name, ffi no accented letter, Aring's ring in no
  // font; the E of Eacute only in font 1.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "128 uni1EC7: D 0 e=101 +-dotbelow=6 +circumflex=94",
                     "201 Eacute: D 1 E=69 +acute=1",
                     "231 ccedilla: D 0 c=99 +-cedilla=24",
                     "233 eacute: D 0 e=101 +acute=19",
                     "237 iacute: D 0 dotlessi=16 +acute=19",
                 }));
}

TEST(ComposePlan, NothingWithoutTheVirtualFontsEncoding) {
  GlyphList list;
  list.AddList("eacute;00E9\ne;0065\n");
  FontModel model;
  model.Reset();
  model.slots[0].defined = true;
  model.slots[0].glyphNames = Names({{'e', "e"}, {1, "acute"}});
  EXPECT_TRUE(PlanComposites(model, list).empty());
}

}  // namespace
}  // namespace glymix
