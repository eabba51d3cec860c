#include "model/lig_program_check.h"

#include "base/number_format.h"
#include "model/skip_walk.h"

namespace glymix {
namespace {

// True when the program behind `label` reaches a STOP.
bool ReachesStop(LigRecord* label) {
  // A STOP inside a skip range does not count: in LABEL, SKIP D 1, KRN, STOP the range takes the
  // KRN and then passes the STOP, so the walk reaches the end of the list.
  return FollowProgram(label, false, [](WalkStep, const SkipWalk&) {}) == WalkStep::Stop;
}

}  // namespace

std::string LabelName(const RunSettings& settings, const LigRecord& label) {
  if (label.kind == TLig::LabelBoundary) return "BOUNDARYCHAR";
  return settings.CharCode(label.char1);
}

void CheckStartsWithLabel(Reporter& report, const LigList& list) {
  if (!list.empty() && !IsLabel(list.head->kind))
    report.Report(Message::Error("LIGTABLE is not started with LABEL record").At(list.head->at));
}

void CheckLigPrograms(Reporter& report, const RunSettings& settings, LigList& list,
                      LabelSet& labels) {
  CheckStartsWithLabel(report, list);
  // The walk from a label passes over the labels right behind it, so a
  // label directly behind one whose program was followed shares its result.
  const LigRecord* followed = nullptr;
  bool followedStops = false;
  auto reachesStop = [&](LigRecord* label) {
    if (followed == nullptr || followed->next != label) followedStops = ReachesStop(label);
    followed = label;
    return followedStops;
  };
  int32_t n = 0;
  for (LigRecord* r = list.head; r; r = r->next) {
    ++n;
    if (!IsLabel(r->kind)) continue;
    // Built only for a report: most labels need none.
    auto record = [n] { return "(record " + FormatInt(n) + " of the LIGTABLE)"; };
    const int slot = r->kind == TLig::LabelBoundary ? 256 : r->char1;
    if (labels[slot] && r->state != LigState::Deleted) {
      Message m = r->kind == TLig::LabelBoundary
                      ? Message::Error("LABEL BOUNDARYCHAR is found more than once")
                      : Message::Error("Character " + settings.CharCode(r->char1) +
                                             " is in LABEL field");
      report.Report(m.Then(14, record() + " more than once").At(r->at));
      r->state = LigState::Deleted;
    }
    labels[slot] = true;
    if (r->state != LigState::Deleted && !reachesStop(r)) {
      report.Report(Message::Error("LIG Program for character " + LabelName(settings, *r) +
                                         " has no STOP")
                        .Then(14, record())
                        .At(r->at));
      r->state = LigState::Deleted;
    }
  }
}

}  // namespace glymix
