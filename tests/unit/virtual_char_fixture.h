#pragma once
// A fixture for the checks of the virtual font's characters: characters
// mapped from a component font, LIGTABLE lists in lig_builder.h's
// notation, and the console lines the checks wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/lig_builder.h"
#include "unit/test_context.h"

namespace glymix::testing {

class VirtualCharFixture : public ::testing::Test {
 protected:
  FontModel& M() { return t.ctx.model; }
  VirtualChar& Char(uint8_t c) { return t.ctx.model.chars[c]; }
  // A character mapped with everything given.
  void Map(uint8_t c, uint8_t font = 0, uint8_t source = 0) {
    VirtualChar& e = Char(c);
    e.glyph = GlyphSource::Mapped;
    e.map.font = font;
    e.map.character = source ? source : c;
    e.map.fontGiven = e.map.characterGiven = true;
  }
  void MapAll(const std::string& codes) {
    for (char c : codes) Map(static_cast<uint8_t>(c));
  }
  LigList Build(const std::string& text, LigState state = LigState::Idle) {
    return BuildLigList(t.ctx.model.ligPool, text, state);
  }
  std::vector<std::string> Console() const { return t.ConsoleLines(); }

  TestContext t;
};

}  // namespace glymix::testing
