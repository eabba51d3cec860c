#include "engine/conversion_pass.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "base/number_format.h"
#include "engine/lig_program.h"
#include "model/skip_walk.h"

namespace glymix {
namespace {

class Converter {
 public:
  explicit Converter(const FontPass& pass)
      : pass_(pass), report_(pass.report), f_(pass.font), p_(pass.work.prototypes),
        font_(pass.work), outBoundary_(pass.settings.boundaryChar) {}

  void Run();

 private:
  long double ScaleFactor() const;
  void Scale(long double factor);
  void BuildPrototypes();
  void RetargetMain();
  void RetargetBoundary();
  // Takes out what only the programs of dropped labels execute.
  void DropOrphanedPrograms();
  // Settles the programs again after records were dropped for want of
  // prototypes.
  void SettleAfterDrops();
  // Retargets one KRN or LIG-family record of `list`.
  void RetargetInstruction(LigList& list, LigRecord* r);
  // Retargets the right character c of an instruction that is not Bound
  // and whose c has prototypes.
  void RetargetRight(LigList& list, LigRecord* r);
  // The codes that take the right character c of `r`: every prototype for
  // a kern, those that are no composites for a ligature (it would drop
  // their accents). Valid until the next call.
  const std::vector<uint8_t>& RightCodes(const LigRecord* r, uint8_t c);
  // The code a ligature inserts for character x: a plain one where there is one.
  uint8_t Inserted(uint8_t x) const;
  // Links one Added copy of `r` per code of `codes` (from index `from` on)
  // directly behind `r`, so that they end up in reverse order.
  void InsertCopies(LigList& list, LigRecord* r, const std::vector<uint8_t>& codes,
                    std::size_t from);
  void NoPrototypes(LigRecord* r, uint8_t y, const char* kindText);
  void Illegal(LigRecord* r, const std::string& what);

