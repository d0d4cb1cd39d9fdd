#include "engine/core/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReturnLargeBlocksToSystem() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc's own grows it to the largest block freed so far, after which freed
  // pictures stay in the heap for good. Setting it also fixes the trim threshold.
  static const bool set = [] {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kLargeBlockBytes));
    return true;
  }();
  (void)set;
#endif
}

}  // namespace engine
