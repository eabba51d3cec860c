#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

namespace {
void PutBcpl(std::vector<uint8_t>& header, int at, const char* text) {
  int n = 0;
  while (text[n] != '\0') {
    header[at + 1 + n] = static_cast<uint8_t>(text[n]);
    ++n;
  }
  header[at] = static_cast<uint8_t>(n);
}
}  // namespace

VplFont::VplFont() {
  PutBcpl(header, tfm::kCodingSchemeByte, "UNSPECIFIED");
  PutBcpl(header, tfm::kFamilyByte, "UNSPECIFIED");
  BoundaryLabel() = VplLimits::kNoLabel;
  packetStart.fill(VplLimits::kVfBytes);
  // The default packet sets the character itself: set_char_c, or set1 c.
  for (int c = 0; c < 256; ++c) packetLength[c] = c < 128 ? 1 : 2;
}

}  // namespace glymix::vpl
