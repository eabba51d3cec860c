#pragma once
// The lig/kern program of a TFM file as tftopl sees it: which steps a
// character (or the boundary) can reach, where the labels go, the steps
// tftopl writes into a property list's LIGTABLE, and the search for
// ligatures that never end.

#include <algorithm>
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

// What a step that tftopl writes (or writes as a comment) names that the
// font lacks, in the order the reader looks for it.
enum class StepFault : uint8_t {
  None,
  PointsBeyondEnd,   // a pointer step (skip above 128) to no step of the program
  KernsWithMissing,  // a kern with a character the font does not have
  KernBeyondTable,   // a kern index beyond the kern table
  LigWithMissing,    // a ligature with a character the font does not have
  MakesMissing,      // a ligature that makes a character the font does not have
  UnknownLigOp,      // an op byte below 128 that is no ligature kind
};

struct LigProgramMap {
  std::vector<StepUse> use;  // per step
  // In the order tftopl writes them: by step; at one step the boundary
  // label first, then the characters in ascending order.
  std::vector<ProgramLabel> labels;
  std::optional<int> boundaryStart;  // the step the boundary program starts at
  // Found on the pass that settles `use`, for the reader's checks: the
  // first step that is no pass-through and has a fault (-1: none), and
  // whether a step some program walks is a ligature that makes a pair be
  // looked at again (LigLoopCheck::Reexamines); without one no program
  // can loop.
  int faultyStep = -1;
  StepFault fault = StepFault::None;
  bool reexamines = false;
};

// The map of font's program. Throws TfmError for a program start outside
// the program and for a step that skips beyond its end. The font's
// boundaryChar is the right boundary the steps may name.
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
// of reachable steps it passes over. take(const ListedStep&) gets each as
// it is made: the reader builds records of its own and needs no list.
template <class Take>
void ListLigProgram(const Font& font, const LigProgramMap& map, Take&& take);

// A character pair (left 0..255 or kBoundaryCode, right) whose ligatures
// would be rewritten forever, if there is one: the pair tftopl names, by
// the same search vptovf makes (fontformat/lig_loop_check.h).
std::optional<std::pair<int, int>> FindLigatureLoop(const Font& font, const LigProgramMap& map);

template <class Take>
void ListLigProgram(const Font& font, const LigProgramMap& map, Take&& take) {
  const LigKernStep* lig = font.ligKern.data();
  const StepUse* use = map.use.data();
  const std::size_t nl = std::min(font.ligKern.size(), map.use.size());
  const std::size_t nk = font.kerns.size();
  auto label = map.labels.begin();
  const auto labelsEnd = map.labels.end();
  // The step of the next label to go out (none: no step has it).
  std::size_t labelStep = label != labelsEnd ? static_cast<std::size_t>(label->step) : nl;
  for (std::size_t i = 0; i < nl; ++i) {
    const StepUse u = use[i];
    if (u == StepUse::PassThrough) continue;
    // tftopl's labels go out only at the step they name; one at a step that
    // is never written holds back those after it, as in tftopl.
    const bool commented = u == StepUse::Unreachable;
    for (; labelStep == i; ++label) {
      if (!commented) {
        ListedStep l;
        l.kind = label->code == kBoundaryCode ? ListedStep::BoundaryLabel : ListedStep::Label;
        l.code = static_cast<uint8_t>(label->code & 0xFF);
        take(l);
      }
      labelStep = label + 1 != labelsEnd ? static_cast<std::size_t>(label[1].step) : nl;
    }
    if (commented) continue;

    const LigKernStep& s = lig[i];
    if (s.skip <= kStopFlag) {
      ListedStep step;
      step.code = s.next;
      if (s.IsKern()) {
        step.kind = ListedStep::Kern;
        const auto k = static_cast<std::size_t>(s.KernIndex());
        step.kern = k < nk ? font.kerns[k] : 0;
        step.kernIndex = static_cast<uint16_t>(k);
      } else {
        step.kind = ListedStep::Lig;
        step.op = s.op;
        step.inserted = s.remainder;
      }
      take(step);
    }
    if (s.skip > 0) {
      ListedStep end;
      if (s.skip >= kStopFlag) {
        end.kind = ListedStep::Stop;
      } else {
        end.kind = ListedStep::Skip;
        int count = 0;
        for (std::size_t j = i + 1; j <= i + s.skip && j < nl; ++j)
          if (use[j] == StepUse::Accessible) ++count;
        end.code = static_cast<uint8_t>(count);
      }
      take(end);
    }
  }
}

}  // namespace glymix::tfm
