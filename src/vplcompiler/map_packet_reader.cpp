/*
 * Turns the properties of one MAP list into DVI bytes appended to the font's VF byte store, then
 * records where the packet starts and how long it is. A fresh assembler serves each packet, so the
 * selected font, the PUSH stack and the remembered movement amounts start anew for every
 * character. Movements and rules share one number encoder, which also applies the design units.
 */
#include "vplcompiler/map_packet_reader.h"

#include <array>

#include "fontformat/pl_keywords.h"
#include "fontformat/pl_values.h"
#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {

namespace {

using namespace tfm::vf;

// A move or rule dimension in DVI bytes. With opcode 0 (a rule) it takes
// four bytes; else the opcode for the fewest bytes that hold the signed
// value comes first.
void StoreFix(pl::PlScanner& s, VplFont& font, uint8_t opcode, tfm::FixWord value) {
  // Amounts are scaled as they are stored, so a later change of the design units could not reach
  // bytes already written.
  font.designUnitsFrozen = true;
  int64_t x = value;
  if (font.designUnits != tfm::kFixUnity) x = ScaleByDesignUnits(value, font.designUnits);
  bool negative = x < 0;
  // A negative value is handled as its complement, so that -128 becomes 127 and still fits one
  // byte.
  if (negative) x = -1 - x;
  int k;
  int64_t t;
  if (opcode == 0) {
    k = 4;
    t = 0x1000000;
  } else {
    t = 127;
    k = 1;
    // Here t is the largest value that k signed bytes hold: 127, 32767, 8388607 and so on.
    // Afterwards it becomes the weight of the leading byte, for example 32767 / 128 + 1 = 256 for
    // two bytes.
    while (x > t) {
      t = 256 * t + 255;
      ++k;
    }
    font.vf.Store(static_cast<uint8_t>(opcode + k - 1), s);
    t = t / 128 + 1;
  }
  do {
    if (negative) {
      // The leading byte is complemented and the remainder flipped back, so the later bytes take
      // the ordinary path. For -300, x is 299 and t is 256: the byte is 254, x becomes 212, and
      // 254, 212 is -300 in two bytes.
      font.vf.Store(LowByte(255 - x / t), s);
      negative = false;
      x = (x / t) * t + t - 1 - x;
    } else {
      font.vf.Store(LowByte((x / t) % 256), s);
    }
    --k;
    t /= 256;
  } while (k != 0);
}

class PacketAssembler {
 public:
  PacketAssembler(pl::PlScanner& s, VplFont& font) : s_(s), font_(font) {}

  void Read(uint8_t c) {
    font_.packetStart[c] = font_.vf.ptr;
    s_.ReadList(2, [this] { ReadCommand(); });
    // Runs before the length is taken, because the supplied POPs belong to the packet.
    while (stackPtr_ > 0) {
      s_.Error("Missing POP supplied");
      Store(kPop);
      --stackPtr_;
    }
    font_.packetLength[c] = font_.vf.ptr - font_.packetStart[c];
    s_.ReopenList();
  }

 private:
  void Store(uint8_t b) { font_.vf.Store(b, s_); }

  void ReadCommand() {
    const int code = s_.ReadPropertyIn(pl::code::kSelectFont, pl::code::kSpecialHex,
                                       "This property name doesn't belong in a MAP list");
    if (code < 0) return;
    switch (code) {
      case pl::code::kSelectFont: SelectFont(); break;
      case pl::code::kSetChar: SetChar(); break;
      case pl::code::kSetRule:
        Store(kSetRule);
        StoreFix(s_, font_, 0, pl::ReadFixValue(s_));
        StoreFix(s_, font_, 0, pl::ReadFixValue(s_));
        break;
      case pl::code::kMoveRight:
      case pl::code::kMoveLeft: {
        tfm::FixWord x = pl::ReadFixValue(s_);
        // Left and up are stored as negated right and down, so a move left by 3 and a move right
        // by -3 share a register.
        Move(code == pl::code::kMoveRight ? x : -x, h_, wStack_, xStack_, kW0, kW1, kX0, kX1,
             kRight1);
        break;
      }
      case pl::code::kMoveDown:
      case pl::code::kMoveUp: {
        tfm::FixWord x = pl::ReadFixValue(s_);
        Move(code == pl::code::kMoveDown ? x : -x, v_, yStack_, zStack_, kY0, kY1, kZ0, kZ1,
             kDown1);
        break;
      }
      case pl::code::kPush: Push(); break;
      case pl::code::kPop: Pop(); break;
      default: Special(code == pl::code::kSpecialHex); break;
    }
    s_.FinishProperty();
  }

  void SelectFont() {
    curFont_ = FindLocalFont(font_, pl::ReadFourBytes(s_));
    // An undefined font leaves curFont_ equal to fontCount, which SetChar tests before
    // typesetting. Indices 0 to 63 fit in the opcode itself; font 70 takes two bytes, fnt1 and 70.
    if (curFont_ == font_.fontCount)
      s_.Error("Undefined MAPFONT cannot be selected");
    else if (curFont_ < 64)
      Store(static_cast<uint8_t>(kFntNum0 + curFont_));
    else {
      Store(kFnt1);
      Store(static_cast<uint8_t>(curFont_));
    }
  }

