#include "engine/cleaning_pass.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/number_format.h"
#include "engine/lig_program.h"
#include "model/skip_walk.h"

namespace glymix {
namespace {

// Sources of the JWNCYR mapping for output codes 128..255; 0 means none.
constexpr std::array<uint8_t, 128> kJwncyrSource = {
    // 80
    0x41, 0x42, 0x56, 0x47, 0x44, 0x45, 0x11, 0x5A, 0x49, 0x12, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50,
    // 90
    0x52, 0x53, 0x54, 0x55, 0x46, 0x48, 0x43, 0x51, 0x58, 0x57, 0x5F, 0x59, 0x5E, 0x03, 0x10, 0x17,
    // A0
    0x61, 0x62, 0x76, 0x67, 0x64, 0x65, 0x19, 0x7A, 0x69, 0x1A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70,
    // B0, C0, D0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // E0
    0x72, 0x73, 0x74, 0x75, 0x66, 0x68, 0x63, 0x71, 0x78, 0x77, 0x7F, 0x79, 0x7E, 0x0B, 0x18, 0x1F,
    // F0
    0x13, 0x1B, 0x7D, 0x3C, 0x3E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

using RecordIndex = std::array<std::vector<LigRecord*>, 256>;

// The codes a record names: a LABEL its character, a KRN its right
// character, a LIG-family record its right and (if other) its inserted
// character.
template <class Visit>
void ForEachNamedCode(const LigRecord* r, Visit&& visit) {
  if (r->kind == TLig::Label || r->kind == TLig::Krn) {
    visit(r->char1);
  } else if (IsLigFamily(r->kind)) {
    visit(r->char1);
    if (r->char2 != r->char1) visit(r->char2);
  }
}

// Per character, the records of a list that name it, in list order: one
// block for the whole list (counted first, then filled), so that indexing
// a font's thousands of records costs two walks and one allocation.
class FlatRecordIndex {
 public:
  void Build(const LigList& list) {
    std::array<uint32_t, 257> count{};
    for (const LigRecord* r = list.head; r != nullptr; r = r->next)
      ForEachNamedCode(r, [&](uint8_t c) { ++count[c + 1]; });
    for (std::size_t c = 1; c < 257; ++c) count[c] += count[c - 1];
    start_ = count;
    refs_.assign(start_[256], nullptr);
    for (LigRecord* r = list.head; r != nullptr; r = r->next)
      ForEachNamedCode(r, [&](uint8_t c) { refs_[count[c]++] = r; });
  }
  std::span<LigRecord* const> operator[](uint8_t c) const {
    return {refs_.data() + start_[c], refs_.data() + start_[c + 1u]};
  }

 private:
  std::array<uint32_t, 257> start_{};
  std::vector<LigRecord*> refs_;
};

// Follows the program behind `label` by the skip rule. `onSkip` sees every
// SKIP met outside a skip range, `onInstruction` every instruction
// executed, `onStop` the STOP that ends the program. The cleaning pass
// runs before the engine inserts copies, so no range is stretched.
template <class OnInstruction, class OnSkip, class OnStop>
void FollowProgram(LigRecord* label, OnInstruction&& onInstruction, OnSkip&& onSkip,
                   OnStop&& onStop) {
  SkipWalk walk(label, false);
  for (;;) {
    switch (walk.Next()) {
      case WalkStep::Execute:
        onInstruction(walk.Record());
        break;
      case WalkStep::Skip:
        onSkip(walk.Record());
        break;
      case WalkStep::Stop:
        onStop(walk.Record());
        return;
      case WalkStep::End:
        return;
      case WalkStep::Label:
      case WalkStep::Passed:
        break;
    }
  }
}

// The state of one cleaning pass over one font.
class Cleaner {
 public:
  explicit Cleaner(const FontPass& pass)
      : pass_(pass), report_(pass.report), settings_(pass.settings), options_(pass.work.options),
        f_(pass.font), font_(pass.work), chars_(pass.work.chars), out_(pass.chars),
        slot_(pass.slot), ligPool_(pass.ligPool), mode_(options_.includeChar),
        fontText_(ComponentFontText(slot_, f_)) {}

  void Run();

 private:
  bool Exists(uint8_t c) const { return chars_[c].present; }
  bool HasBoundary(uint8_t b) const {
    return font_.boundaryChar == b;
  }
  std::string Code(uint8_t c) const { return settings_.CharCode(c); }
  const std::string& FontText() const { return fontText_; }

  void IndexRecords();
  void DropLargerAttributes();
  void ApplyDiscardList();
  void AutoMap();
  void ResetChars();
  void BuildBoundaryProgram();
  void RequestMappingSources();
  void RequestFromBoundaryProgram();
  void Closure();
  void SettleRefusedReferences();

  void MapOutputCode(uint8_t code, uint8_t source, bool phantom);
  void AutoMapChar(uint8_t s, uint8_t t, bool p);
  void ByName(bool p);
  void DiscardChar(uint8_t c);
  bool IncludeChar(uint8_t c);
  bool DecideReference(LigRecord* r, uint8_t b, bool isRight, const std::string& label);

  const FontPass& pass_;
  Reporter& report_;
  RunSettings& settings_;
  const FontOptions& options_;
  const uint8_t f_;
  WorkFont& font_;
  FontCharTable& chars_;
  VirtualCharTable& out_;
  FontSlot& slot_;
  LigPool& ligPool_;
  const IncludeCharMode mode_;
  const std::string fontText_;  // "font D 1 (cmmi10)"
  std::string occupiedTail_;    // " of font D 1 (cmmi10): occupied already", once needed
  Message occupied_ = Message::Warning(std::string());  // AutoMapChar's, made over for each

  // DISCARD list entries of this font, kept in step with the list.
  std::array<bool, 256> listedDiscard_{};
  // Per character: the records of the main and the boundary list that
  // name it (as label, right character or inserted character). Only a
  // discarded character needs the main list's index, so it is made when
  // the first one is (the pass adds no record to that list); a font whose
  // characters all stay is not indexed.
  FlatRecordIndex mainRefs_;
  bool mainRefsBuilt_ = false;
  RecordIndex boundaryRefs_;
  // Per character: its LABEL record of the main list that counts (a label
  // repeated later in the list does not), or none.
  std::array<LigRecord*, 256> labels_{};
  // Per character: the boundary-list instructions whose right character
  // it is, in list order.
  RecordIndex boundaryByRight_;
  // References that INCLUDECHAR does not follow, in the order met: the
  // record stays only if its character is in the virtual font by the end
  // of the closure (added through another reference, or mapped by the
  // table), as it would be when the resulting MAP TABLE is read back.
  struct Refused {
    LigRecord* record;
    uint8_t character;
    LigState stateBefore;
    std::string label;
  };
  std::vector<Refused> refused_;
  // A program of the main list was followed (IncludeChar): until then
  // every record of that list is Idle or Deleted.
  bool programFollowed_ = false;
};

void AddRefs(RecordIndex& index, LigRecord* r) {
  ForEachNamedCode(r, [&](uint8_t c) { index[c].push_back(r); });
}

void Cleaner::IndexRecords() {
  for (LigRecord* r = font_.boundaryList.head; r != nullptr; r = r->next)
    AddRefs(boundaryRefs_, r);
  for (const DiscardEntry& e : settings_.discardList)
    if (e.font == f_ && e.character < 256) listedDiscard_[e.character] = true;
}

void Cleaner::DropLargerAttributes() {
  for (int c = 0; c < 256; ++c) {
    FontChar& ch = chars_[c];
    if (!ch.present || ch.largerKind == LargerKind::None) continue;
    ch.largerKind = LargerKind::None;
    report_.Report(
        Message::Warning("Attribute VARCHAR/NEXTLARGER is deleted")
            .Then("(character " + Code(static_cast<uint8_t>(c)) + " from " + FontText() + ")."));
  }
}

void Cleaner::ApplyDiscardList() {
  // DiscardChar may put new entries at the front; those lie behind the walk.
  for (const DiscardEntry& e : settings_.discardList) {
    if (e.font != f_ || e.character > 255) continue;
    const uint8_t c = static_cast<uint8_t>(e.character);
    chars_[c].work = TWork::DiscardRequested;
    DiscardChar(c);
  }
}

void Cleaner::AutoMap() {
  const bool p = slot_.phantom;
  auto same = [&](int from, int to) {
    for (int c = from; c <= to; ++c)
      AutoMapChar(static_cast<uint8_t>(c), static_cast<uint8_t>(c), p);
  };
  switch (slot_.autoMap) {
    case AutoMapMode::None:
      break;
    case AutoMapMode::Full:
      same(0, 255);
      break;
    case AutoMapMode::SevenToEight:
      for (int c = 128; c <= 255; ++c)
        AutoMapChar(static_cast<uint8_t>(c - 128), static_cast<uint8_t>(c), p);
      break;
    case AutoMapMode::EightToSeven:
      for (int c = 0; c <= 127; ++c)
        AutoMapChar(static_cast<uint8_t>(c + 128), static_cast<uint8_t>(c), p);
      break;
    case AutoMapMode::EightToEight:
      same(128, 255);
      break;
    case AutoMapMode::SevenToSeven:
      same(0, 127);
      break;
    case AutoMapMode::Jwncyr:
      for (int c = 128; c <= 255; ++c) {
        const uint8_t s = kJwncyrSource[c - 128];
        if (s != 0) AutoMapChar(s, static_cast<uint8_t>(c), p);
      }
      break;
    case AutoMapMode::Cyrtug:
      same(128, 175);
      same(224, 239);
      break;
    case AutoMapMode::ByName:
      ByName(p);
      break;
  }
}

// Every free code of the virtual font's encoding takes the glyph of the
// same name from this font, where it has one.
void Cleaner::ByName(bool p) {
  const std::optional<GlyphNames>& own = slot_.glyphNames;
  const std::optional<GlyphNames>& wanted = settings_.outputNames;
  if (!wanted || !own) {
    report_.Report(Message::Error("BYNAME of font D " + FormatInt(f_) + " maps nothing:")
                       .Then(!wanted ? "the virtual font has no ENCODING in OUTPUT"
                                     : "the font has no glyph names"));
    return;
  }
  for (int c = 0; c < 256; ++c) {
    const uint8_t t = static_cast<uint8_t>(c);
    if (!wanted->Has(t) || out_[t].glyph != GlyphSource::Unknown) continue;
    if (const std::optional<uint8_t> s = own->Code(wanted->names[t])) AutoMapChar(*s, t, p);
  }
}

void Cleaner::ResetChars() {
  // A reference to the font's boundary code is a reference to the
  // boundary when the font has no such character: that code is not
  // discarded (unless the DISCARD list names it for this font), so that
  // DecideReference makes such records Bound and boundary kerns survive.
  for (int c = 0; c < 256; ++c) {
    FontChar& ch = chars_[c];
    ch.mark = false;
    ch.included = false;
    ch.work = ch.present ? TWork::NoWork : TWork::DiscardRequested;
  }
  if (const std::optional<uint8_t> b = font_.boundaryChar;
      b && !chars_[*b].present && !listedDiscard_[*b])
    chars_[*b].work = TWork::NoWork;
}

void Cleaner::BuildBoundaryProgram() {
  font_.boundaryList.clear();
  for (auto& refs : boundaryRefs_) refs.clear();
  // Every record starts undecided; a label that an earlier record of the
  // list already carries stays deleted, so that the reading check's
  // verdict on a repeated label holds. Only the first boundary label
  // counts, so the one walk that settles the states also finds the
  // boundary program.
  std::array<bool, 256> seen{};
  LigRecord* boundaryLabel = nullptr;
  for (LigRecord* r = font_.ligList.head; r != nullptr; r = r->next) {
    r->state = LigState::Idle;
    if (!IsLabel(r->kind)) continue;  // one test for the many instructions
    if (r->kind == TLig::Label) {
      if (seen[r->char1]) r->state = LigState::Deleted;
      else labels_[r->char1] = r;
      seen[r->char1] = true;
    } else {
      if (boundaryLabel != nullptr) r->state = LigState::Deleted;
      else boundaryLabel = r;
    }
  }
  if (boundaryLabel == nullptr) return;
  FollowProgram(
      boundaryLabel,
      [&](LigRecord* instr) {
        LigRecord* copy = ligPool_.Copy(*instr);
        copy->next = nullptr;
        copy->state = LigState::Idle;
        font_.boundaryList.PushBack(copy);
        AddRefs(boundaryRefs_, copy);
        boundaryByRight_[copy->char1].push_back(copy);
      },
      [](LigRecord*) {}, [](LigRecord*) {});
}

void Cleaner::RequestMappingSources() {
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    VirtualChar& e = out_[v];
    if (e.map.font == f_ && MappedFromRealFont(e)) {
      const uint8_t s = e.map.character;
      if (Exists(s)) {
        chars_[s].work = TWork::IncludeRequested;
        chars_[s].mark = true;
      } else {
        DiscardUnmappedCode(pass_, v, s);
      }
    }
    if (e.tfm.data && e.tfm.font == f_ && !Exists(e.tfm.character)) {
      // A font whose file was not found lacks everything; that was said.
      if (!font_.missing)
        report_.Report(Message::Error("Character " + Code(v) + " uses TFM data from character " +
                                      Code(e.tfm.character))
                           .Then(15, "in " + FontText() + " which does not contain")
                           .Then(15, "this character. Attribute TFMFONT/TFMCHAR is deleted.")
                           .At(e.at));
      e.tfm.fontGiven = false;
      e.tfm.characterGiven = false;
      e.tfm.data = false;
    }
  }
}

void Cleaner::RequestFromBoundaryProgram() {
  if (mode_ == IncludeCharMode::AllChar) {
    for (FontChar& ch : chars_)
      if (ch.present && ch.work == TWork::NoWork) ch.work = TWork::IncludeRequested;
    return;
  }
  if (mode_ == IncludeCharMode::NoLigTable) return;
  const bool kerns = mode_ == IncludeCharMode::KrnData || mode_ == IncludeCharMode::LigTable;
  const bool ligs = mode_ == IncludeCharMode::LigData || mode_ == IncludeCharMode::LigTable;
  const std::string label = "BOUNDARYCHAR";
  for (LigRecord* r = font_.boundaryList.head; r != nullptr; r = r->next) {
    if (r->state != LigState::Idle) continue;
    if (r->kind == TLig::Krn) {
      if (kerns) DecideReference(r, r->char1, true, label);
    } else if (IsLigFamily(r->kind) && ligs) {
      DecideReference(r, r->char1, true, label);
      DecideReference(r, r->char2, false, label);
    }
  }
}

void Cleaner::Closure() {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = 0; i < 256; ++i) {
      const uint8_t c = static_cast<uint8_t>(i);
      switch (chars_[c].work) {
        case TWork::IncludeRequested:
          if (IncludeChar(c)) changed = true;
          break;
        case TWork::DiscardRequested:
          DiscardChar(c);
          break;
        case TWork::NoWork:
          break;
      }
    }
  }
}

