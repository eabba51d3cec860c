/*
 * Serialises a font into TFM bytes by appending each section in file order to one buffer. The
 * placement of the ligature/kern program is settled first, because it changes both the lengths at
 * the front and the character remainders written later. Dimension lists must already be merged and
 * numbered, since characters are written as entry indices. Writing raises the list counts and
 * shifts the remainders in the font, so it can be done only once per font.
 */
#include "vplcompiler/tfm_writer.h"

#include <cmath>
#include <string>

#include "vplcompiler/lig_kern_layout.h"
#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

CodeRange FontCodeRange(const VplFont& f) {
  CodeRange r;
  int bc = 0;
  while (f.charWd[bc] == 0 && bc < 255) ++bc;
  int ec = 255;
  while (f.charWd[ec] == 0 && ec > 0) --ec;
  // A character exists when its width node is nonzero; a zero width has a node too. With no
  // characters the scans stop at 255 and 0, and bc = 1 makes ec - bc + 1 zero.
  if (bc > ec) bc = 1;
  r.bc = bc;
  r.ec = ec;
  return r;
}

namespace {

class TfmWriter {
 public:
  TfmWriter(VplFont& font, pl::VptovfConsole& console) : f_(font), console_(console) {}

  std::vector<uint8_t> Write() {
    CodeRange range = FontCodeRange(f_);
    int bc = range.bc, ec = range.ec;
    int lh = f_.headerPtr / 4;
    DimensionLists& dims = f_.dims;
    for (int h = kWidthList; h <= kItalicList; ++h) dims.SetCount(h, dims.Count(h) + 1);  // the zero entry
    std::vector<pl::FourBytes> before = LayOutLigKern(f_, bc, ec);
    int offset = static_cast<int>(before.size());
    // The twelve lengths take two bytes each, hence the 6 words.
    int lf = 6 + lh + (ec - bc + 1) + dims.Count(kWidthList) + dims.Count(kHeightList) +
             dims.Count(kDepthList) + dims.Count(kItalicList) + f_.nl + offset + f_.nk + f_.ne + f_.np;
    // vptovf keeps the file length in a signed 16-bit variable; a font
    // beyond 32767 words gets the bytes of that wrapped value.
    lf = static_cast<int16_t>(lf);
    for (int n : {lf, lh, bc, ec, dims.Count(kWidthList), dims.Count(kHeightList), dims.Count(kDepthList),
                  dims.Count(kItalicList), f_.nl + offset, f_.nk, f_.ne, f_.np})
      Size(n);

    // Checksum, design size and flag go into the header array before it is copied out.
    if (!f_.checksumGiven) ComputeChecksum(bc, ec);
    for (int i = 0; i < 4; ++i) f_.header[tfm::kDesignSizeByte + i] = LowByte(f_.designSize >> (24 - 8 * i));
    if (!f_.sevenBitUnsafe) f_.header[tfm::kSevenBitSafeByte] = tfm::kSevenBitSafeFlag;
    for (int j = 0; j < f_.headerPtr; ++j) Out(f_.header[j]);

    for (int c = bc; c <= ec; ++c) {
      Out(dims.Index(f_.charWd[c]));
      // Two indices share a byte: height 3 and depth 2 give 50. This relies on both lists having
      // been cut to 15 entries.
      Out(dims.Index(f_.charHt[c]) * 16 + dims.Index(f_.charDp[c]));
      Out(dims.Index(f_.charIc[c]) * 4 + f_.charTag[c]);
      Out(f_.charRemainder[c]);
    }
    for (int h = kWidthList; h <= kItalicList; ++h) {
      // Index 0 refers to this zero word; the nodes follow in link order, which is the order of
      // their indices.
      for (int i = 0; i < 4; ++i) Out(0);
      for (int p = dims.Next(h); p != 0; p = dims.Next(p)) Scaled(dims.Value(p));
    }
    for (const pl::FourBytes& w : before) Word(w);
    for (int i = 0; i < f_.nl; ++i) Word(f_.ligKern[i]);
    for (int i = 0; i < f_.nk; ++i) Scaled(f_.kerns[i]);
    for (int i = 0; i < f_.ne; ++i) Word(f_.exten[i]);
    for (int i = 1; i <= f_.np; ++i) {
      if (i == 1)
        Slant(f_.params[1]);
      else
        Scaled(f_.params[i]);
    }
    return std::move(out_);
  }

