#pragma once
// How vptovf reads the texts of a VPL. It takes printable ASCII only: a
// control code or DEL is an "Illegal character", a byte of 128 or more
// silently becomes 0, and a line end becomes a blank. A text that runs to
// the end of its property (VTITLE, FONTAREA, SPECIAL) may hold balanced
// parentheses and loses its leading blanks; a header string (FAMILY,
// CODINGSCHEME) ends at any parenthesis and is stored in capitals.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fontformat/tfm_format.h"

namespace glymix::vpl {

// vptovf's limits: "VTITLE clipped to 255 characters" (FONTNAME and
// FONTAREA alike); "String is too long; its first 19 (39) characters will
// be kept" for FAMILY (CODINGSCHEME), whose TFM fields hold 20 (40) bytes
// with their length byte.
constexpr std::size_t kMaxPropertyText = 255;
constexpr std::size_t kMaxFamily = tfm::kFamilyBytes - 1;
constexpr std::size_t kMaxCodingScheme = tfm::kCodingSchemeBytes - 1;

// glymix writes the VTITLE with its date line, so that vptovf reads
// title + "  (" + date + ") "; the longest date ("September 30, 2024
// [Wednesday]") has 30 characters, which leaves 220 for the title.
constexpr std::size_t kMaxVTitle = kMaxPropertyText - 35;

// A byte vptovf reads as itself.
inline bool IsTextByte(uint8_t b) { return b >= 32 && b <= 126; }

// A text made fit for a VPL, and what had to change.
struct FittedText {
  std::string text;
  bool droppedBytes = false;   // bytes other than printable ASCII left out
  bool droppedParens = false;  // parentheses left out (unbalanced, or any
                               // in a header string)
  bool cut = false;            // cut to the limit
  bool upperCased = false;     // lower-case letters turned into capitals
};

// A text that runs to the end of its property: printable ASCII, without
// leading blanks (vptovf skips them), cut to `limit` and with every
// parenthesis that has no partner in the cut text left out.
FittedText FitPropertyText(std::string_view text, std::size_t limit);
// A header string: printable ASCII without parentheses and leading
// blanks, in capitals, cut to `limit`.
FittedText FitHeaderString(std::string_view text, std::size_t limit);

// True when vptovf reads "(SPECIAL " + text + ")" as `text` without its
// leading blanks.
bool IsSpecialText(std::string_view text);
// The text as SPECIALHEX digits, two upper-case ones a byte.
std::string HexDigits(std::string_view bytes);

}  // namespace glymix::vpl
