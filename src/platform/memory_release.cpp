/*
 * Only with glibc: fixes the mmap threshold at 1 MiB; elsewhere nothing changes.
 */
#include "platform/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vexa::platform {

void releaseLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    constexpr int kLargeBlockBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace vexa::platform
