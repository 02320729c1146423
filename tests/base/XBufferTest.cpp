#include "Xbuffer/Xbcore.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(XBuffer, GrowsByDoublingAndKeepsRoomForTheClosingZero)
{
    XBuffer buffer(10, true);
    buffer.append("0123456789");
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
    buffer.endText(at + 9);
    EXPECT_EQ(buffer.position(), 9);
    EXPECT_STREQ(buffer.c_str(), "012345678");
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
    buffer.write("XY", 2, true);
    EXPECT_STREQ(buffer.c_str(), "XYcdef");
}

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
    EXPECT_STREQ(memory, "abc");
}

TEST(XBufferDeathTest, AFullWrappedBufferEndsTheProgram)
{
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

}  // namespace