void Cleaner::SettleRefusedReferences() {
  for (const Refused& x : refused_) {
    if (chars_[x.character].included) {
      x.record->state = x.stateBefore == LigState::Bound ? LigState::Bound : LigState::Active;
      continue;
    }
    report_.Report(Message::Info("... Character " + Code(x.character) + " in " + FontText() +
                                 " referenced in LIGTABLE")
                       .Then(7, "for LABEL " + x.label + " is absent in map table.")
                       .Then(7, "LIGTABLE record is discarded."));
  }
}

void Cleaner::MapOutputCode(uint8_t code, uint8_t source, bool phantom) {
  VirtualChar& e = out_[code];
  e.glyph = GlyphSource::Mapped;
  e.map.character = source;
  e.map.font = f_;
  e.map.characterGiven = true;
  e.map.fontGiven = true;
  e.phantom = phantom;
  e.at = slot_.at;  // the MAPFONT whose automap made it
}

// Puts `text` at `at`; returns the end.
char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Puts the decimal digits of `v` at `at`; returns the end.
char* PutDecimal(char* at, int v) { return std::to_chars(at, at + 11, v).ptr; }

void Cleaner::AutoMapChar(uint8_t s, uint8_t t, bool p) {
  if (!Exists(s) || listedDiscard_[s]) return;
  if (out_[t].glyph == GlyphSource::Unknown) {
    MapOutputCode(t, s, p);
    return;
  }
  // A table that maps a font over another may meet this for every code
  // of every font: one message is kept, its texts are made in a buffer on
  // the stack and copied over the last ones, in the room those took.
  Message& m = occupied_;
  if (m.more.empty()) m.Then(std::string());
  char line[96];
  char* end = Put(line, "character ");
  end = PutDecimal(end, t);
  end = Put(end, " is occupied already.");
  m.text.assign(line, end);
  end = Put(line, "Unable to (auto)map this character into character ");
  end = PutDecimal(end, s);
  end = Put(end, " from font ");
  end = PutDecimal(end, f_);
  end = Put(end, ".");
  m.more.front().text.assign(line, end);
  // Over a run of codes, standard error has one line for them all; the
  // text of the code (as Code gives it) is made only if the list needs it.
  if (s == t) {
    if (occupiedTail_.empty()) occupiedTail_ = " of " + FontText() + ": occupied already";
    m.PerCode(s, settings_.outputCharForm, settings_.outputNumberForm, occupiedTail_);
  } else {
    m.perCode = {};
  }
  report_.Report(m);
}

