/*
 * Walks a VF file from its preamble through font definitions and character packets, then runs
 * through the DVI commands of each packet kept to see whether it sets exactly one glyph. The
 * packets are collected as views and resolved after the postamble byte, when all fonts are known.
 * Both walks read through the same kind of bounded cursor. Data that ends early, or an unexpected
 * command before the postamble, returns with `valid` still false, though `fonts` may already hold
 * names.
 */
#include "encoding/vf_char_sources.h"

#include <optional>

namespace glymix {
namespace {

// The DVI and VF command bytes this reader needs.
constexpr uint8_t kSet1 = 128, kSetRule = 132, kPut1 = 133, kPutRule = 137, kNop = 138,
                  kPush = 141, kPop = 142, kRight1 = 143, kZ4 = 170, kFntNum0 = 171,
                  kFntNum63 = 234, kFnt1 = 235, kXxx1 = 239, kFntDef1 = 243, kPre = 247,
                  kPost = 248, kLongChar = 242, kVfId = 202;

// A forward cursor over big-endian bytes. Take and Skip either get all n bytes or fail and leave
// the position as it was. Slice does not check, so Has(n) must hold before it is called.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
  bool Has(std::size_t n) const { return pos_ + n <= b_.size(); }
  std::optional<uint32_t> Take(std::size_t n) {
    if (!Has(n)) return std::nullopt;
    // The value has room for four bytes, the longest parameter read here; the bytes 01 02 give
    // 258.
    uint32_t v = 0;
    for (std::size_t k = 0; k < n; ++k) v = (v << 8) | b_[pos_++];
    return v;
  }
  bool Skip(std::size_t n) {
    if (!Has(n)) return false;
    pos_ += n;
    return true;
  }
  std::size_t pos() const { return pos_; }
  std::span<const uint8_t> Slice(std::size_t n) const { return b_.subspan(pos_, n); }

 private:
  std::span<const uint8_t> b_;
  std::size_t pos_ = 0;
};

// The parameter bytes of moves right1..z4: right, w, x, down, y, z each
// have a form without parameter (w0, x0, y0, z0) except right and down.
std::size_t MoveBytes(uint8_t op) {
  // 143-146 right1-4, 147 w0, 148-151 w1-4, 152 x0, 153-156 x1-4,
  // 157-160 down1-4, 161 y0, 162-165 y1-4, 166 z0, 167-170 z1-4.
  static constexpr uint8_t kBytes[28] = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4,
                                         1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4};
  // `op` must lie in 143 to 170. For example 157 (down1) gives index 14 and so 1 byte.
  return kBytes[op - kRight1];
}

