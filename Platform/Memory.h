#pragma once
// Memory services: hints to the system about how a program uses its memory.

#include <cstddef>

namespace platform {

// Blocks from this size up are worth backing with large pages.
inline constexpr std::size_t largeBufferSize = std::size_t{2} << 20;

// Asks the system to back the whole large pages inside the block with large
// pages, so that filling a big text faults in a few hundred pages instead of
// a hundred thousand. Smaller blocks, and systems that decline, are left as
// they are; the memory and its contents never change. Returns whether the
// hint was given.
bool adviseLargeBuffer(void* block, std::size_t size);

}  // namespace platform
