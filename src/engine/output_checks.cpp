/*
 * Makes the last checks of the mapping table against the finished character map, and merges the
 * table's own LIGTABLE into the programs joined from the component fonts. CheckOutputChars
 * verifies font references, drops conflicting DISCARD entries and marks the fonts in use.
 * MergeOwnLigtable first lets CheckOwnLigtable fill charIndex with the first label of each
 * character; ExtractOwnProgram then copies programs through that index, and each index entry is
 * cleared once its program is taken. Record states carry the outcome from step to step: what is
 * Deleted or Idle takes no part in later ones.
 */
#include "engine/output_checks.h"

#include <string>
#include <unordered_set>

#include "base/number_format.h"
#include "engine/font_check.h"
#include "engine/lig_program.h"
#include "model/dvi_walk.h"
#include "model/skip_walk.h"

namespace glymix {

namespace {

// The (character, font) pairs that the character map uses: a mapped
// character c of font f, or a SETCHAR c while font f is selected in a DVI
// list (kFontBeforeSelect before the first SELECTFONT). Gathered once, so
// that each DISCARD entry is looked up rather than searched for over every
// list.
class UsedPairs {
 public:
  explicit UsedPairs(const VirtualCharTable& chars) {
    for (const VirtualChar& e : chars) {
      if (e.glyph == GlyphSource::Mapped) {
        pairs_.insert(Key(e.map.character, e.map.font));
      } else if (e.glyph == GlyphSource::DviProgram) {
        ForEachDviCommand(e.dviList, [&](const DviNode& n, const DviFont& font) {
          if (n.kind == DviKind::SetChar) pairs_.insert(Key(n.character, font.number));
        });
      }
    }
  }
  bool Contains(const DiscardEntry& d) const { return pairs_.count(Key(d.character, d.font)) != 0; }

 private:
  // The font fills the upper 32 bits and the character the lower 32, so two different pairs cannot
  // share a key. Character 65 of font 2 gives 2 * 4294967296 + 65 = 8589934657.
  static uint64_t Key(uint32_t character, int32_t font) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(font)) << 32) | character;
  }
  std::unordered_set<uint64_t> pairs_;
};

// Marks the record Deleted but leaves it linked, so the caller's loop can go on through r->next.
// `n` is the record's number as the caller counts it.
void ReportAbsent(Reporter& report, const FontModel& model, LigRecord* r, const char* text,
                  uint8_t code, int32_t n) {
  r->state = LigState::Deleted;
  report.Report(Message::ErrorNoFlag(std::string("LIGTABLE [input] contains the record ") + text)
                    .Then(15, "with the absent character " + model.settings.CharCode(code))
                    .Then("LIGTABLE record " + FormatInt(n) + " is ignored."));
}

}  // namespace

bool CheckFontRef(Reporter& report, const FontModel& model, const std::string& name, int16_t n,
                  bool errorMode) {
  // The slot is looked at only when the number is in range; the same flag later chooses between
  // the two texts.
  const bool inRange = n >= 0 && n <= kMaxFont;
  if (inRange && model.slots[n].defined) return true;
  const std::string text =
      name + " D " + FormatUnsigned(static_cast<uint32_t>(static_cast<int32_t>(n)), 10) +
      (inRange ? "is not defined !" : "is outside range !");
  // errorMode changes only the severity of the message; the result is false either way.
  if (errorMode) {
    report.Report(Message::Severe(text));
  } else {
    report.Report(Message::Warning(text));
  }
  return false;
}

