#pragma once
// Memory services: hints to the system about how a program uses its memory,
// and blocks of large pages for buffers that grow big.

#include <cstddef>

namespace platform {

// Blocks from this size up are worth backing with large pages.
inline constexpr std::size_t largeBufferSize = std::size_t{2} << 20;

// Asks the system to back the whole large pages inside the block with large
// pages, so that filling a big text faults in a few hundred pages instead of
// a hundred thousand. Smaller blocks, and systems that decline, are left as
// they are; the memory and its contents never change. Returns whether the
// hint was given. Inline: the many small blocks are turned away without a call.
bool adviseLargePages(void* block, std::size_t size);  // the system call, for a large block
inline bool adviseLargeBuffer(void* block, std::size_t size)
{
    return block && size >= largeBufferSize && adviseLargePages(block, size);
}

// A block of at least size bytes mapped on its own, starting on a large page
// and advised for large pages; null when the system has no memory for it.
// Growing such a block moves whole large pages instead of splitting them, as
// a block of the heap would be when the system moves it.
void* mapLargeBlock(std::size_t size);
// The block grown to newSize bytes with its contents kept, in place or
// moved; null, with the block untouched, when the system has no memory for it.
void* growLargeBlock(void* block, std::size_t size, std::size_t newSize);
// Gives a block of mapLargeBlock or growLargeBlock, of that size, back to the system.
void unmapLargeBlock(void* block, std::size_t size);

}  // namespace platform