void Cleaner::DiscardChar(uint8_t c) {
  FontChar& ch = chars_[c];
  if (ch.work != TWork::DiscardRequested)
    report_.Report(Message::Error("Call to DISCARD CHAR with illegal TWORK attribute").Internal());
  if (ch.included)
    report_.Report(Message::Error("Attempt to discard already included character.").Internal());
  if (ch.present)
    report_.Report(Message::Info("... Character " + Code(c) + " in " + FontText() + " is deleted"));
  ch.present = false;
  ch.included = false;
  ch.work = TWork::NoWork;
  if (options_.newDiscard && !listedDiscard_[c]) {
    settings_.discardList.push_front(DiscardEntry{c, f_});
    listedDiscard_[c] = true;
  }
  if (!mainRefsBuilt_) {
    mainRefs_.Build(font_.ligList);
    mainRefsBuilt_ = true;
  }
  for (LigRecord* r : mainRefs_[c]) r->state = LigState::Deleted;
  for (LigRecord* r : boundaryRefs_[c]) r->state = LigState::Deleted;
}

bool Cleaner::DecideReference(LigRecord* r, uint8_t b, bool isRight, const std::string& label) {
  const FontChar& ch = chars_[b];
  if (r->state == LigState::Deleted || ch.work == TWork::DiscardRequested) {
    r->state = LigState::Deleted;
    return false;
  }
  if (!ch.present) {
    if (isRight && HasBoundary(b)) {
      r->state = LigState::Bound;
      return false;
    }
    report_.Report(Message::Info("...... Character " + Code(b) + " in " + FontText())
                       .Then(7, "is not defined. Corresponding KRN and LIG records are deleted."));
    r->state = LigState::Deleted;
    return false;
  }
  auto activate = [r] {
    if (r->state != LigState::Bound) r->state = LigState::Active;
  };
  if (ch.included || ch.work == TWork::IncludeRequested) {
    activate();
    return false;
  }
  const bool isKrn = r->kind == TLig::Krn;
  const bool refused = mode_ == IncludeCharMode::NoLigTable ||
                       (mode_ == IncludeCharMode::LigData && isKrn) ||
                       (mode_ == IncludeCharMode::KrnData && !isKrn);
  if (refused) {
    // Decided when the closure is complete; until then it counts as gone.
    refused_.push_back({r, b, r->state, label});
    r->state = LigState::Deleted;
    return false;
  }
  activate();
  report_.Report(Message::Info("... Character " + Code(b) + " in " + FontText() + " will be added")
                     .Then(7, "to virtual font (it is referenced in LIGTABLE specified")
                     .Then(7, "for the character " + label + ")"));
  chars_[b].work = TWork::IncludeRequested;
  return true;
}