void CheckOutputChars(Reporter& report, FontModel& m) {
  VirtualCharTable& chars = m.chars;

  for (const VirtualChar& e : chars) {
    if (InVirtualFont(e) && e.tfm.data)
      CheckFontRef(report, m, "CHARACTER/TFMFONT", e.tfm.font, true);
    if (MappedFromRealFont(e)) CheckFontRef(report, m, "CHARACTER/FONT", e.map.font, true);
    if (e.glyph == GlyphSource::DviProgram) {
      for (const DviNode& n : e.dviList)
        if (n.kind == DviKind::SelectFont)
          CheckFontRef(report, m, "CHARACTER/SETDVI/FONT", n.font, true);
    }
  }

  auto& discards = m.settings.discardList;
  for (const DiscardEntry& d : discards)
    CheckFontRef(report, m, "DISCARD/FONT", static_cast<int16_t>(d.font), false);
  // The pairs are gathered once, after the references were checked; the loop below changes only
  // the discard list, so the set stays valid.
  const UsedPairs used(chars);
  for (auto it = discards.begin(); it != discards.end();) {
    if (!used.Contains(*it)) {
      ++it;
      continue;
    }
    report.Report(Message::ErrorNoFlag("character " +
                                       m.settings.CharCode(static_cast<uint8_t>(it->character)) +
                                       " from font D " + FormatInt(it->font))
                      .Then("is used in [CHARACTER] list and [DISCARD]")
                      .Then("list of the mapping table simultaneously.")
                      .Then("DISCARD declaration is ignored."));
    // erase returns the entry after the removed one, so the iterator is not advanced here; doing
    // so would leave an entry untested.
    it = discards.erase(it);
  }

  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    const uint8_t v = static_cast<uint8_t>(code);
    VirtualChar& e = chars[v];
    if (!InVirtualFont(e)) continue;
    if (e.tfm.data) {
      if (!e.tfm.characterGiven) {
        report.Report(
            Message::Warning("SIZECHAR is not specified for character " + m.settings.CharCode(v))
                .Then("The specification SETCHAR " + m.settings.CharCode(e.tfm.character) +
                      " is used"));
      }
      if (!e.tfm.fontGiven) {
        report.Report(
            Message::Warning("SIZEFONT is not specified for character " + m.settings.CharCode(v))
                .Then("The specification SELECTFONT D " + FormatInt(e.tfm.font) + " is used"));
      }
    }
    if (MappedFromRealFont(e)) {
      if (!e.map.characterGiven) {
        report.Report(
            Message::Warning("SETCHAR is not specified for character " + m.settings.CharCode(v))
                .Then("The specification SETCHAR " + m.settings.CharCode(e.map.character) +
                      " is used"));
      }
      if (!e.map.fontGiven) {
        report.Report(
            Message::Warning("SELECTFONT is not specified for character " + m.settings.CharCode(v))
                .Then("The specification SELECTFONT D " + FormatInt(e.map.font) + " is used"));
      }
      // Only a directly mapped glyph marks its font here; the fonts of a DVI list are marked in
      // the walk below.
      if (e.glyph == GlyphSource::Mapped && e.map.font <= kMaxFont) m.slots[e.map.font].used = true;
    }
    if (e.glyph == GlyphSource::DviProgram) {
      ForEachDviCommand(e.dviList, [&](const DviNode& n, const DviFont& font) {
        if (n.kind == DviKind::SelectFont) {
          // A selected font is a MAPFONT of the VPL even when nothing is
          // set in it: vptovf selects no font it was not given.
          if (font.number >= 0 && font.number <= kMaxFont) m.slots[font.number].used = true;
        } else if (n.kind == DviKind::SetChar && !font.selected) {
          report.Report(Message::Error("No SELECTFONT before first SETCHAR from DVI list"));
        }
      });
    }
  }

  // The virtual font itself: its references now see the codes in use.
  LigList none;
  // The list passed is empty and no boundary character is given, so this check is about the
  // characters and header values, not about ligature programs.
  FontCheck(report, m.settings, m.settings.header.data, m.settings.header.fontDimen,
            std::nullopt, VirtualShapes(chars), none);
}