 private:
  void Out(int64_t b) { out_.push_back(LowByte(b)); }
  void Size(int n) {
    Out(n / 256);
    Out(n % 256);
  }
  void Word(const pl::FourBytes& w) {
    for (uint8_t b : w) Out(b);
  }

  // vptovf's checksum over the widths (as the TFM file scales them, from
  // each character's own node) and codes, four running residues.
  void ComputeChecksum(int bc, int ec) {
    int c0 = bc, c1 = ec, c2 = bc, c3 = ec;
    for (int c = bc; c <= ec; ++c) {
      if (f_.charWd[c] == 0) continue;
      int32_t w = f_.dims.Value(f_.charWd[c]);
      if (f_.designUnits != tfm::kFixUnity) w = ScaleByDesignUnits(w, f_.designUnits);
      // Mixing in the code makes equal widths on different characters count differently. The 4
      // adds 16.0 as a fix_word even at code 0, so w stays positive for widths above -16.
      w = Wrap32(int64_t{w} + int64_t{c + 4} * 0x400000);
      // Each residue is doubled before w is added, so the order of the characters matters. For
      // character 65 alone with width 1.0, w is 0x11500000 and c0 becomes (65 + 65 + w) mod 255 =
      // 227.
      c0 = static_cast<uint8_t>(Wrap32(int64_t{c0} + c0 + w) % 255);
      c1 = static_cast<uint8_t>(Wrap32(int64_t{c1} + c1 + w) % 253);
      c2 = static_cast<uint8_t>(Wrap32(int64_t{c2} + c2 + w) % 251);
      c3 = static_cast<uint8_t>(Wrap32(int64_t{c3} + c3 + w) % 247);
    }
    f_.header[tfm::kChecksumByte] = static_cast<uint8_t>(c0);
    f_.header[tfm::kChecksumByte + 1] = static_cast<uint8_t>(c1);
    f_.header[tfm::kChecksumByte + 2] = static_cast<uint8_t>(c2);
    f_.header[tfm::kChecksumByte + 3] = static_cast<uint8_t>(c3);
  }

  void Scaled(int32_t x) {
    double du = f_.designUnits;
    // Both numbers are fix_words, so their quotient is the size relative to the design size.
    if (std::fabs(x / du) >= 16.0) {
      std::string t = "The relative dimension " + FormatFixed(x / 1048576.0, 3) + " is too large.\n";
      t += "  (Must be less than 16*designsize";
      if (f_.designUnits != tfm::kFixUnity) t += " =" + FormatFixed(du / 65536.0, 3) + " designunits";
      t += ")";
      console_.Remark(t);
      x = 0;
    }
    if (f_.designUnits != tfm::kFixUnity) x = ScaleByDesignUnits(x, f_.designUnits);
    // The first byte of a TFM dimension is 0 or 255, and the rest is the value modulo 2^24: -0.5
    // gives 255, 248, 0, 0. The limits 1 and 0xFFFFFF keep a result at the edge of the range
    // within those three bytes.
    if (x < 0) {
      Out(255);
      x += 0x1000000;
      if (x <= 0) x = 1;
    } else {
      Out(0);
      if (x >= 0x1000000) x = 0xFFFFFF;
    }
    Out(x / 0x10000);
    Out((x % 0x10000) / 256);
    Out(x % 256);
  }

  // The slant is a plain fix_word, whatever the design units.
  void Slant(int32_t s) {
    int64_t x = s;
    if (x < 0) {
      // Adding 2^30 makes the divisions work on a positive number, and 256 - 64 restores the two
      // top bits. A slant of -1.0 gives 63 + 192 = 255, then 240, 0, 0.
      x += int64_t{1} << 30;  // a negative slant above -1024 keeps its low 30 bits
      Out(x / 0x1000000 + 256 - 64);
    } else {
      Out(x / 0x1000000);
    }
    Out((x / 0x10000) % 256);
    Out((x / 256) % 256);
    Out(x % 256);
  }

  VplFont& f_;
  pl::VptovfConsole& console_;
  std::vector<uint8_t> out_;
};

}  // namespace

std::vector<uint8_t> WriteTfm(VplFont& font, pl::VptovfConsole& console) {
  return TfmWriter(font, console).Write();
}

}  // namespace glymix::vpl
