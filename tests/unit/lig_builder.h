#pragma once
// LIGTABLE lists from a compact text, and back, for readable tests. This
// is the notation new unit tests use (pass_test_support.h keeps an older
// one for the pass tests written with it).
//
// Records are separated by ";". Each is a kind with its fields and an
// optional state mark:
//   LABEL a        LABEL BC        KRN b 1.5      STOP       SKIP 2
//   LIG a b        /LIG/> a b      ...
// A character is one printable letter or sign ("a", "+") or "#n" for the
// code n. The state marks are @I (Idle), @R (Replaced), @D (Deleted),
// @A (Active), @B (Bound) and @+ (Added); without one a record takes the
// default state of the call.

#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/vocabulary.h"
#include "model/lig_list.h"

namespace glymix::testing {

inline const char* StateMark(LigState s) {
  switch (s) {
    case LigState::Idle: return "@I";
    case LigState::Replaced: return "@R";
    case LigState::Deleted: return "@D";
    case LigState::Active: return "@A";
    case LigState::Bound: return "@B";
    case LigState::Added: return "@+";
  }
  return "@?";
}

inline uint8_t ParseCharToken(const std::string& t) {
  if (t.size() > 1 && t[0] == '#') return static_cast<uint8_t>(std::stoi(t.substr(1)));
  if (t.size() == 1) return static_cast<uint8_t>(t[0]);
  throw std::invalid_argument("bad character token: " + t);
}

inline std::string CharToken(uint8_t c) {
  if (c > ' ' && c < 127 && c != ';' && c != '@' && c != '#') return std::string(1, char(c));
  return "#" + std::to_string(c);
}

inline LigList BuildLigList(LigPool& pool, const std::string& text,
                            LigState defaultState = LigState::Idle) {
  LigList list;
  std::stringstream all(text);
  for (std::string item; std::getline(all, item, ';');) {
    std::istringstream in(item);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    LigRecord* r = pool.New();
    r->state = defaultState;
    if (words.back().size() == 2 && words.back()[0] == '@') {
      switch (words.back()[1]) {
        case 'I': r->state = LigState::Idle; break;
        case 'R': r->state = LigState::Replaced; break;
        case 'D': r->state = LigState::Deleted; break;
        case 'A': r->state = LigState::Active; break;
        case 'B': r->state = LigState::Bound; break;
        case '+': r->state = LigState::Added; break;
        default: throw std::invalid_argument("bad state mark: " + words.back());
      }
      words.pop_back();
    }
    const std::string& k = words[0];
    if (k == "LABEL" && words.size() == 2 && (words[1] == "BC" || words[1] == "BOUNDARYCHAR")) {
      r->kind = TLig::LabelBoundary;
    } else if (k == "LABEL") {
      r->kind = TLig::Label;
      r->char1 = ParseCharToken(words.at(1));
    } else if (k == "KRN") {
      r->kind = TLig::Krn;
      r->char1 = ParseCharToken(words.at(1));
      if (words.size() > 2) r->kern = std::stold(words[2]);
    } else if (k == "STOP") {
      r->kind = TLig::Stop;
    } else if (k == "SKIP") {
      r->kind = TLig::Skip;
      r->char1 = static_cast<uint8_t>(std::stoi(words.at(1)));
    } else if (const std::optional<TLig> kind = LigKindFromName(k)) {
      r->kind = *kind;
      r->char1 = ParseCharToken(words.at(1));
      r->char2 = ParseCharToken(words.at(2));
    } else {
      throw std::invalid_argument("bad record: " + item);
    }
    list.PushBack(r);
  }
  return list;
}

// One record in the builder's notation, with its state mark.
inline std::string DescribeRecord(const LigRecord& r) {
  std::string s;
  switch (r.kind) {
    case TLig::Label: s = "LABEL " + CharToken(r.char1); break;
    case TLig::LabelBoundary: s = "LABEL BC"; break;
    case TLig::Krn: {
      s = "KRN " + CharToken(r.char1);
      if (r.kern != 0.0L) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %Lg", r.kern);
        s += buf;
      }
      break;
    }
    case TLig::Stop: s = "STOP"; break;
    case TLig::Skip: s = "SKIP " + std::to_string(r.char1); break;
    default:
      s = std::string(LigKindName(r.kind)) + " " + CharToken(r.char1) + " " + CharToken(r.char2);
      break;
  }
  return s + " " + StateMark(r.state);
}

// The whole list, records joined by "; ".
inline std::string DescribeLigList(const LigList& list) {
  std::string s;
  for (const LigRecord* r = list.head; r; r = r->next) {
    if (!s.empty()) s += "; ";
    s += DescribeRecord(*r);
  }
  return s;
}

// The list's tail is its last record (checks the tail was kept up).
inline bool TailIsLast(const LigList& list) {
  const LigRecord* last = list.head;
  while (last && last->next) last = last->next;
  return last == list.tail;
}

}  // namespace glymix::testing
