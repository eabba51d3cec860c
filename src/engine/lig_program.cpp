#include "engine/lig_program.h"

#include <array>
#include <cmath>
#include <string>

#include "base/number_format.h"
#include "engine/dimension_bound.h"
#include "model/lig_program_check.h"
#include "model/skip_walk.h"

namespace glymix {

namespace {

// Links `r` in between `prev` (none: at the head) and prev's next.
void LinkAfter(LigList& list, LigRecord* prev, LigRecord* r) {
  if (prev) {
    r->next = prev->next;
    prev->next = r;
  } else {
    r->next = list.head;
    list.head = r;
  }
  // With an empty list both prev and tail are null, so this also sets the tail for the first
  // record. Linking before the head of a filled list leaves the tail alone.
  if (list.tail == prev) list.tail = r;
}

// One label's program, traced for TraceLabels.
void TraceOneLabel(Reporter& report, const RunSettings& settings, LigPool& pool, LigList& list,
                   LigRecord* label) {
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
    report.Report(Message::Error("LIGTABLE for character " + LabelName(settings, *label) +
                                 " is unfinished.")
                      .Then(15, "Corresponding LABEL is deleted.")
                      .At(label->at));
    label->state = LigState::Deleted;
  }

  if (head && headAfterSkip) {
    // Every instruction in front of the first SKIP is dead: the label
    // moves to the first live instruction.
    LigRecord* copy = pool.Copy(*label);
    copy->state = LigState::Active;
    LinkAfter(list, beforeHead, copy);
    label->state = LigState::Replaced;
  }
}

}  // namespace

void CheckFontLigtable(Reporter& report, const RunSettings& settings, const HeaderData& header,
                       std::optional<uint8_t> boundaryChar, const CharShapeRefs& chars,
                       LigList& list, bool programsChecked) {
  const long double ratio = header.designUnits / header.designSize;
  CheckStartsWithLabel(report, list);
  LabelSet labels{};
  // Programs checked since they were read whole hold no repeated label and
  // none without STOP that is not Deleted already: the walks would report
  // nothing and change nothing. The check's first report still comes.
  if (programsChecked) CheckStartsWithLabel(report, list);
  else CheckLigPrograms(report, settings, list, labels);

  // Per code what a reference to it may be: a character of the font, and
  // a right character (a character, or the BOUNDARYCHAR).
  constexpr uint8_t kDefined = 1, kRight = 2;
  std::array<uint8_t, 256> refers{};
  for (std::size_t c = 0; c < 256; ++c)
    if (chars[c] != nullptr) refers[c] = kDefined | kRight;
  if (boundaryChar) refers[*boundaryChar] |= kRight;
  const DimensionBound bound(ratio);
  constexpr int kIndent = 15;
  // Each message names the record's own line (of a font's property list).
  auto notDefined = [&](const LigRecord* r, const std::string& what, uint8_t c, int32_t n,
                        const char* field) {
    report.Report(
        Message::Error(what + settings.CharCode(c) + " from the record " + FormatInt(n))
            .Then(kIndent, std::string("of the LIGTABLE [") + field + "] is not defined.")
            .At(r->at));
  };

  TLig previous = TLig::Label;
  int32_t n = 0;
  for (const LigRecord* r = list.head; r; r = r->next) {
    ++n;
    const TLig kind = r->kind;
    // A font's programs are mostly kerns: they are tested first.
    if (kind == TLig::Krn) {
      if (!(refers[r->char1] & kRight)) notDefined(r, "Character ", r->char1, n, "KRN");
      if (bound.Exceeded(r->kern)) {
        report.Report(Message::Error("Normalized KRN size (record " + FormatInt(n))
                          .Then(kIndent, "of the LIGTABLE) is greater than 2048.0")
                          .At(r->at));
      }
    } else if (IsLigFamily(kind)) {
      if (!(refers[r->char1] & kRight)) notDefined(r, "1st character ", r->char1, n, "LIG");
      if (!(refers[r->char2] & kDefined)) notDefined(r, "2nd character ", r->char2, n, "LIG");
    } else if (kind == TLig::Label) {
      if (!(refers[r->char1] & kDefined)) notDefined(r, "Character ", r->char1, n, "LABEL");
    } else if (kind == TLig::Stop || kind == TLig::Skip) {
      if (IsLabel(previous) || previous == TLig::Stop || previous == TLig::Skip) {
        report.Report(Message::Error(std::string(kind == TLig::Stop ? "STOP" : "SKIP") +
                                     " follows SKIP or STOP or LABEL instruction")
                          .Then(kIndent, "(record " + FormatInt(n) + " from LIGTABLE)")
                          .At(r->at));
      }
    }
    previous = kind;
  }
}

