/*
 * Writes before testing for room, which the extra slot at kSize allows.
 */
#include "vplcompiler/vf_byte_store.h"

namespace glymix::vpl {

void VfByteStore::Store(uint8_t b, pl::PlScanner& s) {
  bytes[ptr] = b;
  if (ptr == kSize)
    s.Error("I'm out of memory---increase my vfsize!");
  else
    ++ptr;
}

}  // namespace glymix::vpl
