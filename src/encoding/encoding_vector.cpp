#include "encoding/encoding_vector.h"

#include <vector>

namespace glymix {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0';
}
// The characters that end a PostScript name.
bool IsDelimiter(char c) {
  return IsSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
         c == '{' || c == '}' || c == '/' || c == '%';
}

// The tokens of the text that matter here: "/name" (kept with its
// slash), "[" and "]"; other words are kept as they are.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (IsSpace(c)) {
      ++k;
    } else if (c == '%') {
      while (k < text.size() && text[k] != '\n' && text[k] != '\r') ++k;
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
      out.push_back(text.substr(k, 1));
      ++k;
    } else {
      const std::size_t start = k;
      ++k;  // a "/" or the first character of a word
      while (k < text.size() && !IsDelimiter(text[k])) ++k;
      out.push_back(text.substr(start, k - start));
    }
  }
  return out;
}

}  // namespace

EncodingParse ParseEncodingVector(std::string_view text) {
  EncodingParse result;
  const std::vector<std::string_view> tokens = Tokens(text);
  std::size_t k = 0;
  EncodingVector v;
  while (k < tokens.size() && tokens[k] != "[") {
    if (tokens[k].size() > 1 && tokens[k][0] == '/') v.name = std::string(tokens[k].substr(1));
    ++k;
  }
  if (k == tokens.size()) {
    result.error = "no encoding vector (\"[\" is missing)";
    return result;
  }
  std::size_t count = 0;
  for (++k; k < tokens.size() && tokens[k] != "]"; ++k) {
    const std::string_view t = tokens[k];
    if (t.size() < 2 || t[0] != '/') {
      // Appended, not "\"" + std::string: that trips a false -Wrestrict of
      // GCC 12 at -O3 (its bug 105329).
      result.error = std::string("\"").append(t).append("\" in the vector is no glyph name");
      return result;
    }
    if (count < 256) v.glyphs[count] = std::string(t.substr(1));
    ++count;
  }
  if (k == tokens.size()) {
    result.error = "the vector is not closed (\"]\" is missing)";
    return result;
  }
  if (count != 256) {
    result.error = "the vector has " + std::to_string(count) + " glyph names, not 256";
    return result;
  }
  result.vector = std::move(v);
  return result;
}

}  // namespace glymix