void TraceLabels(Reporter& report, const RunSettings& settings, LigPool& pool, LigList& list) {
  for (LigRecord* r = list.head; r; r = r->next)
    if ((r->kind == TLig::Stop || r->kind == TLig::Skip) && IsActiveState(r->state))
      r->state = LigState::Idle;
  // Label copies are linked in further down; the walk meets them later.
  for (LigRecord* r = list.head; r; r = r->next)
    if (IsLabel(r->kind) && IsActiveState(r->state)) TraceOneLabel(report, settings, pool, list, r);
}

void RecountSkips(Reporter& report, LigPool& pool, LigList& list) {
  LigRecord* prev = nullptr;
  for (LigRecord* s = list.head; s; prev = s, s = s->next) {
    if (s->kind != TLig::Skip || !IsActiveState(s->state)) continue;
    if (!prev || prev->kind == TLig::Stop || prev->kind == TLig::Skip) {
      // A SKIP must follow an instruction or a label.
      s->state = LigState::Idle;
      continue;
    }

    PositionScope atSkip(report, s->at);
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
      target = pool.Copy(*s);
      target->state = LigState::Added;
      LinkAfter(list, s, target);
      s->state = LigState::Replaced;
    }

    if (step == WalkStep::End) {
      report.Report(
          Message::Error("SKIP exits outside LIGTABLE").Then(14, "SKIP is changed to STOP"));
      target->kind = TLig::Stop;
    } else if (step == WalkStep::Stop) {
      report.Report(Message::Error("SKIP --> STOP (so, SKIP is changed to STOP"));
      target->kind = TLig::Stop;
    } else if (k > kMaxSkipCount) {
      // A count above a byte cannot even be written.
      report.Report(Message::Error("SKIP passes over " + FormatInt(static_cast<int32_t>(k)) +
                                   " instructions, more than a SKIP can count")
                        .Then(14, "SKIP is changed to STOP"));
      target->kind = TLig::Stop;
    } else {
      // Above 127 it is shortened before output (CheckOutputLigtable).
      target->char1 = static_cast<uint8_t>(k);
      if (k == 0) report.Report(Message::Error("SKIP D 0 is included in LIGTABLE"));
    }
    s = target;
  }
}

void MarkActive(LigList& list) {
  for (LigRecord* r = list.head; r; r = r->next)
    if (IsActiveState(r->state)) r->state = LigState::Active;
}

void PurgeLigList(RunSettings& settings, LigPool& pool, LigList& list, bool noteBoundary) {
  LigRecord* kept = nullptr;
  LigRecord* r = list.head;
  list.head = nullptr;
  while (r) {
    LigRecord* next = r->next;
    if (IsActiveState(r->state)) {
      r->state = LigState::Active;
      if (kept) kept->next = r; else list.head = r;
      kept = r;
      if (noteBoundary && IsInstruction(r->kind) && r->char1 == settings.boundaryChar)
        settings.boundaryCharUsed = true;
    } else {
      r->next = nullptr;
      pool.Release(r);
    }
    r = next;
  }
  if (kept) kept->next = nullptr;
  list.tail = kept;
}

}  // namespace glymix
