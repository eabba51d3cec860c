#pragma once
// Property lists as TeX's font tools write them (tftopl, vftovp) and as
// glymix writes its MAP TABLEs: nested "(NAME parameter text (SUB ...) ...)".
// The integration tests read the fonts and the results through this.

#include <string>
#include <vector>

namespace glymix_it {

struct PlNode {
  std::string name;                // upper-cased
  std::vector<std::string> words;  // the parameter text, split at blanks
  std::vector<PlNode> children;

  // The first child named `childName`, or nullptr.
  const PlNode* Find(const std::string& childName) const;
  // The parameter text, words joined by one blank.
  std::string Text() const;
};

// Parses a whole text into its top-level operators. Parameter text that
// follows a sub-list is added to the words of its operator. Throws
// std::runtime_error on an unbalanced text.
std::vector<PlNode> ParsePropertyList(const std::string& text);

// A character code "C x", "O 101", "D 65" or "H 41" taken from words[i],
// words[i+1]; i moves past it. Throws std::runtime_error when it is none.
int TakeCharCode(const std::vector<std::string>& words, std::size_t& i);
// A number "R 0.5", "D 3", "O 17", "H 1F" (reals in any form strtold reads).
long double TakeReal(const std::vector<std::string>& words, std::size_t& i);
// A 32-bit unsigned "O 17", "D 12", "H FF".
unsigned long TakeUnsigned(const std::vector<std::string>& words, std::size_t& i);

}  // namespace glymix_it
