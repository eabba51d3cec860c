#pragma once
// The lig/kern program of a TFM file as tftopl sees it: which steps a
// character (or the boundary) can reach, where the labels go, the steps
// tftopl writes into a property list's LIGTABLE, and the search for
// ligatures that never end.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "fontformat/tfm_font.h"

namespace glymix::tfm {

enum class StepUse : uint8_t {
  Unreachable,  // no program gets there; tftopl writes it inside a COMMENT
  PassThrough,  // a pointer step (boundary, long-distance start); not written
  Accessible,   // part of some program
};

struct ProgramLabel {
  int code = 0;  // 0..255, or kBoundaryCode for the boundary program
  int step = 0;
};
constexpr int kBoundaryCode = 256;

struct LigProgramMap {
  std::vector<StepUse> use;  // per step
  // In the order tftopl writes them: by step; at one step the boundary
  // label first, then the characters in ascending order.
  std::vector<ProgramLabel> labels;
  std::optional<int> boundaryStart;  // the step the boundary program starts at
};

// The map of font's program. Throws TfmError for a program start outside
// the program and for a step that skips beyond its end.
LigProgramMap MapLigProgram(const Font& font);

// One LIGTABLE record as tftopl writes it outside COMMENTs.
struct ListedStep {
  enum Kind : uint8_t { Label, BoundaryLabel, Kern, Lig, Skip, Stop };
  Kind kind = Label;
  uint8_t code = 0;      // Label: the character; Kern, Lig: the right character; Skip: the count
  uint8_t inserted = 0;  // Lig: the character inserted
  uint8_t op = 0;        // Lig: the op byte (0 LIG, 1 LIG/, 2 /LIG, 3 /LIG/, 5 LIG/>, 6 /LIG>,
                         // 7 /LIG/>, 11 /LIG/>>)
  FixWord kern = 0;      // Kern: the kern (0 for an index beyond the table)
  uint16_t kernIndex = 0;  // Kern: the step's index into the font's kern table
};

// The records of the LIGTABLE that tftopl writes for a font that the
// reader accepted: the labels and reachable steps in program order, a
// step that stops followed by STOP, one that skips by SKIP with the number
// of reachable steps it passes over.
std::vector<ListedStep> ListLigProgram(const Font& font, const LigProgramMap& map);

// A character pair (left 0..255 or kBoundaryCode, right) whose ligatures
// would be rewritten forever, if there is one: the pair tftopl names, by
// the same search vptovf makes (fontformat/lig_loop_check.h).
std::optional<std::pair<int, int>> FindLigatureLoop(const Font& font, const LigProgramMap& map);

}  // namespace glymix::tfm
