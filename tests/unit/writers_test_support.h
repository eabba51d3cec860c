#pragma once
// Helpers for the tests of the output writers: model state built by hand,
// LOG files read back.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/run_context.h"

namespace glymix::testing {

// Appends a record to a list, drawn from the run's pool: for writer tests
// that need exact values; lists are otherwise written with lig_builder.h.
inline LigRecord& AddLig(RunContext& ctx, LigList& list, TLig kind, uint8_t char1 = 0,
                         uint8_t char2 = 0, long double kern = 0.0L,
                         LigState state = LigState::Active) {
  LigRecord* r = ctx.model.ligPool.New();
  r->kind = kind;
  r->char1 = char1;
  r->char2 = char2;
  r->kern = kern;
  r->state = state;
  list.PushBack(r);
  return *r;
}

// The lines of a text file written with CR LF ends; every line must end so.
inline std::vector<std::string> ReadCrLfLines(const std::string& path, bool* allCrLf = nullptr) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  bool ok = true;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos) {
      ok = false;
      lines.push_back(text.substr(start));
      break;
    }
    std::size_t end = lf;
    if (end > start && text[end - 1] == '\r') {
      --end;
    } else {
      ok = false;
    }
    lines.push_back(text.substr(start, end - start));
    start = lf + 1;
  }
  if (allCrLf) *allCrLf = ok;
  return lines;
}

}  // namespace glymix::testing
