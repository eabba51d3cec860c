/*
 * Shrinks by trial: the table is rerun with a piece of its text cut out, and the cut stays only if
 * the run still fails with the class of the first run. Lists finds what can be cut, Without cuts
 * it, and ReduceTable tries wide cuts before narrow ones. After each kept cut the spans are worked
 * out anew, since they are offsets into the longer text.
 */
#include "table_reducer.h"

#include <vector>

namespace glymix_gen {
namespace {

struct Span {
  std::size_t begin = 0, end = 0;  // the "(" and one past the ")"
};

// Every parenthesised list of the text, outer lists before the lists
// inside them.
std::vector<Span> Lists(const std::string& text) {
  std::vector<Span> spans;
  std::vector<std::size_t> open;
  std::vector<std::pair<int, Span>> byDepth;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') open.push_back(i);
    if (text[i] == ')' && !open.empty()) {
      const Span s{open.back(), i + 1};
      open.pop_back();
      // Lists arrive in the order they close, so those of one depth are in text order: "(A (B))
      // (C)" stores B at depth 1, A at 0, C at 0, and the loop below returns A, C, B.
      byDepth.emplace_back(static_cast<int>(open.size()), s);
    }
  }
  for (int depth = 0;; ++depth) {
    bool any = false;
    for (const auto& [d, s] : byDepth)
      if (d == depth) {
        spans.push_back(s);
        any = true;
      }
    if (!any) break;
  }
  return spans;
}

// The text without the span, and without the blank line it may leave.
std::string Without(const std::string& text, const Span& s) {
  std::string out = text.substr(0, s.begin) + text.substr(s.end);
  std::size_t lineStart = out.rfind('\n', s.begin == 0 ? 0 : s.begin - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  std::size_t lineEnd = out.find('\n', s.begin);
  // True when only spaces are left on the line, which then goes with its newline.
  if (lineEnd != std::string::npos && out.find_first_not_of(' ', lineStart) == lineEnd)
    out.erase(lineStart, lineEnd - lineStart + 1);
  return out;
}

}  // namespace

Reduction ReduceTable(const GeneratedTable& table, const FontSource& fonts, const RunOptions& options) {
  RunOptions quiet = options;
  quiet.keep = RunOptions::Keep::Never;
  Reduction r;
  r.table = table;
  const RunResult first = RunGeneratedTable(table, fonts, quiet);
  ++r.runs;
  r.failureClass = first.Class();
  if (!first.Failed()) return r;
  auto sameFailure = [&](const std::string& text) {
    GeneratedTable candidate = r.table;
    candidate.text = text;
    const RunResult result = RunGeneratedTable(candidate, fonts, quiet);
    ++r.runs;
    return result.Failed() && result.Class() == r.failureClass;
  };
  bool changed = true;
  while (changed) {
    changed = false;
    const std::vector<Span> spans = Lists(r.table.text);
    // Halves, quarters ... of the top-level operators first, then one
    // list at a time.
    std::vector<Span> top;
    for (const Span& s : spans) {
      bool inside = false;
      for (const Span& t : top) inside = inside || (s.begin > t.begin && s.end <= t.end);
      if (!inside) top.push_back(s);
    }
    // With 9 top-level operators the chunks are 4, then 2; the ninth fits in neither and gets its
    // turn in the one-list pass below.
    for (std::size_t chunk = top.size() / 2; chunk >= 2 && !changed; chunk /= 2) {
      for (std::size_t i = 0; i + chunk <= top.size(); i += chunk) {
        const Span s{top[i].begin, top[i + chunk - 1].end};
        const std::string text = Without(r.table.text, s);
        if (sameFailure(text)) {
          r.table.text = text;
          changed = true;
          break;
        }
      }
    }
    if (changed) continue;
    // Reached only when no chunk could go. Each kept cut removes at least one pair of parentheses,
    // so the outer loop must end, and it does so when no single list can be spared.
    for (const Span& s : spans) {
      const std::string text = Without(r.table.text, s);
      if (sameFailure(text)) {
        r.table.text = text;
        changed = true;
        break;
      }
    }
  }
  return r;
}

}  // namespace glymix_gen