bool Cleaner::IncludeChar(uint8_t c) {
  FontChar& ch = chars_[c];
  if (ch.work != TWork::IncludeRequested)
    report_.Report(Message::Error("Call to INCLUDE CHAR with illegal TWORK attribute").Internal());
  if (!ch.present) {
    report_.Report(Message::Error("Character " + Code(c) + " in " + FontText() + " is deleted")
                       .Bare()
                       .Then(7, "and cannot be included in virtual font"));
    ch.included = false;
    ch.work = TWork::NoWork;
    return false;
  }
  if (ch.included) {
    report_.Report(Message::Error("Character " + Code(c) + " in " + FontText())
                       .Internal()
                       .Then(7, "is already included in virtual font"));
    ch.work = TWork::NoWork;
    return false;
  }
  ch.work = TWork::NoWork;
  if (!ch.mark) {
    // The output BOUNDARYCHAR code is not given away: a character there
    // would take on every kern and ligature that refers to the boundary.
    const uint8_t boundary = settings_.boundaryChar;
    auto isFree = [&](int v) { return out_[v].glyph == GlyphSource::Unknown && v != boundary; };
    int code = -1;
    if (isFree(c)) {
      code = c;
    } else {
      for (int v = 255; v >= 0 && code < 0; --v)
        if (isFree(v)) code = v;
    }
    if (code < 0) {
      // Without an output code the character cannot be part of the
      // virtual font: it is discarded before it ever counts as included.
      report_.Report(Message::Error("There are no free characters in virtual font")
                         .Bare()
                         .Then(7, "to add the character " + Code(c) + " in " + FontText()));
      ch.work = TWork::DiscardRequested;
      DiscardChar(c);
      return false;
    }
    const uint8_t v = static_cast<uint8_t>(code);
    MapOutputCode(v, c, slot_.phantom);
    report_.Report(Message::Info("--- Character " + Code(v) + " from virtual font")
                       .Then(7, "is mapped into character " + Code(c) + " in " + FontText()));
  }
  ch.included = true;
  ch.mark = false;

  bool changed = false;
  const std::string label = Code(c);
  if (LigRecord* l = labels_[c]) {
    programFollowed_ = true;
    l->state = LigState::Active;
    FollowProgram(
        l,
        [&](LigRecord* r) {
          if (r->state != LigState::Idle) return;  // decided by a shared program
          if (DecideReference(r, r->char1, true, label)) changed = true;
          if (IsLigFamily(r->kind) && DecideReference(r, r->char2, false, label)) changed = true;
        },
        [](LigRecord* skip) { skip->state = LigState::Active; },
        [](LigRecord* stop) { stop->state = LigState::Active; });
  }
  for (LigRecord* r : boundaryByRight_[c]) {
    if (r->state != LigState::Idle) continue;
    r->state = LigState::Active;
    if (IsLigFamily(r->kind) && DecideReference(r, r->char2, false, label)) changed = true;
  }
  return changed;
}

void Cleaner::Run() {
  IndexRecords();
  DropLargerAttributes();
  ApplyDiscardList();
  AutoMap();
  ResetChars();
  BuildBoundaryProgram();
  RequestMappingSources();
  RequestFromBoundaryProgram();
  Closure();
  SettleRefusedReferences();
  // Only IncludeChar makes a record of the main list active (a refused
  // reference of that list, too, comes from a program it followed).
  // Without a followed program no label and no STOP or SKIP is active,
  // and the trace would find nothing to settle: a font that gives the
  // virtual font no program saves the two walks over its records.
  if (programFollowed_) TraceLabels(report_, settings_, ligPool_, font_.ligList);
  font_.ligListIdle = !programFollowed_;
}

}  // namespace

void CleaningPass(const FontPass& pass) { Cleaner(pass).Run(); }

}  // namespace glymix