// The one glyph a packet sets, in the font numbers of the VF file.
std::optional<std::pair<uint32_t, uint32_t>> OneGlyph(std::span<const uint8_t> dvi,
                                                      uint32_t firstFont) {
  Bytes b(dvi);
  // A packet that selects no font sets its characters in the first font the VF file defines.
  uint32_t font = firstFont;
  std::optional<std::pair<uint32_t, uint32_t>> glyph;
  int glyphs = 0;
  while (b.Has(1)) {
    const uint8_t op = static_cast<uint8_t>(*b.Take(1));
    std::optional<uint32_t> c;
    if (op < kSet1) {
      c = op;
    } else if (op < kSetRule || (op >= kPut1 && op < kPutRule)) {
      // The parameter length follows from the command: set1 (128) takes 1 byte, put4 (136) takes
      // 136 - 133 + 1 = 4.
      c = b.Take(static_cast<std::size_t>((op < kSetRule ? op - kSet1 : op - kPut1) + 1));
      if (!c) return std::nullopt;
    } else if (op == kSetRule || op == kPutRule) {
      return std::nullopt;  // a rule: not a glyph of a base font alone
    } else if (op == kNop || op == kPush || op == kPop) {
    } else if (op >= kRight1 && op <= kZ4) {
      if (!b.Skip(MoveBytes(op))) return std::nullopt;
    } else if (op >= kFntNum0 && op <= kFntNum63) {
      font = op - kFntNum0;
    } else if (op >= kFnt1 && op < kXxx1) {
      const std::optional<uint32_t> f = b.Take(static_cast<std::size_t>(op - kFnt1 + 1));
      if (!f) return std::nullopt;
      font = *f;
    } else if (op >= kXxx1 && op < kFntDef1) {
      // A special has its length first, in 1 to 4 bytes, and then that many bytes of text; it does
      // not count as a glyph.
      const std::optional<uint32_t> k = b.Take(static_cast<std::size_t>(op - kXxx1 + 1));
      if (!k || !b.Skip(*k)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (c) {
      // The font is paired with the character here, because a later font command may change
      // `font`. Counting goes on to the end of the packet, so a second glyph is noticed.
      ++glyphs;
      glyph = std::make_pair(font, *c);
    }
  }
  if (glyphs != 1) return std::nullopt;
  return glyph;
}

}  // namespace

VfCharSources ParseVfCharSources(std::span<const uint8_t> bytes) {
  VfCharSources out;
  Bytes b(bytes);
  // An empty optional is unequal to any value, so input that is too short fails here as well.
  if (b.Take(1) != kPre || b.Take(1) != kVfId) return out;
  const std::optional<uint32_t> commentLength = b.Take(1);
  // The 8 bytes after the comment are the checksum and the design size.
  if (!commentLength || !b.Skip(*commentLength + 8)) return out;
  std::vector<uint32_t> numbers;  // the VF's font numbers, in the order of `fonts`
  std::vector<std::pair<uint32_t, std::span<const uint8_t>>> packets;  // views into `bytes`
  for (;;) {
    const std::optional<uint32_t> op = b.Take(1);
    if (!op) return out;
    if (*op == kPost) break;
    if (*op >= kFntDef1 && *op < kPre) {
      const std::optional<uint32_t> k = b.Take(*op - kFntDef1 + 1);
      // These 12 bytes are the checksum, the scaled size and the design size.
      if (!k || !b.Skip(12)) return out;
      const std::optional<uint32_t> a = b.Take(1), l = b.Take(1);
      if (!a || !l || !b.Has(*a + *l)) return out;
      const std::span<const uint8_t> name = b.Slice(*a + *l);
      numbers.push_back(*k);
      // The name field is an area of `a` bytes followed by a name of `l` bytes; the area is left
      // out.
      out.fonts.emplace_back(name.begin() + *a, name.end());
      b.Skip(*a + *l);
      continue;
    }
    uint32_t length = 0, code = 0;
    // The long form has 4-byte length, code and TFM width. In the short form the command byte is
    // itself the length, followed by a 1-byte code and a 3-byte width.
    if (*op == kLongChar) {
      const std::optional<uint32_t> pl = b.Take(4), cc = b.Take(4);
      if (!pl || !cc || !b.Skip(4)) return out;
      length = *pl;
      code = *cc;
    } else if (*op < kLongChar) {
      const std::optional<uint32_t> cc = b.Take(1);
      if (!cc || !b.Skip(3)) return out;
      length = *op;
      code = *cc;
    } else {
      return out;
    }
    if (!b.Has(length)) return out;
    // `chars` has 256 entries, so a packet with a higher code is passed over, but its bytes must
    // still be skipped to reach the next command.
    if (code < 256) packets.emplace_back(code, b.Slice(length));
    b.Skip(length);
  }
  out.valid = true;
  // Without a font definition there is no first font for front() to give.
  if (numbers.empty()) return out;
  for (const auto& [code, dvi] : packets) {
    const auto glyph = OneGlyph(dvi, numbers.front());
    if (!glyph || glyph->second > 255) continue;
    // Font numbers in a VF file are arbitrary, so they are turned into indexes: with numbers 5 and
    // 9, a glyph in font 9 gets index 1. A number that was never defined leaves the entry at -1.
    for (std::size_t k = 0; k < numbers.size(); ++k)
      if (numbers[k] == glyph->first)
        out.chars[code] = {static_cast<int>(k), static_cast<uint8_t>(glyph->second)};
  }
  return out;
}

}  // namespace glymix
