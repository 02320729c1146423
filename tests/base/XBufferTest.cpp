// Tests of XBuffer's growth, positions, raw writes and wrapped memory.
#include "Xbuffer/Xbcore.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

namespace {

TEST(XBuffer, GrowsByDoublingAndKeepsRoomForTheClosingZero)
{
    XBuffer buffer(10, true);
    buffer.append("0123456789");
    // Ten characters and the zero need 11 bytes, so the capacity of 10 doubles once.
    EXPECT_EQ(buffer.capacity(), 20);
    EXPECT_EQ(buffer.position(), 10);
    EXPECT_STREQ(buffer.c_str(), "0123456789");
    buffer.append(nullptr);
    EXPECT_EQ(buffer.position(), 10);
}

// Room made ahead grows as a write of that many bytes grows; text written
// into it ends with the zero.
TEST(XBuffer, RoomGrowsAsAWriteOfItsSize)
{
    XBuffer buffer(10, true);
    EXPECT_TRUE(buffer.hasRoom(9));
    EXPECT_FALSE(buffer.hasRoom(10));
    char* at = buffer.room(9);
    EXPECT_EQ(buffer.capacity(), 10);
    std::memcpy(at, "012345678", 9);
    // endText takes the address just past the last character written, and from it come both the
    // position and the closing zero.
    buffer.endText(at + 9);
    EXPECT_EQ(buffer.position(), 9);
    EXPECT_STREQ(buffer.c_str(), "012345678");
    // Position 9, one more character and the zero make 11 bytes, so this call grows the buffer.
    // The address is taken again because growing may move the memory.
    at = buffer.room(1);
    EXPECT_EQ(buffer.capacity(), 20);
    *at = '9';
    buffer.endText(at + 1);
    EXPECT_STREQ(buffer.c_str(), "0123456789");
}

TEST(XBuffer, RawWritesLeaveTheByteAfterThem)
{
    XBuffer buffer(16, false);
    buffer.append("abcdef");
    buffer.setPosition(0);
    // The last argument makes the write raw. A closing zero would land on the 'c' and cut the text
    // to "XY".
    buffer.write("XY", 2, true);
    EXPECT_STREQ(buffer.c_str(), "XYcdef");
}

// Mode 0 counts from the start, 1 from the current position, and 2 backwards from the capacity,
// not from the end of the text: 32 - 4 = 28. An unknown mode leaves the position at 28, and the 5
// it returns is not the position.
TEST(XBuffer, PositionModes)
{
    XBuffer buffer(32, false);
    EXPECT_EQ(buffer.setPosition(5, 0), 5);
    EXPECT_EQ(buffer.setPosition(3, 1), 8);
    EXPECT_EQ(buffer.setPosition(0, 2), 32);
    EXPECT_EQ(buffer.setPosition(4, 2), 28);
    EXPECT_EQ(buffer.setPosition(9, 7), 5);
    EXPECT_EQ(buffer.position(), 28);
}

TEST(XBuffer, AllocateStartsAgain)
{
    XBuffer buffer(4, true);
    buffer.setRadix(16);
    buffer.setDigits(3);
    buffer.append("grown past four");
    // allocate sets exactly the capacity asked for, whatever the buffer had grown to, and puts
    // radix and digits back to 10 and 8 as well as emptying the text.
    buffer.allocate(50);
    EXPECT_EQ(buffer.capacity(), 50);
    EXPECT_EQ(buffer.position(), 0);
    EXPECT_EQ(buffer.radix(), 10);
    EXPECT_EQ(buffer.digits(), 8);
    EXPECT_STREQ(buffer.c_str(), "");
}

TEST(XBuffer, WrapsMemoryWithoutOwningIt)
{
    char memory[16] = "untouched";
    {
        XBuffer buffer(memory, sizeof memory);
        EXPECT_FALSE(buffer.ownsMemory());
        buffer.append("abc");
    }
    // Checked after the buffer is destroyed: the text and its zero, written over the start of
    // "untouched", must still be in the caller's array.
    EXPECT_STREQ(memory, "abc");
}

// Past a large page the text moves to a block of its own: it still doubles
// from where it started, keeps every byte, and a new allocation starts afresh.
TEST(XBuffer, LargeTextKeepsDoublingAndItsBytes)
{
    XBuffer buffer(10000, true);
    const std::string_view line = "0123456789abcdef";
    while (buffer.position() < 12000000)
        buffer.append(line);
    // The loop above stops at exactly 12000000 bytes, so doubling from 10000 passes 10240000 and
    // ends at 20480000. The comparison is <= because a capacity equal to the position has no room
    // for the zero.
    int expectedCapacity = 10000;
    while (expectedCapacity <= buffer.position())
        expectedCapacity *= 2;
    EXPECT_EQ(buffer.capacity(), expectedCapacity);
    for (int at = 0; at < buffer.position(); at += 16)
        ASSERT_EQ(std::string_view(buffer.data() + at, 16), line) << at;
    EXPECT_EQ(buffer.c_str()[buffer.position()], '\0');
    buffer.allocate(100);
    buffer.append("after");
    EXPECT_EQ(buffer.capacity(), 100);
    EXPECT_STREQ(buffer.c_str(), "after");
}

TEST(XBufferDeathTest, AFullWrappedBufferEndsTheProgram)
{
    // Four characters fill the array and leave no byte for the zero. Two boxes are expected, the
    // failed assertion and then the fatal exit, so the responder is given two answers, retry and
    // ok.
    EXPECT_EXIT(
        {
            testing_support::RecordingResponder responder({platform::MessageAnswer::retry, platform::MessageAnswer::ok});
            char memory[4];
            XBuffer buffer(memory, sizeof memory);
            buffer.append("four");
        },
        testing::ExitedWithCode(1), "Expression : 0 && \"Out of XBuffer\"(.|\n)*XHANDLER  INFORM\nOut of XBuffer\n");
}

TEST(XBufferDeathTest, AFullBufferThatMayNotGrowEndsTheProgram)
{
    EXPECT_EXIT(
        {
            testing_support::RecordingResponder responder({platform::MessageAnswer::retry, platform::MessageAnswer::ok});
            XBuffer buffer(8, false);
            buffer.append("12345678");
        },
        testing::ExitedWithCode(1), "File : Xbuffer/Xbcore\nLine : [0-9]+\n");
}

// Grows a text under a limit of the address space 64 MiB above what the
// process has now, until it runs out.
[[noreturn]] void growUnderAddressSpaceLimit()
{
    // Call this only in a death test's child: the limit stays on the process, and the loop ends
    // only when the process exits.
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry, platform::MessageAnswer::ok});
    XBuffer buffer(10000, true);
    const std::string chunk(1 << 20, 'x');
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    // The first number in statm is the process's total size in pages, so it is multiplied by the
    // page size. With 4096-byte pages, 50000 pages give 204800000 + 67108864 = 271908864 bytes.
    const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
    const rlimit addressSpace{limit, limit};
    setrlimit(RLIMIT_AS, &addressSpace);
    // Doubling from 10000 would reach 81920000 bytes, more than the 64 MiB allowed, so the loop
    // cannot go on for long.
    for (;;)
        buffer.append(chunk);
}

TEST(XBufferDeathTest, RunningOutOfMemoryWhileGrowingEndsTheProgram)
{
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer runtime needs address space of its own";
#endif
    // The words in parentheses tell a failed allocation from a buffer that is merely full, whose
    // message ends after "Out of XBuffer".
    EXPECT_EXIT(growUnderAddressSpaceLimit(), testing::ExitedWithCode(1),
                "XHANDLER  INFORM\nOut of XBuffer \\(low of system memory\\)\n");
}

}  // namespace
