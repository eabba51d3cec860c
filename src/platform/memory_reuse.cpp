#include "platform/memory_reuse.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace glymix {

void KeepFreedMemoryForReuse() {
#if defined(M_TOP_PAD) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
  constexpr int kMegabyte = 1 << 20;
  // The heap grows by 4 MB beyond a request and keeps as much when it is
  // freed; blocks below 8 MB come from the heap.
  mallopt(M_TOP_PAD, 4 * kMegabyte);
  mallopt(M_TRIM_THRESHOLD, 8 * kMegabyte);
  mallopt(M_MMAP_THRESHOLD, 8 * kMegabyte);
#endif
}

}  // namespace glymix
