#include "engine/lig_loop_break.h"

#include <string>

#include "engine/lig_program.h"
#include "model/lig_record_text.h"
#include "model/skip_walk.h"

namespace glymix {
namespace {

// The record that starts the program of x as the VPL has it: the boundary
// program is its own list; a character's label is in the joined list or,
// for a character with none there, in the MAP TABLE's own.
LigRecord* ProgramStart(FontModel& model, int x, LigList*& list) {
  if (x == 256) {
    list = &model.joinedBoundaryList;
    return nullptr;  // the list itself is the program
  }
  for (LigList* l : {&model.joinedLigList, &model.settings.ownLigTable}) {
    for (LigRecord* r = l->head; r; r = r->next) {
      if (r->kind == TLig::Label && r->char1 == x) {
        list = l;
        return r;
      }
    }
  }
  list = nullptr;
  return nullptr;
}

// The first instruction for right character y of the program behind
// `start` (the list's head for a program without a label).
LigRecord* StepFor(LigList& list, LigRecord* start, int y) {
  LigRecord* found = nullptr;
  auto visit = [&](WalkStep step, const SkipWalk& walk) {
    if (!found && step == WalkStep::Execute && walk.Record()->char1 == y) found = walk.Record();
  };
  if (start) {
    FollowProgram(start, false, visit);
    return found;
  }
  // No label in front of it: walk from a label of our own before the head.
  LigRecord head;
  head.kind = TLig::LabelBoundary;
  head.next = list.head;
  FollowProgram(&head, false, visit);
  return found;
}

}  // namespace

bool BreakLigatureLoop(Reporter& report, FontModel& model, int x, int y) {
  LigList* list = nullptr;
  LigRecord* start = ProgramStart(model, x, list);
  if (!list) return false;
  LigRecord* step = StepFor(*list, start, y);
  if (!step || !IsLigFamily(step->kind)) return false;
  const RunSettings& s = model.settings;
  const std::string left = x == 256 ? std::string("BOUNDARYCHAR") : s.CharCode(static_cast<uint8_t>(x));
  const std::string text =
      LigRecordText(*step, [&](uint8_t c) { return s.CharCode(c); });
  report.Report(Message::Error("Infinite ligature loop starting with " + left + " and " +
                               s.CharCode(static_cast<uint8_t>(y)) + ";")
                    .Then("vptovf would clear every ligature: the step " + text + " of " + left +
                          " is dropped."));
  // The step leaves its list; the SKIPs that pass over it are counted
  // again. (The boundary program has no labels to settle.)
  for (LigRecord* r = list->head; r; r = r->next) r->state = LigState::Active;
  step->state = LigState::Deleted;
  if (x != 256) TraceLabels(report, model.settings, model.ligPool, *list);
  RecountSkips(report, model.ligPool, *list);
  PurgeLigList(model.settings, model.ligPool, *list, false);
  return true;
}

}  // namespace glymix
