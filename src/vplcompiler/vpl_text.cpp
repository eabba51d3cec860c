/*
 * Fits strings to what a VPL property can hold and tells the caller through flags what had to
 * change. Both fitting functions filter bytes first, then strip leading blanks, then cut, so the
 * limit counts only characters that survived those steps. They treat parentheses differently:
 * property text keeps matched pairs, header strings keep none. IsSpecialText only tests a text and
 * changes nothing.
 */
#include "vplcompiler/vpl_text.h"

#include <vector>

#include "base/number_format.h"

namespace glymix::vpl {
namespace {

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t b = text.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : text.substr(b);
}

// True when every ")" closes an earlier "(" and every "(" is closed.
bool Balanced(std::string_view text) {
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    // A final depth of zero is not enough: ")(" ends at 0 but must fail at its first character.
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

}  // namespace

FittedText FitPropertyText(std::string_view text, std::size_t limit) {
  FittedText out;
  std::string kept;
  for (char c : text) {
    if (IsTextByte(static_cast<uint8_t>(c))) kept += c;
    else out.droppedBytes = true;
  }
  kept = std::string(WithoutLeadingBlanks(kept));
  if (kept.size() > limit) {
    kept.resize(limit);
    out.cut = true;
  }
  // Parentheses without a partner in what is kept go; the rest of the
  // text keeps its lists.
  std::vector<bool> drop(kept.size(), false);
  // Holds the positions of "(" still waiting for a partner. Matching runs after the cut because
  // the cut can remove a ")": "a(b)" with limit 3 becomes "a(b", then "ab", with both cut and
  // droppedParens set.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] == '(') {
      open.push_back(i);
    } else if (kept[i] == ')') {
      if (open.empty()) drop[i] = true;
      else open.pop_back();
    }
  }
  for (std::size_t i : open) drop[i] = true;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (drop[i]) out.droppedParens = true;
    else out.text += kept[i];
  }
  // A dropped parenthesis may have stood after the leading blanks.
  out.text = std::string(WithoutLeadingBlanks(out.text));
  return out;
}

FittedText FitHeaderString(std::string_view text, std::size_t limit) {
  FittedText out;
  std::string kept;
  for (char c : text) {
    if (!IsTextByte(static_cast<uint8_t>(c))) {
      out.droppedBytes = true;
    } else if (c == '(' || c == ')') {
      out.droppedParens = true;
    } else if (c >= 'a' && c <= 'z') {
      out.upperCased = true;
      kept += static_cast<char>(c - 'a' + 'A');
    } else {
      kept += c;
    }
  }
  out.text = std::string(WithoutLeadingBlanks(kept));
  if (out.text.size() > limit) {
    out.text.resize(limit);
    out.cut = true;
  }
  return out;
}

bool IsSpecialText(std::string_view text) {
  for (char c : text)
    if (!IsTextByte(static_cast<uint8_t>(c))) return false;
  return Balanced(text);
}

std::string HexDigits(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) out += FormatHex2(static_cast<uint8_t>(c));
  return out;
}

}  // namespace glymix::vpl
