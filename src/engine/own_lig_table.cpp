/*
 * Joins the MAP TABLE's own ligature programs with those already in the joined lists.
 * MergeOwnLigtable first has CheckOwnLigtable delete records naming absent characters and index
 * the labels by code in charIndex. ExtractOwnProgram then follows an indexed label and returns
 * copies of its instructions, which are put in front of the joined program of that code. Record
 * states carry the result: a label whose program was taken turns Idle, and the labels still active
 * at the end decide which records of the own table remain in use.
 */
#include "engine/own_lig_table.h"

#include <string>

#include "base/number_format.h"
#include "engine/lig_program.h"
#include "model/skip_walk.h"

namespace glymix {

namespace {

// The record is only marked and stays linked, so the caller's loop can step on from it.
void ReportAbsent(Reporter& report, const FontModel& model, LigRecord* r, const char* text,
                  uint8_t code, int32_t n) {
  r->state = LigState::Deleted;
  report.Report(Message::Error(std::string("LIGTABLE [input] contains the record ") + text)
                    .Then(15, "with the absent character " + model.settings.CharCode(code))
                    .Then("LIGTABLE record " + FormatInt(n) + " is ignored.")
                    .At(r->at));
}

}  // namespace

void CheckOwnLigtable(Reporter& report, FontModel& m, bool activate) {
  RunSettings& s = m.settings;
  auto inUse = [&](uint8_t c) { return InVirtualFont(m.chars[c]); };
  int32_t n = 0;
  for (LigRecord* r = s.ownLigTable.head; r; r = r->next) {
    if (r->state == LigState::Deleted) continue;
    // Counts the records not deleted before this pass, including inactive ones that are skipped
    // below. If the first of three was deleted earlier, the third is reported as record 2.
    ++n;
    if (activate) r->state = LigState::Active;
    if (!IsActiveState(r->state)) continue;
    switch (r->kind) {
      case TLig::Label:
        // The first active label of a code wins: an entry that is already set is left alone, so a
        // second LABEL of the same code is not indexed.
        if (!inUse(r->char1)) ReportAbsent(report, m, r, "LABEL", r->char1, n);
        else if (!activate && !m.charIndex[r->char1]) m.charIndex[r->char1] = r;
        break;
      case TLig::LabelBoundary:
        if (!activate && !m.charIndex[256]) m.charIndex[256] = r;
        break;
      case TLig::Stop:
      case TLig::Skip:
        break;
      case TLig::Krn:
        if (!activate && r->char1 == s.boundaryChar) s.boundaryCharUsed = true;
        else if (!inUse(r->char1)) ReportAbsent(report, m, r, "KRN", r->char1, n);
        break;
      default:  // the LIG family
        // The inserted character is tested first because it must exist in the font in any case;
        // the exception for the boundary character concerns only the next character.
        if (!inUse(r->char2)) {
          ReportAbsent(report, m, r, "LIG(Insert Char)", r->char2, n);
        } else if (!activate && r->char1 == s.boundaryChar) {
          s.boundaryCharUsed = true;
          r->state = LigState::Bound;
        } else if (!inUse(r->char1)) {
          ReportAbsent(report, m, r, "LIG(Next Char)", r->char1, n);
        }
        break;
    }
  }
}

LigList ExtractOwnProgram(Reporter& report, FontModel& model, int code) {
  LigList result;
  // An empty list is the answer for a code out of range as well as for one without an active
  // label, so callers need to test only for emptiness.
  if (code < 0 || code > 256) return result;
  LigRecord* label = model.charIndex[code];
  if (!label) return result;
  if (code == 256 ? label->kind != TLig::LabelBoundary
                  : label->kind != TLig::Label || label->char1 != code) {
    report.Report(
        Message::Error(code == 256 ? "CharIndex references to illegal record (LABEL BCHAR ?)"
                                         : "CharIndex references to illegal record (LABEL ?)")
            .Internal());
    return result;
  }
  if (!IsActiveState(label->state)) return result;
  // Taking the label out of the active ones keeps the last pass of MergeOwnLigtable from using it
  // again, and a second call for the same code returns nothing.
  label->state = LigState::Idle;

  // The instructions are copied, not moved, since programs of other labels may run through the
  // same records. The STOP is not copied, so the result flows on into whatever is placed behind
  // it.
  const WalkStep end = FollowProgram(label, false, [&](WalkStep step, const SkipWalk& walk) {
    if (step != WalkStep::Execute || !IsActiveState(walk.Record()->state)) return;
    LigRecord* copy = model.ligPool.Copy(*walk.Record());
    copy->state = LigState::Added;
    result.PushBack(copy);
  });
  if (end == WalkStep::End)
    report.Report(Message::Error("LIG Program [input] for character " +
                                 model.settings.CharCode(static_cast<uint8_t>(code)) +
                                 " has no STOP")
                      .At(label->at));
  return result;
}

void MergeOwnLigtable(Reporter& report, FontModel& m) {
  LigList& table = m.settings.ownLigTable;
  CheckOwnLigtable(report, m, false);

  if (m.charIndex[256]) {
    LigList boundary = ExtractOwnProgram(report, m, 256);
    m.charIndex[256] = nullptr;
    if (!boundary.empty()) {
      // In a TFM program the first instruction that matches the next character is obeyed, so the
      // own records win over joined ones for the same pair.
      boundary.Append(m.joinedBoundaryList);
      m.joinedBoundaryList = boundary;
    }
  }

  // Own programs go to the head of the joined programs of the same
  // characters; a program that flows into such a label from above gets a
  // SKIP over the inserted records, counted by RecountSkips below.
  LigList& joined = m.joinedLigList;
  LigRecord* prev = nullptr;
  for (LigRecord* r = joined.head; r; prev = r, r = r->next) {
    if (r->kind != TLig::Label || !m.charIndex[r->char1]) continue;
    LigList program = ExtractOwnProgram(report, m, r->char1);
    m.charIndex[r->char1] = nullptr;
    if (program.empty()) continue;
    // Anything but a STOP or SKIP runs into the label, another LABEL included. LABEL A, LABEL B,
    // KRN with an own program for B becomes LABEL A, SKIP, LABEL B, own records, KRN, so that A
    // does not run the records meant for B.
    if (prev && prev->kind != TLig::Stop && prev->kind != TLig::Skip) {
      LigRecord* skip = m.ligPool.New();
      skip->kind = TLig::Skip;
      skip->char1 = 0;
      skip->state = LigState::Added;
      skip->next = r;
      prev->next = skip;
    }
    program.tail->next = r->next;
    r->next = program.head;
    if (joined.tail == r) joined.tail = program.tail;
    // Moves on to the last inserted record, so the loop does not visit the copies and prev is
    // right for the next label.
    r = program.tail;
  }
  TraceLabels(report, m.settings, m.ligPool, joined);
  RecountSkips(report, m.ligPool, joined);

  // What is left of the own LIGTABLE: the programs of characters that
  // have none in the joined list.
  for (LigRecord* r = table.head; r; r = r->next)
    if (IsActiveState(r->state) && r->kind != TLig::Label) r->state = LigState::Idle;
  // Each label still active wakes the Idle instructions its program executes. Those reached only
  // through labels already merged stay Idle, and deleted ones are not revived.
  for (LigRecord* label = table.head; label; label = label->next) {
    if (label->kind != TLig::Label || !IsActiveState(label->state)) continue;
    const WalkStep end = FollowProgram(label, false, [](WalkStep step, const SkipWalk& walk) {
      if (step == WalkStep::Execute && walk.Record()->state == LigState::Idle)
        walk.Record()->state = LigState::Active;
    });
    if (end == WalkStep::End) {
      report.Report(Message::Error("LIGTABLE for character " + m.settings.CharCode(label->char1) +
                                   " is unfinished.")
                        .Then(15, "Corresponding LABEL is deleted.")
                        .At(label->at));
      label->state = LigState::Deleted;
    }
  }
  TraceLabels(report, m.settings, m.ligPool, table);
  RecountSkips(report, m.ligPool, table);
}

}  // namespace glymix
