#pragma once
// LIGTABLE records and the linked lists that hold ligature/kern programs.
//
// Records are allocated from a pool that lives for the whole run, so that
// the engine can link, unlink and copy records freely while no pointer can
// ever dangle; "freeing" a record means unlinking it from every list. The
// purge hands the records it unlinks back to the pool, which gives them
// out again, so that a run of many large fonts holds the records of about
// one font at a time.

#include <cstdint>
#include <deque>
#include <vector>

#include "base/source_position.h"

namespace glymix {

enum class TLig : uint8_t {
  Label = 0,
  LabelBoundary = 1,
  Krn = 2,
  Stop = 3,
  Skip = 4,
  Lig = 5,
  SlashLig = 6,        // /LIG
  SlashLigGt = 7,      // /LIG>
  LigSlash = 8,        // LIG/
  LigSlashGt = 9,      // LIG/>
  SlashLigSlash = 10,  // /LIG/
  SlashLigSlashGt = 11,    // /LIG/>
  SlashLigSlashGtGt = 12,  // /LIG/>>
};

enum class LigState : uint8_t {
  Idle = 0,
  Replaced = 1,
  Deleted = 2,
  Active = 3,
  Bound = 4,
  Added = 5,
};

struct LigRecord {
  LigRecord* next = nullptr;
  LigState state = LigState::Idle;
  TLig kind = TLig::Label;
  uint8_t char1 = 0;  // LABEL: labelled char; KRN/LIG: right char; SKIP: count
  uint8_t char2 = 0;  // LIG family: inserted char
  long double kern = 0.0L;
  SourcePosition at;  // the operator of a MAP TABLE's LIGTABLE that made it
};

inline bool IsLigFamily(TLig k) { return static_cast<uint8_t>(k) >= 5; }
inline bool IsInstruction(TLig k) { return k == TLig::Krn || IsLigFamily(k); }
inline bool IsLabel(TLig k) { return k == TLig::Label || k == TLig::LabelBoundary; }
inline bool IsActiveState(LigState s) {
  return s == LigState::Active || s == LigState::Bound || s == LigState::Added;
}


// A singly linked list with its first and last record.
struct LigList {
  LigRecord* head = nullptr;
  LigRecord* tail = nullptr;

  bool empty() const { return head == nullptr; }
  void clear() { head = tail = nullptr; }
  // Inline: a font's list is built record by record.
  void PushBack(LigRecord* r) {
    r->next = nullptr;
    (tail ? tail->next : head) = r;
    tail = r;
  }
  // Links `other` after the last record of this list and empties `other`.
  void Append(LigList& other);
  // Recomputes tail after records were linked in by hand.
  void FixTail();
  std::size_t size() const;
};

// Owner of every LigRecord of a run.
class LigPool {
 public:
  // A record at its start values. Inline, as Copy: a font's lists are
  // made of many thousand records.
  LigRecord* New() {
    if (released_.empty()) return &records_.emplace_back();
    LigRecord* r = released_.back();
    released_.pop_back();
    *r = LigRecord{};
    return r;
  }
  // All fields, next kept as in r.
  LigRecord* Copy(const LigRecord& r) {
    if (released_.empty()) return &records_.emplace_back(r);
    LigRecord* reused = released_.back();
    released_.pop_back();
    *reused = r;
    return reused;
  }
  // Takes back a record that no list holds any more; New and Copy may give
  // it out again. The record itself is left as it is until then.
  void Release(LigRecord* r) { released_.push_back(r); }
  std::size_t allocated() const { return records_.size(); }
 private:
  std::deque<LigRecord> records_;
  std::vector<LigRecord*> released_;
};

}  // namespace glymix
