#include "Platform/Memory.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {

bool adviseLargeBuffer(void* block, std::size_t size)
{
    if (!block || size < largeBufferSize)
        return false;
    // Only whole large pages can be given large pages: the hint covers the
    // aligned part inside the block and leaves its edges alone.
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + largeBufferSize - 1) & ~(largeBufferSize - 1);
    const std::uintptr_t last = (begin + size) & ~(largeBufferSize - 1);
    if (first >= last)
        return false;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
}

}  // namespace platform
