#include "engine/lig_program.h"

#include <cmath>
#include <string>

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "engine/skip_walk.h"

namespace glymix {

namespace {

// The character a label names in messages; a boundary label has no
// character of its own.
std::string LabelName(const RunContext& ctx, const LigRecord& label) {
  if (label.kind == TLig::LabelBoundary) return "BOUNDARYCHAR";
  return ctx.CharCode(label.char1);
}

// True when the program behind `label` reaches a STOP.
bool ReachesStop(LigRecord* label) {
  return FollowProgram(label, false, [](WalkStep, const SkipWalk&) {}) == WalkStep::Stop;
}

void CheckStartsWithLabel(RunContext& ctx, const LigList& list) {
  if (!list.empty() && !IsLabel(list.head->kind))
    ctx.LogError("*** Error : LIGTABLE is not started with LABEL record");
}

// Links `r` in between `prev` (none: at the head) and prev's next.
void LinkAfter(LigList& list, LigRecord* prev, LigRecord* r) {
  if (prev) {
    r->next = prev->next;
    prev->next = r;
  } else {
    r->next = list.head;
    list.head = r;
  }
  if (list.tail == prev) list.tail = r;
}

// One label's program, traced for TraceLabels.
void TraceOneLabel(RunContext& ctx, LigList& list, LigRecord* label) {
  LigRecord* head = nullptr;
  LigRecord* beforeHead = nullptr;
  bool headAfterSkip = false;
  bool skipSeen = false;
  bool alive = false;
  bool rangeLive = false;
  LigRecord* lastRealSkip = nullptr;

  SkipWalk walk(label, true);
  WalkStep step;
  while ((step = walk.Next()) != WalkStep::Stop && step != WalkStep::End) {
    LigRecord* r = walk.Record();
    switch (step) {
      case WalkStep::Execute:
        if (walk.EndsRange() && rangeLive && lastRealSkip) lastRealSkip->state = LigState::Active;
        if (IsActiveState(r->state)) {
          alive = true;
          if (!head) {
            head = r;
            beforeHead = walk.Prev();
            headAfterSkip = skipSeen;
          }
        }
        break;
      case WalkStep::Passed:
        if (IsInstruction(r->kind) && IsActiveState(r->state)) rangeLive = true;
        break;
      case WalkStep::Skip:
        if (alive) lastRealSkip = r;
        alive = false;
        rangeLive = false;
        skipSeen = true;
        break;
      default:
        break;
    }
  }

  if (step == WalkStep::Stop) {
    LigRecord* stop = walk.Record();
    if (alive) {
      stop->state = LigState::Active;
    } else if (lastRealSkip) {
      // Nothing alive follows the jump: the program ends at the SKIP.
      lastRealSkip->kind = TLig::Stop;
      lastRealSkip->state = LigState::Active;
    } else {
      label->state = LigState::Idle;
    }
  } else {
    ctx.LogError("*** Error : LIGTABLE for character " + LabelName(ctx, *label) + " is unfinished.");
    ctx.Log("               Corresponding LABEL is deleted.");
    label->state = LigState::Deleted;
  }

  if (head && headAfterSkip) {
    // Every instruction in front of the first SKIP is dead: the label
    // moves to the first live instruction.
    LigRecord* copy = ctx.model.ligPool.Copy(*label);
    copy->state = LigState::Active;
    LinkAfter(list, beforeHead, copy);
    label->state = LigState::Replaced;
  }
}

}  // namespace

void CheckLigPrograms(RunContext& ctx, LigList& list, LabelSet& labels) {
  CheckStartsWithLabel(ctx, list);
  int32_t n = 0;
  for (LigRecord* r = list.head; r; r = r->next) {
    ++n;
    if (!IsLabel(r->kind)) continue;
    // Built only for a report: most labels need none.
    auto second = [n] { return "              (record " + FormatInt(n) + " of the LIGTABLE)"; };
    const int slot = r->kind == TLig::LabelBoundary ? 256 : r->char1;
    if (labels[slot] && r->state != LigState::Deleted) {
      if (r->kind == TLig::LabelBoundary)
        ctx.Log("*** Error : LABEL BOUNDARYCHAR is found more than once");
      else
        ctx.Log("*** Error : Character " + ctx.CharCode(r->char1) + " is in LABEL field");
      ctx.Log(second() + " more than once");
      r->state = LigState::Deleted;
    }
    labels[slot] = true;
    if (r->state != LigState::Deleted && !ReachesStop(r)) {
      ctx.Log("*** Error : LIG Program for character " + LabelName(ctx, *r) + " has no STOP");
      ctx.Log(second());
      r->state = LigState::Deleted;
    }
  }
}

void CheckFontLigtable(RunContext& ctx, const HeaderData& header, const CharTable& chars,
                       LigList& list) {
  const long double ratio = header.designUnits / header.designSize;
  CheckStartsWithLabel(ctx, list);
  LabelSet labels{};
  CheckLigPrograms(ctx, list, labels);

  auto exists = [&](uint8_t c) { return chars[c].present; };
  auto boundary = [&](uint8_t c) { return header.boundaryCharGiven && header.boundaryChar == c; };
  const std::string indent = "               ";
  auto notDefined = [&](const std::string& what, uint8_t c, int32_t n, const char* field) {
    ctx.LogError("*** Error : " + what + ctx.CharCode(c) + " from the record " + FormatInt(n));
    ctx.Log(indent + "of the LIGTABLE [" + field + "] is not defined.");
  };

  TLig previous = TLig::Label;
  int32_t n = 0;
  for (const LigRecord* r = list.head; r; r = r->next) {
    ++n;
    switch (r->kind) {
      case TLig::Label:
        if (!exists(r->char1)) notDefined("Character ", r->char1, n, "LABEL");
        break;
      case TLig::LabelBoundary:
        break;
      case TLig::Krn:
        if (!boundary(r->char1) && !exists(r->char1)) notDefined("Character ", r->char1, n, "KRN");
        if (std::fabs(r->kern) / ratio > 2048.0L) {
          ctx.Log("*** Error : Normalized KRN size (record " + FormatInt(n));
          ctx.Log(indent + "of the LIGTABLE) is greater than 2048.0");
        }
        break;
      case TLig::Stop:
      case TLig::Skip:
        if (IsLabel(previous) || previous == TLig::Stop || previous == TLig::Skip) {
          ctx.Log(std::string("*** Error : ") + (r->kind == TLig::Stop ? "STOP" : "SKIP") +
                  " follows SKIP or STOP or LABEL instruction");
          ctx.Log(indent + "(record " + FormatInt(n) + " from LIGTABLE)");
        }
        break;
      default:  // the LIG family
        if (!boundary(r->char1) && !exists(r->char1)) notDefined("1st character ", r->char1, n, "LIG");
        if (!exists(r->char2)) notDefined("2nd character ", r->char2, n, "LIG");
        break;
    }
    previous = r->kind;
  }
}

void TraceLabels(RunContext& ctx, LigList& list) {
  for (LigRecord* r = list.head; r; r = r->next)
    if ((r->kind == TLig::Stop || r->kind == TLig::Skip) && IsActiveState(r->state))
      r->state = LigState::Idle;
  // Label copies are linked in further down; the walk meets them later.
  for (LigRecord* r = list.head; r; r = r->next)
    if (IsLabel(r->kind) && IsActiveState(r->state)) TraceOneLabel(ctx, list, r);
}

void RecountSkips(RunContext& ctx, LigList& list) {
  LigRecord* prev = nullptr;
  for (LigRecord* s = list.head; s; prev = s, s = s->next) {
    if (s->kind != TLig::Skip || !IsActiveState(s->state)) continue;
    if (!prev || prev->kind == TLig::Stop || prev->kind == TLig::Skip) {
      // A SKIP must follow an instruction or a label.
      s->state = LigState::Idle;
      continue;
    }

    // Count the active instructions the jump passes, following chains of
    // skips through dead instructions to the first live one.
    unsigned k = 0;
    SkipWalk walk(s, true);
    walk.StartRange(s->char1);
    WalkStep step;
    while ((step = walk.Next()) != WalkStep::Stop && step != WalkStep::End) {
      const LigRecord* r = walk.Record();
      if (step == WalkStep::Passed) {
        if (IsInstruction(r->kind) && IsActiveState(r->state)) ++k;
      } else if (step == WalkStep::Execute && IsActiveState(r->state)) {
        break;
      }
    }

    LigRecord* target = s;
    if (s->char1 == 0) s->state = LigState::Added;
    if (s->state != LigState::Added && k != s->char1) {
      // The old SKIP stays for the listing; its changed copy follows it.
      target = ctx.model.ligPool.Copy(*s);
      target->state = LigState::Added;
      LinkAfter(list, s, target);
      s->state = LigState::Replaced;
    }

    if (step == WalkStep::End) {
      ctx.LogError("*** Error : SKIP exits outside LIGTABLE");
      ctx.Log("              SKIP is changed to STOP");
      target->kind = TLig::Stop;
    } else if (step == WalkStep::Stop) {
      ctx.LogError("*** Error : SKIP --> STOP (so, SKIP is changed to STOP");
      target->kind = TLig::Stop;
    } else {
      // A count above a byte cannot be written; it is held at 255 rather
      // than wrapped round into a short jump (vptovf rejects it loudly).
      target->char1 = static_cast<uint8_t>(k > 255 ? 255 : k);
      if (k == 0) ctx.LogError("*** Error : SKIP D 0 is included in LIGTABLE");
    }
    s = target;
  }
}

void PurgeLigList(RunContext& ctx, LigList& list, bool noteBoundary) {
  LigRecord* kept = nullptr;
  LigRecord* r = list.head;
  list.head = nullptr;
  while (r) {
    LigRecord* next = r->next;
    if (IsActiveState(r->state)) {
      r->state = LigState::Active;
      if (kept) kept->next = r; else list.head = r;
      kept = r;
      if (noteBoundary && IsInstruction(r->kind) && r->char1 == ctx.model.settings.boundaryChar)
        ctx.model.settings.boundaryCharUsed = true;
    } else {
      r->next = nullptr;
      ctx.model.ligPool.Release(r);
    }
    r = next;
  }
  if (kept) kept->next = nullptr;
  list.tail = kept;
}

}  // namespace glymix
