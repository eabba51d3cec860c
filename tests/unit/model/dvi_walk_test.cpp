// The walk over a DVI list with the font current at each command.

#include <gtest/gtest.h>

#include <vector>

#include "model/dvi_walk.h"

namespace glymix {
namespace {

// The font argument is given just for SelectFont nodes; the other kinds leave it 0, and the walk
// supplies their current font.
DviNode Node(DviKind kind, int16_t font = 0) {
  DviNode n;
  n.kind = kind;
  n.font = font;
  return n;
}

// Holds copies of what the visit saw, so a whole walk can be compared after it has ended.
struct Seen {
  DviKind kind;
  int16_t font;
  bool selected;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Walk(const DviList& list) {
  std::vector<Seen> seen;
  ForEachDviCommand(list, [&](const DviNode& n, const DviFont& font) {
    seen.push_back({n.kind, font.number, font.selected});
  });
  return seen;
}

TEST(DviWalk, CommandsBeforeAnySelectFontWorkInTheFontBeforeSelect) {
  const DviList list = {Node(DviKind::SetChar), Node(DviKind::Push),
                        Node(DviKind::SelectFont, 7), Node(DviKind::SetChar),
                        Node(DviKind::Pop), Node(DviKind::SelectFont, 2), Node(DviKind::SetChar)};
  // A SelectFont is visited with its own font already current, so its entry shows 7 and true, not
  // the font before it.
  const std::vector<Seen> expected = {
      {DviKind::SetChar, kFontBeforeSelect, false}, {DviKind::Push, kFontBeforeSelect, false},
      {DviKind::SelectFont, 7, true},               {DviKind::SetChar, 7, true},
      // A POP does not restore the font: vptovf's MAP keeps the selection.
      {DviKind::Pop, 7, true},                      {DviKind::SelectFont, 2, true},
      {DviKind::SetChar, 2, true}};
  EXPECT_EQ(Walk(list), expected);
  // As this number is 0, it cannot be told from a selected font 0 by number alone; `selected`
  // carries the difference.
  EXPECT_EQ(kFontBeforeSelect, 0);
}

TEST(DviWalk, TheVisitMayChangeTheCommands) {
  DviList list = {Node(DviKind::SelectFont, 3), Node(DviKind::SetChar)};
  // The list is not const here, so the visit gets each node by mutable reference and the width
  // lands in the list itself.
  ForEachDviCommand(list, [](DviNode& n, const DviFont& font) {
    if (n.kind == DviKind::SetChar) n.width = font.number;
  });
  EXPECT_EQ(list[1].width, 3.0L);
  // An empty list gives no visit at all, not even one for the initial font.
  EXPECT_TRUE(Walk({}).empty());
}

}  // namespace
}  // namespace glymix
