#pragma once
// Everything vptovf holds about a font between reading its VPL and
// writing its TFM and VF files, in the form vptovf holds it: the header
// as bytes, the dimensions as nodes of sorted lists, the ligature/kern
// program as four-byte steps with labels as step numbers, and the
// character packets and font names as ranges of one byte store. The
// capacities are those of TeX Live's vptovf.

#include <array>
#include <cstdint>
#include <vector>

#include "base/limits.h"
#include "vplcompiler/dimension_lists.h"
#include "fontformat/pl_values.h"
#include "fontformat/tfm_format.h"
#include "vplcompiler/vf_byte_store.h"

namespace glymix::vpl {

struct VplLimits {
  static constexpr int kHeaderBytes = 1000;
  static constexpr int kVfBytes = VfByteStore::kSize;
  static constexpr int kStack = static_cast<int>(kDviStackSize);
  static constexpr int kParams = 254;
  static constexpr int kLigSteps = 32510;
  static constexpr int kKerns = 5000;
  static constexpr int kFonts = 256;
  static constexpr int kVarChars = 256;
  static constexpr int kNoLabel = 0x7FFF;   // no LABEL BOUNDARYCHAR
  static constexpr int kNoBoundary = 256;   // no BOUNDARYCHAR
};

// A font that the MAP lists refer to by number.
struct LocalFont {
  pl::FourBytes number{};
  int nameStart = VplLimits::kVfBytes;  // kVfBytes: the default name "NULL"
  int nameLength = 4;
  int areaStart = VplLimits::kVfBytes;
  int areaLength = 0;
  pl::FourBytes checksum{};
  tfm::FixWord at = tfm::kFixUnity;       // a fraction of this font's design size
  tfm::FixWord dsize = 10 * tfm::kFixUnity;  // in points
};

struct VplFont {
  VplFont();

  std::vector<uint8_t> header = std::vector<uint8_t>(VplLimits::kHeaderBytes + 1, 0);
  int headerPtr = 4 * tfm::kHeaderWordsWritten;
  tfm::FixWord designSize = 10 * tfm::kFixUnity;
  tfm::FixWord designUnits = tfm::kFixUnity;
  bool designUnitsFrozen = false;  // a FONTAT or a MAP move has used them
  bool sevenBitSafeClaimed = false;
  bool sevenBitUnsafe = false;
  bool checksumGiven = false;

  std::vector<pl::FourBytes> ligKern =
      std::vector<pl::FourBytes>(VplLimits::kLigSteps + 1, pl::FourBytes{});
  int nl = 0;     // steps so far
  int minNl = 0;  // the steps that labels and SKIPs need
  std::vector<tfm::FixWord> kerns = std::vector<tfm::FixWord>(VplLimits::kKerns + 1, 0);
  int nk = 0;
  std::array<pl::FourBytes, VplLimits::kVarChars> exten{};
  int ne = 0;
  std::array<tfm::FixWord, VplLimits::kParams + 1> params{};  // 1-based
  int np = 0;
  int bchar = VplLimits::kNoBoundary;

  DimensionLists dims;
  // Per character: the nodes of its dimensions (a width node 0: the
  // character does not exist), its tag and the remainder of its
  // char_info (a label's step, the next larger code, a recipe number).
  std::array<int, 256> charWd{}, charHt{}, charDp{}, charIc{};
  std::array<uint8_t, 256> charTag{};
  std::array<int, 257> charRemainder{};  // [256]: the boundary label
  int& BoundaryLabel() { return charRemainder[256]; }
  int BoundaryLabel() const { return charRemainder[256]; }

  VfByteStore vf;
  int vtitleStart = 0;
  int vtitleLength = 0;
  std::array<int, 256> packetStart{};   // kVfBytes: the default packet
  std::array<int, 256> packetLength{};
  std::array<LocalFont, VplLimits::kFonts + 1> fonts{};  // [fontCount] serves the search
  int fontCount = 0;
};

}  // namespace glymix::vpl
