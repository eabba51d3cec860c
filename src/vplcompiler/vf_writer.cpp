/*
 * Serializes a finished font into VF bytes in one forward pass: preamble, font definitions,
 * character packets, then padding. Out appends a byte, and Bytes copies ranges of the font's byte
 * store, where names and packet bodies lie. Nothing is patched afterwards, so the lengths in the
 * font must be final before Write starts.
 */
#include "vplcompiler/vf_writer.h"

#include "vplcompiler/tfm_writer.h"
#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

namespace {

using namespace tfm::vf;

class VfWriter {
 public:
  explicit VfWriter(const VplFont& font) : f_(font) {}

  std::vector<uint8_t> Write() {
    Out(kPre);
    Out(kIdByte);
    Out(f_.vtitleLength);
    Bytes(f_.vtitleStart, f_.vtitleLength);
    for (int k = tfm::kChecksumByte; k < tfm::kDesignSizeByte + 4; ++k) Out(f_.header[k]);
    // The 11 is pre, the id byte, the title length and eight bytes of checksum and design size.
    count_ = f_.vtitleLength + 11;
    for (int i = 0; i < f_.fontCount; ++i) FontDef(i);
    CodeRange range = FontCodeRange(f_);
    for (int c = range.bc; c <= range.ec; ++c)
      if (f_.charWd[c] != 0) Packet(c);
    // The body runs at least once, so a count of 20 still gets four post bytes.
    do {
      Out(kPost);
      ++count_;
    } while (count_ % 4 != 0);
    return std::move(out_);
  }

 private:
  void Out(int64_t b) { out_.push_back(LowByte(b)); }
  void Bytes(int start, int length) {
    for (int k = 0; k < length; ++k) Out(f_.vf.bytes[start + k]);
  }
  // A four-byte integer; vptovf's form is right from -2^24 up.
  void Int(int64_t x) {
    if (x >= 0) {
      Out(x / 0x1000000);
    } else {
      // For -1 the sum is 0xFFFFFF, which gives the bytes 255 255 255 255.
      Out(255);
      x += 0x1000000;
    }
    Out((x / 0x10000) % 256);
    Out((x / 256) % 256);
    Out(x % 256);
  }

  void FontDef(int i) {
    const LocalFont& lf = f_.fonts[i];
    Out(kFntDef1);
    Out(i);
    for (uint8_t b : lf.checksum) Out(b);
    Int(lf.at);
    Int(lf.dsize);
    Out(lf.areaLength);
    Out(lf.nameLength);
    Bytes(lf.areaStart, lf.areaLength);
    if (lf.nameStart == VplLimits::kVfBytes) {
      for (char ch : {'N', 'U', 'L', 'L'}) Out(ch);
    } else {
      Bytes(lf.nameStart, lf.nameLength);
    }
    count_ += 12 + lf.areaLength + lf.nameLength;
  }

  void Packet(int c) {
    int64_t x = f_.dims.Value(f_.charWd[c]);
    if (f_.designUnits != tfm::kFixUnity) x = ScaleByDesignUnits(static_cast<int32_t>(x), f_.designUnits);
    int length = f_.packetLength[c];
    // The short form's three width bytes have no room for a sign, so a negative width needs
    // long_char.
    if (length > kMaxShortPacket || x < 0 || x >= 0x1000000) {
      Out(kLongChar);
      Int(length);
      Int(c);
      Int(x);
      count_ += 13 + length;
    } else {
      Out(length);
      Out(c);
      Out(x / 0x10000);
      Out((x / 256) % 256);
      Out(x % 256);
      count_ += 5 + length;
    }
    // What is written here must match the default length of 1 or 2: code 200 gives set1 and 200.
    if (f_.packetStart[c] == VplLimits::kVfBytes) {
      if (c >= 128) Out(kSet1);
      Out(c);
    } else {
      Bytes(f_.packetStart[c], length);
    }
  }

  const VplFont& f_;
  std::vector<uint8_t> out_;
  // The file length as vptovf counts it for the final padding (it counts
  // what the lengths say, which a full byte store can make untrue).
  int64_t count_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteVf(const VplFont& font) { return VfWriter(font).Write(); }

}  // namespace glymix::vpl