  void SetChar() {
    if (curFont_ == font_.fontCount) {
      s_.Error("Character cannot be typeset in undefined font");
      return;
    }
    uint8_t cc = pl::ReadByteValue(s_);
    // Codes 0 to 127 are their own DVI opcodes; higher ones need set1 in front.
    if (cc >= 128) Store(kSet1);
    Store(cc);
  }

  // `known` counts the movements of this direction whose amounts the
  // registers (first, second) hold at the current PUSH level.
  void Move(tfm::FixWord x, int& known, std::array<tfm::FixWord, VplLimits::kStack + 1>& first,
            std::array<tfm::FixWord, VplLimits::kStack + 1>& second, uint8_t first0, uint8_t first1,
            uint8_t second0, uint8_t second1, uint8_t plain1) {
    // Horizontal amounts 5, 5, 7, 7, 5, 9 give w1, w0, x1, x0, w0 and right1. The third distinct
    // amount replaces neither register, so 5 and 7 stay available. Amounts are compared before
    // scaling.
    if (known == 0) {
      first[stackPtr_] = x;
      known = 1;
      StoreFix(s_, font_, first1, x);
    } else if (x == first[stackPtr_]) {
      Store(first0);
    } else if (known == 1) {
      second[stackPtr_] = x;
      known = 2;
      StoreFix(s_, font_, second1, x);
    } else if (x == second[stackPtr_]) {
      Store(second0);
    } else {
      StoreFix(s_, font_, plain1, x);
    }
  }

  void Push() {
    if (stackPtr_ == VplLimits::kStack) {
      s_.Error("Don't push so much---stack is full!");
      return;
    }
    Store(kPush);
    // Only the counts need saving, since the amounts are kept per level. Resetting them to 0 makes
    // the new level ignore amounts left by an earlier PUSH of the same depth; Pop brings the outer
    // registers back into use, as DVI's own pop does.
    hStack_[stackPtr_] = h_;
    vStack_[stackPtr_] = v_;
    ++stackPtr_;
    h_ = 0;
    v_ = 0;
  }

  void Pop() {
    if (stackPtr_ == 0) {
      s_.Error("Empty stack cannot be popped");
      return;
    }
    Store(kPop);
    --stackPtr_;
    h_ = hStack_[stackPtr_];
    v_ = vStack_[stackPtr_];
  }

  void Special(bool hex) {
    Store(kXxx1);
    Store(0);  // the length, known at the end
    int start = font_.vf.ptr;
    if (!hex) {
      s_.CopyToEndOfItem([this](uint8_t b) { Store(b); });
    } else {
      do {
        int x = pl::ReadHexDigit(s_);
        // Two digits make one byte: 4 and 1 give 65. Both parentheses have ASCII codes no higher
        // than that of ')', so either one ends the loop.
        if (s_.cur > ')') Store(static_cast<uint8_t>(x * 16 + pl::ReadHexDigit(s_)));
      } while (s_.cur > ')');
    }
    auto& vf = font_.vf;
    int length = vf.ptr - start;
    if (length <= 255) {
      vf.bytes[start - 1] = static_cast<uint8_t>(length);
      return;
    }
    // The longer form needs three extra bytes; without room for them the text is cut to the 255
    // bytes that xxx1 can describe.
    if (vf.ptr + 3 > VfByteStore::kSize) {
      s_.Error("Special command being clipped---no room left!");
      vf.ptr = start + 255;
      vf.bytes[start - 1] = 255;
      return;
    }
    // xxx4: three more length bytes, so the text moves up by three.
    for (int k = vf.ptr; k >= start; --k) vf.bytes[k + 3] = vf.bytes[k];
    vf.ptr += 3;
    // The opcode is replaced in place and the length follows, high byte first: 300 is stored as 0,
    // 0, 1, 44.
    vf.bytes[start - 2] = kXxx4;
    vf.bytes[start - 1] = LowByte(length >> 24);
    vf.bytes[start] = LowByte(length >> 16);
    vf.bytes[start + 1] = LowByte(length >> 8);
    vf.bytes[start + 2] = LowByte(length);
  }

  pl::PlScanner& s_;
  VplFont& font_;
  int curFont_ = 0;  // the first MAPFONT, unless there is none
  int stackPtr_ = 0;
  int h_ = 0;
  int v_ = 0;
  std::array<int, VplLimits::kStack + 1> hStack_{}, vStack_{};
  std::array<tfm::FixWord, VplLimits::kStack + 1> wStack_{}, xStack_{}, yStack_{}, zStack_{};
};

}  // namespace

// The number is first written into the slot after the last font, so the search ends without a
// bounds test. That slot must exist even when the font table is full. Of two fonts with the same
// number, the lower index is found.
int FindLocalFont(VplFont& font, const pl::FourBytes& number) {
  font.fonts[font.fontCount].number = number;
  int f = 0;
  while (font.fonts[f].number != number) ++f;
  return f;
}

void ReadMapPacket(pl::PlScanner& s, VplFont& font, uint8_t c) { PacketAssembler(s, font).Read(c); }

}  // namespace glymix::vpl