// Drops the records of the own LIGTABLE that name characters the virtual font does not have.
// Without `activate` it also prepares the merge, filling charIndex and noting use of the boundary
// character; with it, the remaining records are set Active and the index is left alone.
void CheckOwnLigtable(Reporter& report, FontModel& m, bool activate) {
  RunSettings& s = m.settings;
  auto inUse = [&](uint8_t c) { return InVirtualFont(m.chars[c]); };
  int32_t n = 0;
  for (LigRecord* r = s.ownLigTable.head; r; r = r->next) {
    if (r->state == LigState::Deleted) continue;
    // Records Deleted earlier are not counted, while those dropped in this run are: if the second
    // record was already Deleted, the third is reported as record 2.
    ++n;
    if (activate) r->state = LigState::Active;
    if (!IsActiveState(r->state)) continue;
    switch (r->kind) {
      case TLig::Label:
        // Only an empty index entry is filled, so the first label of a character wins over a
        // repeated one. Dropping a label leaves the instructions behind it in place, as another
        // label may lead to them.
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
        // Before the merge, a kern for the boundary code is accepted even when no character has
        // that code.
        if (!activate && r->char1 == s.boundaryChar) s.boundaryCharUsed = true;
        else if (!inUse(r->char1)) ReportAbsent(report, m, r, "KRN", r->char1, n);
        break;
      default:  // the LIG family
        // The inserted character must exist in every case, so it is tested before the boundary
        // code can excuse the right character.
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

// Returns copies of the instructions that the program of `code` executes (256 is the boundary),
// without its STOP, SKIPs or passed-over records. The result is empty when there is no active
// label. The originals stay in the table, because programs of other labels may run through the
// same records.
LigList ExtractOwnProgram(Reporter& report, FontModel& model, int code) {
  LigList result;
  if (code < 0 || code > 256) return result;
  LigRecord* label = model.charIndex[code];
  if (!label) return result;
  // Guards against an index entry that no longer points to the label of this code; following it
  // would copy some other program.
  if (code == 256 ? label->kind != TLig::LabelBoundary
                  : label->kind != TLig::Label || label->char1 != code) {
    report.Report(
        Message::ErrorNoFlag(code == 256 ? "CharIndex references to illegal record (LABEL BCHAR ?)"
                                         : "CharIndex references to illegal record (LABEL ?)")
            .Internal());
    return result;
  }
  if (!IsActiveState(label->state)) return result;
  // The label is spent: Idle keeps it out of the later passes over the own table, which would
  // otherwise write the program a second time.
  label->state = LigState::Idle;

  const WalkStep end = FollowProgram(label, false, [&](WalkStep step, const SkipWalk& walk) {
    if (step != WalkStep::Execute || !IsActiveState(walk.Record()->state)) return;
    LigRecord* copy = model.ligPool.Copy(*walk.Record());
    copy->state = LigState::Added;
    result.PushBack(copy);
  });
  if (end == WalkStep::End)
    report.Report(Message::Error("LIG Program [input] for character " +
                 model.settings.CharCode(static_cast<uint8_t>(code)) + " has no STOP"));
  return result;
}

// Puts the table's own programs in front of those from the fonts, so that for the same right
// character the own instruction is met first. It relies on charIndex, which the check below fills,
// and runs after the fonts' programs have been joined.
void MergeOwnLigtable(Reporter& report, FontModel& m) {
  LigList& table = m.settings.ownLigTable;
  CheckOwnLigtable(report, m, false);

  if (m.charIndex[256]) {
    LigList boundary = ExtractOwnProgram(report, m, 256);
    m.charIndex[256] = nullptr;
    if (!boundary.empty()) {
      // The extracted program has no STOP, so it runs straight on into the instructions that came
      // from the fonts.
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
    // Clearing the entry keeps a second label of the same character in the joined list from
    // getting the program again.
    m.charIndex[r->char1] = nullptr;
    if (program.empty()) continue;
    // After a STOP or SKIP nothing flows into this label. Otherwise, with KRN x, LABEL B, KRN y
    // and an own KRN z for B, the list becomes KRN x, SKIP, LABEL B, KRN z, KRN y, and the program
    // from above can jump over KRN z.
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
    // The loop goes on behind the inserted records, with their tail as the next `prev`; the joined
    // tail was moved above when the label was the last record.
    r = program.tail;
  }
  // Labels are settled first, because RecountSkips handles only SKIPs in an active state, and
  // TraceLabels decides which ones are.
  TraceLabels(report, m.settings, m.ligPool, joined);
  RecountSkips(report, m.ligPool, joined);

  // What is left of the own LIGTABLE: the programs of characters that
  // have none in the joined list.
  for (LigRecord* r = table.head; r; r = r->next)
    if (IsActiveState(r->state) && r->kind != TLig::Label) r->state = LigState::Idle;
  // Each label still active wakes the instructions its program executes, so records that only
  // extracted programs used stay Idle. STOP and SKIP records are not woken here; TraceLabels
  // settles them.
  for (LigRecord* label = table.head; label; label = label->next) {
    if (label->kind != TLig::Label || !IsActiveState(label->state)) continue;
    const WalkStep end = FollowProgram(label, false, [](WalkStep step, const SkipWalk& walk) {
      if (step == WalkStep::Execute && walk.Record()->state == LigState::Idle)
        walk.Record()->state = LigState::Active;
    });
    if (end == WalkStep::End) {
      report.Report(Message::Error("LIGTABLE for character " + m.settings.CharCode(label->char1) +
                                   " is unfinished.")
                        .Then(15, "Corresponding LABEL is deleted."));
      label->state = LigState::Deleted;
    }
  }
  TraceLabels(report, m.settings, m.ligPool, table);
  RecountSkips(report, m.ligPool, table);
}

}  // namespace glymix
