#include "engine/output_lig_check.h"

#include <vector>

#include "base/limits.h"
#include "base/number_format.h"
#include "engine/lig_program.h"
#include "model/skip_walk.h"

namespace glymix {
namespace {

// A character with NEXTLARGER or VARCHAR loses its label: the records are
// marked, and the purge after takes them out.
void DropLabelsOfCharsWithLarger(Reporter& report, FontModel& model, LigList& list) {
  for (LigRecord* r = list.head; r; r = r->next) {
    if (r->kind != TLig::Label) continue;
    const VirtualChar& e = model.chars[r->char1];
    if (!InVirtualFont(e) || e.largerKind == LargerKind::None) continue;
    const char* larger = e.largerKind == LargerKind::NextLarger ? "NEXTLARGER" : "VARCHAR";
    report.Report(Message::Error("Character " + model.settings.CharCode(r->char1) + " has a " +
                                 larger + " and a LIGTABLE program;")
                      .Then("a TFM character has one of them only: its LIGTABLE label is "
                            "dropped."));
    r->state = LigState::Deleted;
  }
  PurgeLigList(model.settings, model.ligPool, list, false);
}

// The instructions a program runs after `skip` jumps, up to its STOP; false
// for a program that ends without one.
bool Continuation(LigRecord* skip, std::vector<const LigRecord*>& out) {
  SkipWalk walk(skip, false);
  walk.StartRange(skip->char1);
  for (;;) {
    switch (walk.Next()) {
      case WalkStep::Execute: out.push_back(walk.Record()); break;
      case WalkStep::Stop: return true;
      case WalkStep::End: return false;
      default: break;
    }
  }
}

// Replaces every SKIP above 127 (and every SKIP behind a label) of the
// list; the inserted records are Added, so that the other SKIPs keep their
// targets when they are counted again. True when something changed.
bool ShortenSkips(Reporter& report, FontModel& model, LigList& list) {
  bool changed = false;
  LigRecord* prev = nullptr;
  for (LigRecord* r = list.head; r; prev = r, r = r->next) {
    if (r->kind != TLig::Skip) continue;
    const bool afterLabel = !prev || IsLabel(prev->kind);
    if (r->char1 <= kMaxTfmSkip && !afterLabel) continue;
    std::vector<const LigRecord*> target;
    const bool finished = Continuation(r, target);
    if (afterLabel) {
      report.Report(Message::Error("SKIP D " + FormatByte(r->char1) +
                                   " follows a LABEL; a TFM program starts with an instruction:")
                        .Then("the program starts where the SKIP jumps to."));
    } else {
      report.Report(Message::Error("SKIP D " + FormatByte(r->char1) +
                                   " passes over more instructions than a TFM file allows (" +
                                   FormatInt(kMaxTfmSkip) + "):")
                        .Then("the instructions it jumps to are copied in its place."));
    }
    // The copies, then a STOP, stand where the SKIP stood.
    LigRecord* last = prev;
    auto link = [&](LigRecord* n) {
      n->state = LigState::Added;
      if (last) last->next = n;
      else list.head = n;
      last = n;
    };
    for (const LigRecord* t : target) {
      LigRecord* copy = model.ligPool.Copy(*t);
      link(copy);
    }
    // A STOP ends the copies, and a program that has nothing to run after
    // the jump ends here; a program that starts where the jump goes needs
    // none of its own.
    if ((finished && !target.empty()) || !afterLabel) {
      LigRecord* stop = model.ligPool.New();
      stop->kind = TLig::Stop;
      link(stop);
    }
    LigRecord* after = r->next;
    if (last) last->next = after;
    else list.head = after;
    if (list.tail == r) list.tail = last;
    r->next = nullptr;
    model.ligPool.Release(r);
    r = last ? last : list.head;
    if (!r) break;
    changed = true;
  }
  return changed;
}

}  // namespace

void CheckOutputLigtable(Reporter& report, FontModel& model) {
  DropLabelsOfCharsWithLarger(report, model, model.joinedLigList);
  DropLabelsOfCharsWithLarger(report, model, model.settings.ownLigTable);
  for (LigList* list :
       {&model.joinedBoundaryList, &model.joinedLigList, &model.settings.ownLigTable}) {
    for (int round = 0; round < kMaxSkipRounds && ShortenSkips(report, model, *list); ++round) {
      RecountSkips(report, model.ligPool, *list);
      PurgeLigList(model.settings, model.ligPool, *list, false);
    }
  }
}

}  // namespace glymix
