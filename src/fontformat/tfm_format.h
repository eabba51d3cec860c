#pragma once
// Facts of TeX's binary font formats that both the TFM reader and the
// VF/TFM writer rely on: the TFM file's layout, its tags and lig/kern
// opcodes, its table capacities, and the VF command bytes. Everything here
// is fixed by the formats themselves (as tftopl, pltotf, vptovf and vftovp
// read and write them), not by glymix.

#include <cstdint>

namespace glymix::tfm {

// A fix_word is a signed 32-bit value with 20 fraction bits.
using FixWord = int32_t;
constexpr FixWord kFixUnity = 1 << 20;

// The twelve 16-bit lengths that open a TFM file, in file order.
enum LengthIndex : int {
  kLf = 0,  // file length in words
  kLh,      // header words
  kBc,      // smallest character code
  kEc,      // largest character code
  kNw,      // widths
  kNh,      // heights
  kNd,      // depths
  kNi,      // italic corrections
  kNl,      // lig/kern program words
  kNk,      // kerns
  kNe,      // extensible recipes
  kNp,      // parameters
  kLengthCount
};

// Header words (counted from 0 after the twelve lengths).
constexpr int kHeaderChecksum = 0;
constexpr int kHeaderDesignSize = 1;
constexpr int kHeaderCodingScheme = 2;  // 40 bytes: a length byte, then text
constexpr int kCodingSchemeBytes = 40;
constexpr int kHeaderFamily = 12;       // 20 bytes: a length byte, then text
constexpr int kFamilyBytes = 20;
constexpr int kHeaderFace = 17;         // the last byte of word 17; its first
                                        // byte is the seven-bit-safe flag
constexpr int kHeaderWordsWritten = 18; // what pltotf and vptovf write
// The same places counted in header bytes.
constexpr int kChecksumByte = 4 * kHeaderChecksum;
constexpr int kDesignSizeByte = 4 * kHeaderDesignSize;
constexpr int kCodingSchemeByte = 4 * kHeaderCodingScheme;
constexpr int kFamilyByte = 4 * kHeaderFamily;
constexpr int kSevenBitSafeByte = 4 * kHeaderFace;  // 128 when seven-bit safe
constexpr int kFaceByte = 4 * kHeaderFace + 3;
constexpr uint8_t kSevenBitSafeFlag = 128;

// What the tables of a TFM file can hold (entry 0 of width, height, depth
// and italic tables is always the zero dimension).
constexpr int kMaxWidths = 256;
constexpr int kMaxHeights = 16;
constexpr int kMaxDepths = 16;
constexpr int kMaxItalics = 64;

// The tag field of a char_info word.
enum class Tag : uint8_t { None = 0, Lig = 1, List = 2, Ext = 3 };

// Lig/kern steps: skip_byte > kStopFlag ends the program (and, in the first
// word, points to a long-distance start); op_byte >= kKernFlag is a kern.
constexpr uint8_t kStopFlag = 128;
constexpr uint8_t kKernFlag = 128;
// A skip_byte of 255 in the first word names the right boundary character
// (next_char); in the last word it points (op_byte*256+remainder) to the
// left boundary program. Any other skip_byte above 128 in a first word
// points to a program placed beyond the reach of the 8-bit remainder.
constexpr uint8_t kBoundaryFlag = 255;
constexpr uint8_t kLongStartFlag = 254;
// Lig op_bytes 0..11: a=1 keeps the left character (LIG/), b=2 keeps the
// right (/LIG), and 4 or 8 passes over that many characters after (">").
constexpr uint8_t kLigKeepLeft = 1;
constexpr uint8_t kLigKeepRight = 2;
// Extensible recipes: top, mid, bot, rep bytes.
constexpr int kExtTop = 0, kExtMid = 1, kExtBot = 2, kExtRep = 3;

// VF file commands.
namespace vf {
constexpr uint8_t kIdByte = 202;
// A character packet whose length is at most this, whose code is below
// 256 and whose width fits 24 bits takes the short form.
constexpr int kMaxShortPacket = 241;
constexpr uint8_t kSetChar0 = 0;    // 0..127: set that character
constexpr uint8_t kSet1 = 128;      // set1..set4: 128..131
constexpr uint8_t kSetRule = 132;
constexpr uint8_t kPut1 = 133;
constexpr uint8_t kPutRule = 137;
constexpr uint8_t kPush = 141;
constexpr uint8_t kPop = 142;
constexpr uint8_t kRight1 = 143;    // right1..right4: 143..146
constexpr uint8_t kW0 = 147;
constexpr uint8_t kW1 = 148;
constexpr uint8_t kX0 = 152;
constexpr uint8_t kX1 = 153;
constexpr uint8_t kDown1 = 157;     // down1..down4: 157..160
constexpr uint8_t kY0 = 161;
constexpr uint8_t kY1 = 162;
constexpr uint8_t kZ0 = 166;
constexpr uint8_t kZ1 = 167;
constexpr uint8_t kFntNum0 = 171;   // 171..234: select font 0..63
constexpr uint8_t kFnt1 = 235;      // fnt1..fnt4: 235..238
constexpr uint8_t kXxx1 = 239;      // xxx1..xxx4: 239..242
constexpr uint8_t kXxx4 = 242;
constexpr uint8_t kLongChar = 242;  // a character packet of any length
constexpr uint8_t kFntDef1 = 243;   // fnt_def1..fnt_def4: 243..246
constexpr uint8_t kPre = 247;
constexpr uint8_t kPost = 248;
}  // namespace vf

}  // namespace glymix::tfm