  const FontPass pass_;
  Reporter& report_;
  const uint8_t f_;
  PrototypeTable& p_;
  WorkFont& font_;
  const uint8_t outBoundary_;
  // Records of the main list were dropped for want of prototypes; the
  // LABEL records among them.
  bool dropped_ = false;
  std::vector<LigRecord*> droppedLabels_;
  // A SKIP of the main list was active when RetargetMain passed it.
  bool activeSkip_ = false;
  // RightCodes' codes for a ligature, one buffer for the whole pass.
  std::vector<uint8_t> ligatureCodes_;
};

long double Converter::ScaleFactor() const {
  const HeaderData& in = font_.header.data;
  const HeaderData& out = pass_.settings.header.data;
  long double factor = (in.designSize * out.designUnits) / (in.designUnits * out.designSize);
  const FontSlot& slot = pass_.slot;
  if (slot.fontAtGiven) factor = factor * slot.fontAt / in.designSize;
  return factor;
}

void Converter::Scale(long double factor) {
  // A font of the virtual font's own units (the common case) keeps every
  // value: x * 1 is x, and the walk over all its records is saved.
  if (factor == 1.0L) return;
  for (FontChar& ch : font_.chars) {
    if (!ch.present) continue;
    ch.charWd *= factor;
    ch.charHt *= factor;
    ch.charDp *= factor;
    ch.charIc *= factor;
  }
  for (LigList* list : {&font_.ligList, &font_.boundaryList})
    for (LigRecord* r = list->head; r != nullptr; r = r->next)
      if (r->kind == TLig::Krn) r->kern *= factor;
}

void Converter::BuildPrototypes() {
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    VirtualChar& e = pass_.chars[v];
    // The font first: most codes of a table of many fonts are another's.
    const uint8_t font = e.tfm.data ? e.tfm.font : e.map.font;
    if (font != f_) continue;
    // Only a code that is in use takes a prototype: a DISCARD or free code
    // must not get a program in the output LIGTABLE, even when TFM data
    // were given for it.
    if (!InVirtualFont(e)) continue;
    if (!e.tfm.data && !MappedFromRealFont(e)) continue;
    const uint8_t s = e.tfm.data ? e.tfm.character : e.map.character;
    if (font_.chars[s].present) {
      // NOKERNLIKE keeps a composite out of its base's programs.
      if (!IsComposite(e) || !e.composite.noKernLike) p_[s].push_back(v);
      continue;
    }
    DiscardUnmappedCode(pass_, v, s);
  }
}

void Converter::InsertCopies(LigList& list, LigRecord* r, const std::vector<uint8_t>& codes,
                             std::size_t from) {
  for (std::size_t i = from; i < codes.size(); ++i) {
    LigRecord* copy = pass_.ligPool.Copy(*r);
    copy->char1 = codes[i];
    copy->state = LigState::Added;
    copy->next = r->next;
    r->next = copy;
    if (list.tail == r) list.tail = copy;
  }
}

void Converter::NoPrototypes(LigRecord* r, uint8_t y, const char* kindText) {
  report_.Report(Message::Error("No prototypes for character " + pass_.Code(y) + " from " +
                                ComponentFontText(pass_.slot, f_))
                     .Then(std::string("LIGTABLE record ") + kindText + " is discarded."));
  r->state = LigState::Idle;
  dropped_ = true;
}

void Converter::Illegal(LigRecord* r, const std::string& what) {
  report_.Report(Message::Error(what + " is illegal here").Then("LIGTABLE record is discarded."));
  r->state = LigState::Idle;
}

const std::vector<uint8_t>& Converter::RightCodes(const LigRecord* r, uint8_t c) {
  if (r->kind == TLig::Krn) return p_[c];
  ligatureCodes_.clear();
  for (uint8_t v : p_[c])
    if (!IsComposite(pass_.chars[v])) ligatureCodes_.push_back(v);
  return ligatureCodes_;
}

uint8_t Converter::Inserted(uint8_t x) const {
  for (uint8_t v : p_[x])
    if (!IsComposite(pass_.chars[v])) return v;
  return p_[x].front();
}

void Converter::RetargetRight(LigList& list, LigRecord* r) {
  const uint8_t c = r->char1;
  const std::vector<uint8_t>& codes = RightCodes(r, c);
  if (font_.boundaryChar == c) {
    // Both the boundary and a used character: the record serves the
    // boundary, its copies the character's codes.
    r->char1 = outBoundary_;
    r->state = LigState::Bound;
    InsertCopies(list, r, codes, 0);
  } else if (codes.empty()) {
    // A ligature with composites only on its right would drop their accents.
    r->state = LigState::Idle;
    dropped_ = true;
  } else {
    r->char1 = codes.front();
    InsertCopies(list, r, codes, 1);
  }
}

void Converter::RetargetInstruction(LigList& list, LigRecord* r) {
  const uint8_t c = r->char1;
  if (r->kind == TLig::Krn) {
    if (r->state == LigState::Bound) r->char1 = outBoundary_;
    else if (p_[c].empty()) NoPrototypes(r, c, "[KRN]");
    else RetargetRight(list, r);
    return;
  }
  const uint8_t x = r->char2;
  if (p_[x].empty()) {
    NoPrototypes(r, x, "[LIG]");
  } else if (r->state == LigState::Bound) {
    r->char1 = outBoundary_;
    r->char2 = Inserted(x);
  } else if (p_[c].empty()) {
    NoPrototypes(r, c, "[LIG]");
  } else {
    r->char2 = Inserted(x);
    RetargetRight(list, r);
  }
}

void Converter::RetargetMain() {
  LigList& list = font_.ligList;
  for (LigRecord* r = list.head; r != nullptr; r = r->next) {
    // Most records of a font are dead (Idle, Replaced or Deleted): one test
    // passes over them.
    const LigState state = r->state;
    if (!IsActiveState(state)) continue;
    if (state == LigState::Added) {
      // An Added SKIP, too, has its count settled by RecountSkips.
      if (r->kind == TLig::Skip) activeSkip_ = true;
      continue;
    }
    switch (r->kind) {
      case TLig::Label: {
        const uint8_t c = r->char1;
        if (p_[c].empty()) {
          NoPrototypes(r, c, "[LABEL]");
          droppedLabels_.push_back(r);
        } else {
          r->char1 = p_[c].front();
          InsertCopies(list, r, p_[c], 1);
        }
        break;
      }
      case TLig::LabelBoundary:
        Illegal(r, "LABEL BOUNDARYCHAR");
        break;
      case TLig::Stop:
        break;
      case TLig::Skip:
        activeSkip_ = true;
        break;
      default:
        RetargetInstruction(list, r);
        break;
    }
  }
}

void Converter::RetargetBoundary() {
  LigList& list = font_.boundaryList;
  for (LigRecord* r = list.head; r != nullptr; r = r->next) {
    if (r->state != LigState::Active && r->state != LigState::Bound) continue;
    switch (r->kind) {
      case TLig::Label: Illegal(r, "LABEL"); break;
      case TLig::LabelBoundary: Illegal(r, "LABEL BOUNDARYCHAR"); break;
      case TLig::Stop: Illegal(r, "STOP"); break;
      case TLig::Skip: Illegal(r, "SKIP"); break;
      default: RetargetInstruction(list, r); break;
    }
  }
}

// A dropped label leaves its program behind. The instructions that no
// other label's program executes can no longer be reached by any
// character: they go.
void Converter::DropOrphanedPrograms() {
  if (droppedLabels_.empty()) return;
  LigList& list = font_.ligList;
  // What the live programs execute. A walk that comes to a record another
  // walk has executed goes on exactly as that one did, so it stops there.
  std::unordered_set<const LigRecord*> reached;
  auto executes = [](WalkStep step) {
    return step == WalkStep::Execute || step == WalkStep::Skip || step == WalkStep::Stop;
  };
  for (LigRecord* r = list.head; r != nullptr; r = r->next) {
    if (!IsLabel(r->kind) || !IsActiveState(r->state)) continue;
    SkipWalk walk(r, true);
    for (WalkStep step = walk.Next(); step != WalkStep::End; step = walk.Next()) {
      if (!executes(step)) continue;
      if (!reached.insert(walk.Record()).second || step == WalkStep::Stop) break;
    }
  }
  for (LigRecord* label : droppedLabels_) {
    SkipWalk walk(label, true);
    for (WalkStep step = walk.Next(); step != WalkStep::End; step = walk.Next()) {
      if (step != WalkStep::Execute) {
        if (step == WalkStep::Stop) break;
        continue;
      }
      LigRecord* r = walk.Record();
      if (reached.count(r) != 0) break;  // from here on a live program's
      if (IsActiveState(r->state)) r->state = LigState::Idle;
    }
  }
}

// Dropped records can leave a program empty (a LABEL and a bare STOP,
// which vptovf rejects), a SKIP over nothing, or an orphaned program: the
// labels, STOP and SKIP records are settled again as after the cleaning
// pass.
void Converter::SettleAfterDrops() {
  if (!dropped_) return;
  DropOrphanedPrograms();
  TraceLabels(report_, pass_.settings, pass_.ligPool, font_.ligList);
}

void Converter::Run() {
  for (auto& codes : p_) codes.clear();
  Scale(ScaleFactor());
  BuildPrototypes();
  // A main list the cleaning pass left without an active record has
  // nothing to retarget, and no active SKIP.
  if (!font_.ligListIdle) RetargetMain();
  font_.ligListIdle = false;
  RetargetBoundary();
  SettleAfterDrops();
  // RecountSkips works on active SKIPs alone. RetargetMain changes no SKIP
  // and inserts none; only the trace after dropped records may turn
  // records into active ones. Without an active SKIP the recount would
  // change nothing, and its walk over the records is saved.
  if (activeSkip_ || dropped_) RecountSkips(report_, pass_.ligPool, font_.ligList);
}

}  // namespace

void ConversionPass(const FontPass& pass) { Converter(pass).Run(); }

}  // namespace glymix
