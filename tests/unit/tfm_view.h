/*
 * Reads words straight from the bytes of a TFM file, high byte first, without building a font. The
 * Start methods form a chain in which each table begins where the one before it ends, and the
 * value methods add an index to such a start. Only Valid checks the size, so call it before the
 * rest.
 */
#pragma once
// Reading back the tables of a TFM file in tests: lengths, char_info
// words, dimension tables, ligature/kern words, parameters.

#include <array>
#include <cstdint>
#include <vector>

namespace glymix_test {

class TfmView {
 public:
  // Keeps a reference, so the vector must outlive the view; a temporary would leave it dangling.
  explicit TfmView(const std::vector<uint8_t>& b) : b_(b) {}

  // The size test comes first because Length(0) reads the first two bytes.
  bool Valid() const { return b_.size() >= 24 && 4 * static_cast<size_t>(Length(0)) == b_.size(); }
  // The twelve lengths: lf lh bc ec nw nh nd ni nl nk ne np.
  int Length(int i) const { return b_[2 * i] * 256 + b_[2 * i + 1]; }
  int Bc() const { return Length(2); }
  int Ec() const { return Length(3); }

  std::array<uint8_t, 4> Word(int wordIndex) const {
    size_t at = 4 * static_cast<size_t>(wordIndex);
    return {b_[at], b_[at + 1], b_[at + 2], b_[at + 3]};
  }
  int32_t Fix(int wordIndex) const {
    auto w = Word(wordIndex);
    return static_cast<int32_t>(uint32_t{w[0]} << 24 | uint32_t{w[1]} << 16 | uint32_t{w[2]} << 8 | w[3]);
  }
  int HeaderStart() const { return 6; }
  int CharInfoStart() const { return 6 + Length(1); }
  // c must lie in Bc()..Ec(); other codes land in a neighbouring table.
  std::array<uint8_t, 4> CharInfo(int c) const { return Word(CharInfoStart() + c - Bc()); }
  int WidthStart() const { return CharInfoStart() + Ec() - Bc() + 1; }
  int HeightStart() const { return WidthStart() + Length(4); }
  int DepthStart() const { return HeightStart() + Length(5); }
  int ItalicStart() const { return DepthStart() + Length(6); }
  int LigStart() const { return ItalicStart() + Length(7); }
  int KernStart() const { return LigStart() + Length(8); }
  int ExtenStart() const { return KernStart() + Length(9); }
  int ParamStart() const { return ExtenStart() + Length(10); }

  int32_t Width(int i) const { return Fix(WidthStart() + i); }
  int32_t Height(int i) const { return Fix(HeightStart() + i); }
  std::array<uint8_t, 4> Lig(int i) const { return Word(LigStart() + i); }
  int32_t Kern(int i) const { return Fix(KernStart() + i); }
  // n counts from 1, as TFM parameters do.
  int32_t Param(int n) const { return Fix(ParamStart() + n - 1); }

  int WidthIndex(int c) const { return CharInfo(c)[0]; }
  // The upper four bits; the lower four are the depth index.
  int HeightIndex(int c) const { return CharInfo(c)[1] >> 4; }
  // The upper six bits of this byte are the italic index.
  int Tag(int c) const { return CharInfo(c)[2] & 3; }
  int Remainder(int c) const { return CharInfo(c)[3]; }

 private:
  const std::vector<uint8_t>& b_;
};

}  // namespace glymix_test
