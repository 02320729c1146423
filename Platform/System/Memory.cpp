// The memory hints and the large-page blocks, on top of mmap and madvise.
#include "Platform/System/Memory.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {

namespace {

std::uintptr_t roundUp(std::uintptr_t value) { return (value + largeBufferSize - 1) & ~(largeBufferSize - 1); }

// The whole large pages that hold size bytes.
std::size_t mappedSize(std::size_t size) { return roundUp(size ? size : 1); }

// A mapping of size bytes (a whole number of large pages) starting on a
// large page: one large page more is mapped and the ends outside are given
// back. prot PROT_NONE only reserves the addresses.
void* mapAligned(std::size_t size, int prot)
{
    const std::size_t padded = size + largeBufferSize;
    if (padded < size)
        return nullptr;
    void* raw = mmap(nullptr, padded, prot, MAP_PRIVATE | MAP_ANONYMOUS | (prot == PROT_NONE ? MAP_NORESERVE : 0), -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t first = roundUp(begin);
    if (first > begin)
        munmap(raw, first - begin);
    if (begin + padded > first + size)
        munmap(reinterpret_cast<void*>(first + size), begin + padded - first - size);
    return reinterpret_cast<void*>(first);
}

}  // namespace

bool adviseLargePages(void* block, std::size_t size)
{
    // Only whole large pages can be given large pages: the hint covers the
    // aligned part inside the block and leaves its edges alone.
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = roundUp(begin);
    const std::uintptr_t last = (begin + size) & ~(largeBufferSize - 1);
    if (first >= last)
        return false;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
}

void* mapLargeBlock(std::size_t size)
{
    const std::size_t mapped = mappedSize(size);
    if (mapped < size)
        return nullptr;
    void* block = mapAligned(mapped, PROT_READ | PROT_WRITE);
    if (block)
        madvise(block, mapped, MADV_HUGEPAGE);
    return block;
}

void* growLargeBlock(void* block, std::size_t size, std::size_t newSize)
{
    const std::size_t mapped = mappedSize(size);
    const std::size_t wanted = mappedSize(newSize);
    if (wanted < newSize)
        return nullptr;
    if (wanted <= mapped)
        return block;
    // In place when the addresses after the block are free; otherwise the
    // pages move to addresses reserved on a large page, so that the system
    // moves them whole. The advice goes with the pages.
    if (mremap(block, mapped, wanted, 0) != MAP_FAILED)
        return block;
    void* target = mapAligned(wanted, PROT_NONE);
    if (!target)
        return nullptr;
    void* moved = mremap(block, mapped, wanted, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    if (moved == MAP_FAILED) {
        munmap(target, wanted);
        return nullptr;
    }
    return moved;
}

void unmapLargeBlock(void* block, std::size_t size)
{
    if (block)
        munmap(block, mappedSize(size));
}

}  // namespace platform
