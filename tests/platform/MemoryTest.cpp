// Tests of the memory hints and the large-page blocks.
#include "Platform/System/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/mman.h>

namespace {

constexpr std::size_t largePage = platform::largeBufferSize;

// A mapping of the given number of large pages, starting on a large page.
struct AlignedMapping {
    explicit AlignedMapping(std::size_t pages) : size(pages * largePage)
    {
        raw = mmap(nullptr, size + largePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(raw);
        block = reinterpret_cast<char*>((at + largePage - 1) & ~(largePage - 1));
    }
    ~AlignedMapping() { munmap(raw, size + largePage); }
    void* raw;
    char* block;
    std::size_t size;
};

TEST(Memory, AdvisesOnlyBlocksHoldingAWholeLargePage)
{
    AlignedMapping mapping(2);
    ASSERT_NE(mapping.raw, MAP_FAILED);
    const struct {
        std::size_t offset;
        std::size_t size;
        bool advised;
    } cases[] = {
        {0, 0, false},
        {0, 4096, false},
        {0, largePage - 1, false},
        {0, largePage, true},
        {1, largePage, false},               // no aligned large page inside
        {1, 2 * largePage - 1, true},        // the second large page is whole
        {largePage - 1, largePage + 1, true},
    };
    const bool systemHasLargePages = std::filesystem::exists("/sys/kernel/mm/transparent_hugepage");
    for (const auto& c : cases) {
        const bool advised = platform::adviseLargeBuffer(mapping.block + c.offset, c.size);
        EXPECT_EQ(advised, c.advised && systemHasLargePages) << c.offset << " " << c.size;
    }
    EXPECT_FALSE(platform::adviseLargeBuffer(nullptr, 4 * largePage));
}

TEST(Memory, AdvisedBlockKeepsItsContents)
{
    const std::size_t size = 3 * largePage + 123;
    const std::unique_ptr<char[]> block(new char[size]);
    for (std::size_t i = 0; i < size; ++i)
        block[i] = static_cast<char>(i * 7);
    platform::adviseLargeBuffer(block.get(), size);
    for (std::size_t i = 0; i < size; i += 4093)
        ASSERT_EQ(block[i], static_cast<char>(i * 7)) << i;
    block[size - 1] = 'x';  // the edges stay writable
    EXPECT_EQ(block[size - 1], 'x');
}

// A block of its own starts on a large page and keeps its bytes as it
// grows, in place or moved; a size the system cannot give leaves it whole.
TEST(Memory, LargeBlockGrowsWithItsContents)
{
    std::size_t size = largePage + 100;
    char* block = static_cast<char*>(platform::mapLargeBlock(size));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < size; ++i)
        block[i] = static_cast<char>(i * 7);
    const auto keptItsBytes = [&](const char* grown) {
        for (std::size_t i = 0; i < size; i += 997)
            if (grown[i] != static_cast<char>(i * 7))
                return false;
        return grown[size - 1] == static_cast<char>((size - 1) * 7);
    };
    // Within the large pages it has: the same block.
    EXPECT_EQ(platform::growLargeBlock(block, size, 2 * largePage), block);
    // A mapping just after it: the block must move.
    void* neighbour = mmap(block + 2 * largePage, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    ASSERT_EQ(neighbour, static_cast<void*>(block + 2 * largePage));
    for (const std::size_t newSize : {3 * largePage + 1, 16 * largePage}) {
        char* grown = static_cast<char*>(platform::growLargeBlock(block, size, newSize));
        ASSERT_NE(grown, nullptr) << newSize;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % largePage, 0u) << newSize;
        EXPECT_TRUE(keptItsBytes(grown)) << newSize;
        std::memset(grown + size, 'x', newSize - size);  // the new part is there to be written
        if (newSize == 3 * largePage + 1) {
            EXPECT_NE(grown, block);
        }
        block = grown;
        size = newSize;
        for (std::size_t i = 0; i < size; ++i)
            block[i] = static_cast<char>(i * 7);
    }
    munmap(neighbour, 4096);
    EXPECT_EQ(platform::growLargeBlock(block, size, std::size_t{1} << 62), nullptr);
    EXPECT_TRUE(keptItsBytes(block));
    platform::unmapLargeBlock(block, size);
    EXPECT_EQ(platform::mapLargeBlock(std::size_t{1} << 62), nullptr);
}

}  // namespace
