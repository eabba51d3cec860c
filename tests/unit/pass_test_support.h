#pragma once
// Helpers for the tests of the per-font passes: LIGTABLE programs written
// in a compact text form, and that form back from a list with the record
// states, so that a whole program can be compared in one line. The form is
// the older of the two; new tests write lists in lig_builder.h's notation.
//
// Records are separated by ";". A record is its kind and arguments:
//   LABEL c | LABELB | KRN c [kern] | STOP | SKIP n | LIG c d (and the
//   other LIG kinds by their property-list names)
// optionally followed by ":State" (Idle, Repl, Del, Act, Bound, Added),
// as in "KRN A:Del".
// A character is a single printable character or "#n" (decimal code).

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_context.h"
#include "model/vocabulary.h"
#include "model/lig_list.h"

namespace glymix::testing {

// Output code v maps character s of font f, both given in the MAP TABLE.
inline VirtualChar& MapCode(RunContext& ctx, uint8_t v, uint8_t s, uint8_t f = 0) {
  VirtualChar& e = ctx.model.chars[v];
  e.glyph = GlyphSource::Mapped;
  e.map.character = s;
  e.map.font = f;
  e.map.characterGiven = e.map.fontGiven = true;
  return e;
}

inline uint8_t ParseChar(const std::string& word) {
  if (word.size() > 1 && word[0] == '#') return static_cast<uint8_t>(std::stoi(word.substr(1)));
  EXPECT_EQ(word.size(), 1u) << "bad character " << word;
  return static_cast<uint8_t>(word.empty() ? 0 : word[0]);
}

inline std::string CharName(uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
    return std::string(1, static_cast<char>(c));
  return "#" + std::to_string(c);
}

inline const char* StateName(LigState s) {
  switch (s) {
    case LigState::Idle: return "Idle";
    case LigState::Replaced: return "Repl";
    case LigState::Deleted: return "Del";
    case LigState::Active: return "Act";
    case LigState::Bound: return "Bound";
    case LigState::Added: return "Added";
  }
  return "?";
}

inline LigState ParseState(const std::string& name) {
  for (LigState s : {LigState::Idle, LigState::Replaced, LigState::Deleted, LigState::Active,
                     LigState::Bound, LigState::Added})
    if (name == StateName(s)) return s;
  ADD_FAILURE() << "bad state " << name;
  return LigState::Idle;
}

inline bool ParseLigKind(const std::string& word, TLig& kind) {
  const std::optional<TLig> k = LigKindFromName(word);
  if (k) kind = *k;
  return k.has_value();
}

// Appends the records of `text` to `list`, taking them from the run's pool.
inline void AddProgram(RunContext& ctx, LigList& list, const std::string& text) {
  std::stringstream all(text);
  for (std::string item; std::getline(all, item, ';');) {
    std::istringstream in(item);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    LigRecord* r = ctx.model.ligPool.New();
    std::string& last = words.back();
    const std::size_t colon = last.rfind(':');
    if (colon != std::string::npos && colon + 1 < last.size()) {
      r->state = ParseState(last.substr(colon + 1));
      if (colon == 0) words.pop_back();
      else last.resize(colon);
    }
    const std::string& k = words[0];
    if (k == "LABEL") {
      r->kind = TLig::Label;
      r->char1 = ParseChar(words.at(1));
    } else if (k == "LABELB") {
      r->kind = TLig::LabelBoundary;
    } else if (k == "KRN") {
      r->kind = TLig::Krn;
      r->char1 = ParseChar(words.at(1));
      if (words.size() > 2) r->kern = std::stold(words[2]);
    } else if (k == "STOP") {
      r->kind = TLig::Stop;
    } else if (k == "SKIP") {
      r->kind = TLig::Skip;
      r->char1 = static_cast<uint8_t>(std::stoi(words.at(1)));
    } else if (ParseLigKind(k, r->kind)) {
      r->char1 = ParseChar(words.at(1));
      r->char2 = ParseChar(words.at(2));
    } else {
      ADD_FAILURE() << "bad record " << item;
    }
    list.PushBack(r);
  }
}

// The list in the text form, every record with its state.
inline std::string Dump(const LigList& list) {
  std::string out;
  for (const LigRecord* r = list.head; r != nullptr; r = r->next) {
    if (!out.empty()) out += "; ";
    switch (r->kind) {
      case TLig::Label: out += "LABEL " + CharName(r->char1); break;
      case TLig::LabelBoundary: out += "LABELB"; break;
      case TLig::Krn: out += "KRN " + CharName(r->char1); break;
      case TLig::Stop: out += "STOP"; break;
      case TLig::Skip: out += "SKIP " + std::to_string(r->char1); break;
      default:
        out += std::string(LigKindName(r->kind)) + " " + CharName(r->char1) + " " +
               CharName(r->char2);
        break;
    }
    out += std::string(":") + StateName(r->state);
  }
  return out;
}

// The n-th record (from 0) of a list.
inline LigRecord* RecordAt(const LigList& list, int n) {
  LigRecord* r = list.head;
  while (r != nullptr && n-- > 0) r = r->next;
  return r;
}

}  // namespace glymix::testing
