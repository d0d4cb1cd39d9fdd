// How the process's heap treats large blocks: pictures and labels come and go over a session, and
// the memory of those dropped should leave the process rather than stay reserved in the heap.
#pragma once

#include <cstddef>

namespace engine {

/// Blocks of at least this many bytes are mapped from the system on their own and given back when
/// freed (a 180 x 180 picture and up).
constexpr size_t kLargeBlockBytes = size_t{128} << 10;

/// Makes the C library serve blocks of `kLargeBlockBytes` or more straight from the system and
/// trim freed memory at the heap's top, for the rest of the process (glibc; elsewhere nothing).
/// Called once at engine start; calling it again changes nothing.
void ReturnLargeBlocksToSystem();

}  // namespace engine
