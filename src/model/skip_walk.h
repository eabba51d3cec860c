#pragma once
// Following one LIGTABLE program through a list by the skip rule.
//
// A program is read from the record behind its LABEL on: labels are passed
// over, instructions (KRN and the LIG family) are executed, STOP ends the
// program, and SKIP D n passes over the next n instructions, whatever their
// state, together with every other record met on the way. The instruction
// that comes after those n is examined like any other. Reaching the end of
// the list means the program has no STOP.
//
// With stretching, an Added instruction inside a skip range takes none of
// its places: copies that the engine inserted into a skipped stretch stay
// skipped. This holds up to the first instruction that is not Added, so an
// Added instruction directly behind a range's last place (or behind a SKIP
// D 0) is still inside the range.
//
// Every pass that walks programs uses this one walker, so that all of them
// agree on where a program goes.

#include <cstdint>

#include "model/lig_list.h"

namespace glymix {

// What the walk met at one record.
enum class WalkStep : uint8_t {
  Label,    // a label outside a skip range; passed over
  Execute,  // an instruction outside a skip range: the program executes it
  Passed,   // a record inside a skip range (of any kind); passed over
  Skip,     // a SKIP outside a skip range; its range starts behind it
  Stop,     // the STOP that ends the program
  End,      // the end of the list: the program is unfinished
};

class SkipWalk {
 public:
  // A walk over the records behind `start` (a LABEL, or a SKIP together
  // with StartRange). With `stretch`, Added instructions inside a skip range
  // do not use up its places.
  SkipWalk(LigRecord* start, bool stretch) : prev_(start), stretch_(stretch) {}

  // The walk goes on as if a SKIP D n had just been met.
  void StartRange(unsigned n) {
    inRange_ = true;
    remaining_ = n;
  }

  // Moves to the next record and says what it is. The next record is taken
  // from the current record's `next` at the time of the call, so records
  // linked in directly behind the current one are walked as well. After
  // Stop or End the walk stays where it is and repeats that step.
  WalkStep Next() {
    if (finished_) return last_;
    LigRecord* r = current_ ? current_->next : prev_->next;
    if (current_) prev_ = current_;
    current_ = r;
    endsRange_ = false;
    if (!r) return Finish(WalkStep::End);
    if (inRange_) {
      if (!IsInstruction(r->kind)) return last_ = WalkStep::Passed;
      if (stretch_ && r->state == LigState::Added) return last_ = WalkStep::Passed;
      if (remaining_ > 0) {
        --remaining_;
        return last_ = WalkStep::Passed;
      }
      inRange_ = false;
      endsRange_ = true;
      return last_ = WalkStep::Execute;
    }
    switch (r->kind) {
      case TLig::Label:
      case TLig::LabelBoundary:
        return last_ = WalkStep::Label;
      case TLig::Stop:
        return Finish(WalkStep::Stop);
      case TLig::Skip:
        StartRange(r->char1);
        return last_ = WalkStep::Skip;
      default:
        return last_ = WalkStep::Execute;
    }
  }

  // The record of the last step; none after End.
  LigRecord* Record() const { return current_; }
  // The record in front of Record() in the list (the start record for the
  // first step; the last record of the list after End).
  LigRecord* Prev() const { return prev_; }
  // For an Execute step: this instruction closed a skip range.
  bool EndsRange() const { return endsRange_; }
  // The walk is inside a skip range.
  bool InRange() const { return inRange_; }

 private:
  WalkStep Finish(WalkStep step) {
    finished_ = true;
    inRange_ = false;
    return last_ = step;
  }

  LigRecord* prev_;
  LigRecord* current_ = nullptr;
  bool stretch_;
  bool inRange_ = false;
  unsigned remaining_ = 0;
  bool endsRange_ = false;
  bool finished_ = false;
  WalkStep last_ = WalkStep::End;
};

// Follows the program behind `start` to its end, calling onStep(step, walk)
// for every record met, the final STOP included (not for End). Returns
// WalkStep::Stop, or WalkStep::End for an unfinished program.
template <class OnStep>
WalkStep FollowProgram(LigRecord* start, bool stretch, OnStep&& onStep) {
  SkipWalk walk(start, stretch);
  for (;;) {
    const WalkStep step = walk.Next();
    if (step == WalkStep::End) return step;
    onStep(step, walk);
    if (step == WalkStep::Stop) return step;
  }
}

}  // namespace glymix
