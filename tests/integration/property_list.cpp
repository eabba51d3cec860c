/*
 * Turns property list text into a tree of nodes and decodes the numbers in a node's words.
 * ParsePropertyList scans the top level and hands each opening parenthesis to ParseNode, which
 * recurses for sub-lists; both advance one shared position. The Take functions then read a form
 * letter and its value, moving the caller's index past them, so successive calls walk along a
 * parameter list. Malformed input ends in std::runtime_error.
 */
#include "property_list.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace glymix_it {

// Looks at direct children only and compares case exactly; in a parsed tree names are upper case,
// so a lower-case childName finds nothing. The pointer is valid only while children is unchanged.
const PlNode* PlNode::Find(const std::string& childName) const {
  for (const PlNode& child : children)
    if (child.name == childName) return &child;
  return nullptr;
}

std::string PlNode::Text() const {
  std::string text;
  for (const std::string& w : words) {
    if (!text.empty()) text += ' ';
    text += w;
  }
  return text;
}

namespace {

// The cast keeps bytes from 128 up from counting as blanks where char is signed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

void AddWords(const std::string& text, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
}

// Reads one operator; `pos` stands on its "(".
PlNode ParseNode(const std::string& text, std::size_t& pos) {
  PlNode node;
  ++pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '(' && text[pos] != ')')
    node.name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos++])));
  std::string pending;
  while (true) {
    if (pos >= text.size()) throw std::runtime_error("property list ends inside (" + node.name);
    const char c = text[pos];
    if (c == ')') {
      ++pos;
      break;
    }
    if (c == '(') {
      // Flushing here keeps the text on either side of a sub-list apart: A(B)C gives the words A
      // and C, not AC.
      AddWords(pending, node.words);
      pending.clear();
      node.children.push_back(ParseNode(text, pos));
    } else {
      pending += c;
      ++pos;
    }
  }
  AddWords(pending, node.words);
  return node;
}

long NumberIn(const std::string& digits, int base) {
  char* end = nullptr;
  const long value = std::strtol(digits.c_str(), &end, base);
  // strtol leaves end on the first character it did not read, so 12x is rejected; an empty string
  // would pass that test and needs its own.
  if (digits.empty() || *end != '\0') throw std::runtime_error("not a number: " + digits);
  return value;
}

}  // namespace

std::vector<PlNode> ParsePropertyList(const std::string& text) {
  std::vector<PlNode> nodes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '(') {
      nodes.push_back(ParseNode(text, pos));
    } else if (c == ')') {
      throw std::runtime_error("unbalanced \")\" in a property list");
    } else {
      ++pos;
    }
  }
  return nodes;
}

int TakeCharCode(const std::vector<std::string>& words, std::size_t& i) {
  if (i + 1 >= words.size()) throw std::runtime_error("a character code is missing");
  const std::string& form = words[i];
  const std::string& value = words[i + 1];
  long code = -1;
  if (form == "C" && value.size() == 1) code = static_cast<unsigned char>(value[0]);
  else if (form == "O") code = NumberIn(value, 8);
  else if (form == "D") code = NumberIn(value, 10);
  else if (form == "H") code = NumberIn(value, 16);
  // The starting -1 makes an unknown form, or a C value longer than one byte, fail here along with
  // numbers outside 0 to 255. i has not moved yet.
  if (code < 0 || code > 255) throw std::runtime_error("not a character code: " + form + " " + value);
  i += 2;
  return static_cast<int>(code);
}

long double TakeReal(const std::vector<std::string>& words, std::size_t& i) {
  if (i >= words.size()) throw std::runtime_error("a number is missing");
  // "R0.5" (no blank) is read as well.
  std::string form = words[i];
  std::string value;
  // R0.5 is one word: value becomes 0.5, form shrinks to R, and i advances by one instead of two.
  if (form.size() > 1 && form[0] == 'R') {
    value.assign(words[i], 1, std::string::npos);
    form.resize(1);
    i += 1;
  } else {
    if (i + 1 >= words.size()) throw std::runtime_error("a number is missing after " + form);
    value = words[i + 1];
    i += 2;
  }
  if (form == "R") {
    char* end = nullptr;
    const long double v = std::strtold(value.c_str(), &end);
    if (value.empty() || *end != '\0') throw std::runtime_error("not a real: " + value);
    return v;
  }
  if (form == "D") return static_cast<long double>(NumberIn(value, 10));
  if (form == "O") return static_cast<long double>(NumberIn(value, 8));
  if (form == "H") return static_cast<long double>(NumberIn(value, 16));
  throw std::runtime_error("not a number: " + form + " " + value);
}

unsigned long TakeUnsigned(const std::vector<std::string>& words, std::size_t& i) {
  if (i + 1 >= words.size()) throw std::runtime_error("a number is missing");
  const std::string& form = words[i];
  const std::string& value = words[i + 1];
  int base = form == "O" ? 8 : form == "H" ? 16 : form == "D" ? 10 : 0;
  // Base 0 marks an unknown form; passed on, it would make strtoul guess the base from the value's
  // prefix.
  if (base == 0) throw std::runtime_error("not a number form: " + form);
  char* end = nullptr;
  const unsigned long v = std::strtoul(value.c_str(), &end, base);
  if (value.empty() || *end != '\0') throw std::runtime_error("not a number: " + value);
  i += 2;
  return v;
}

}  // namespace glymix_it
