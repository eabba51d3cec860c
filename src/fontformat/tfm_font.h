#pragma once
// A TFM file as plain data: its twelve lengths, the header, the char_info
// words, the dimension tables, the lig/kern program, the kerns, the
// extensible recipes and the parameters, with the notes the reader made
// about what it accepted.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "fontformat/tfm_format.h"

namespace glymix::tfm {

// A file that is no TFM or a damaged one; the text says what is wrong.
class TfmError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the coding scheme makes of a font: the math fonts have parameters
// of their own beyond the seventh.
enum class FontType : uint8_t { Vanilla, MathSymbols, MathExtension };

struct CharInfo {
  uint8_t widthIndex = 0;  // 0: the character does not exist
  uint8_t heightIndex = 0;
  uint8_t depthIndex = 0;
  uint8_t italicIndex = 0;
  Tag tag = Tag::None;
  uint8_t remainder = 0;  // lig/kern start, next larger character or recipe
};

struct LigKernStep {
  uint8_t skip = 0;
  uint8_t next = 0;
  uint8_t op = 0;
  uint8_t remainder = 0;

  bool IsKern() const { return op >= kKernFlag; }
  int KernIndex() const { return 256 * (op - kKernFlag) + remainder; }
  // The step a long-distance start or the boundary pointer leads to.
  int Address() const { return 256 * op + remainder; }
};

struct ExtensibleRecipe {
  uint8_t top = 0;
  uint8_t mid = 0;
  uint8_t bot = 0;
  uint8_t rep = 0;
};

struct Font {
  std::array<int, kLengthCount> lengths{};  // as the file states them

  // Header. The strings are as tftopl writes them: letters in upper case,
  // parentheses and codes outside the printable ASCII range replaced.
  uint32_t checksum = 0;
  FixWord designSize = 0;
  std::optional<std::string> codingScheme;  // header words 2..11, when present
  std::optional<std::string> family;        // words 12..16
  std::optional<uint8_t> face;              // the last byte of word 17
  bool sevenBitSafe = false;                // the first byte of word 17 is 128 or more
  std::vector<uint32_t> extraHeader;        // words 18 and on
  FontType fontType = FontType::Vanilla;

  int bc = 1;  // smallest character code
  int ec = 0;  // largest character code
  std::vector<CharInfo> chars;  // for bc..ec

  std::vector<FixWord> widths;
  std::vector<FixWord> heights;
  std::vector<FixWord> depths;
  std::vector<FixWord> italics;
  std::vector<LigKernStep> ligKern;
  std::vector<FixWord> kerns;
  std::vector<ExtensibleRecipe> recipes;
  std::vector<FixWord> params;  // parameter k at index k - 1

  // The right boundary character (the first lig/kern step's next_char when
  // its skip byte is 255), if any.
  std::optional<uint8_t> boundaryChar;

  // What the reader accepted with a remark, as tftopl does (bytes after
  // the last word, a string it had to mend, an unusual parameter count).
  std::vector<std::string> notes;

  bool Exists(int c) const {
    return c >= bc && c <= ec && chars[static_cast<std::size_t>(c - bc)].widthIndex != 0;
  }
  // The char_info of a code in bc..ec.
  const CharInfo& Info(int c) const { return chars[static_cast<std::size_t>(c - bc)]; }
  FixWord Width(int c) const { return widths[Info(c).widthIndex]; }
  FixWord Height(int c) const { return heights[Info(c).heightIndex]; }
  FixWord Depth(int c) const { return depths[Info(c).depthIndex]; }
  FixWord Italic(int c) const { return italics[Info(c).italicIndex]; }
};

// A character code in messages: "O 101", as property lists write codes.
inline std::string OctalCode(int c) { return "O " + FormatUnsigned(static_cast<uint32_t>(c), 8); }

}  // namespace glymix::tfm
