#pragma once
// Builds the bytes of a TFM file from its parts, the lengths computed, so
// that a test states only what it is about (and can then damage the
// bytes).

#include <cstdint>
#include <string>
#include <vector>

namespace glymix::testing {

struct TfmBuilder {
  // Header words: checksum and design size, then whatever a test adds.
  std::vector<uint32_t> header{0x12345678u, 10u << 20};
  int bc = 1;
  int ec = 0;
  std::vector<uint32_t> charInfo;  // ec - bc + 1 words
  std::vector<int32_t> widths{0};
  std::vector<int32_t> heights{0};
  std::vector<int32_t> depths{0};
  std::vector<int32_t> italics{0};
  std::vector<uint32_t> ligKern;
  std::vector<int32_t> kerns;
  std::vector<uint32_t> recipes;
  std::vector<int32_t> params;

  static constexpr int32_t kUnit = 1 << 20;

  static uint32_t Info(int width, int height, int depth, int italic, int tag, int remainder) {
    return (static_cast<uint32_t>(width) << 24) | (static_cast<uint32_t>(height) << 20) |
           (static_cast<uint32_t>(depth) << 16) | (static_cast<uint32_t>(italic) << 10) |
           (static_cast<uint32_t>(tag) << 8) | static_cast<uint32_t>(remainder);
  }
  static uint32_t Word(int a, int b, int c, int d) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(c) << 8) | static_cast<uint32_t>(d);
  }
  // A lig/kern step; op 128 + k is a kern with kern k.
  static uint32_t Step(int skip, int next, int op, int remainder) {
    return Word(skip, next, op, remainder);
  }

  // Header words 2..17 with a coding scheme, a family and the word of
  // the seven-bit-safe flag and the face (18 words in all).
  void SetNames(const std::string& scheme, const std::string& family, int face,
                bool sevenBitSafe = false) {
    header.resize(18, 0);
    auto put = [&](int firstWord, int bytes, const std::string& text) {
      std::vector<uint8_t> b(static_cast<std::size_t>(bytes), 0);
      b[0] = static_cast<uint8_t>(text.size());
      for (std::size_t i = 0; i < text.size() && i + 1 < b.size(); ++i)
        b[i + 1] = static_cast<uint8_t>(text[i]);
      for (int w = 0; w < bytes / 4; ++w)
        header[static_cast<std::size_t>(firstWord + w)] =
            Word(b[4 * w], b[4 * w + 1], b[4 * w + 2], b[4 * w + 3]);
    };
    put(2, 40, scheme);
    put(12, 20, family);
    header[17] = Word(sevenBitSafe ? 128 : 0, 0, 0, face);
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint32_t> words;
    auto add = [&](const auto& v) {
      for (auto w : v) words.push_back(static_cast<uint32_t>(w));
    };
    add(header);
    add(charInfo);
    add(widths);
    add(heights);
    add(depths);
    add(italics);
    add(ligKern);
    add(kerns);
    add(recipes);
    add(params);
    const int lengths[12] = {static_cast<int>(6 + words.size()),
                             static_cast<int>(header.size()),
                             bc,
                             ec,
                             static_cast<int>(widths.size()),
                             static_cast<int>(heights.size()),
                             static_cast<int>(depths.size()),
                             static_cast<int>(italics.size()),
                             static_cast<int>(ligKern.size()),
                             static_cast<int>(kerns.size()),
                             static_cast<int>(recipes.size()),
                             static_cast<int>(params.size())};
    std::vector<uint8_t> out;
    for (int l : lengths) {
      out.push_back(static_cast<uint8_t>((l >> 8) & 0xFF));
      out.push_back(static_cast<uint8_t>(l & 0xFF));
    }
    for (uint32_t w : words)
      for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(w >> shift));
    return out;
  }
};

// A small valid font: A (65), B, C with widths, heights and a depth; A
// has a lig/kern program (KRN B, then LIG C gives B), C is the next
// larger character of B, and seven parameters.
inline TfmBuilder SmallFont() {
  TfmBuilder b;
  b.SetNames("TeX text", "Small", 2);
  b.bc = 65;
  b.ec = 67;
  b.widths = {0, TfmBuilder::kUnit / 2, TfmBuilder::kUnit};
  b.heights = {0, TfmBuilder::kUnit / 4};
  b.depths = {0, -TfmBuilder::kUnit / 8};
  b.charInfo = {TfmBuilder::Info(1, 1, 0, 0, 1, 0),   // A: lig tag, program at 0
                TfmBuilder::Info(2, 1, 1, 0, 2, 67),  // B: next larger C
                TfmBuilder::Info(2, 0, 0, 0, 0, 0)};  // C
  b.ligKern = {TfmBuilder::Step(0, 66, 128, 0),   // KRN B, kern 0
               TfmBuilder::Step(128, 67, 0, 66)};  // LIG C -> B, stop
  b.kerns = {-TfmBuilder::kUnit / 16};
  b.params = {0, TfmBuilder::kUnit / 3, 0, 0, TfmBuilder::kUnit / 2, TfmBuilder::kUnit, 0};
  return b;
}

}  // namespace glymix::testing
