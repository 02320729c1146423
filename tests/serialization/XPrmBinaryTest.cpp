// Tests of byte blocks in the text archives: the side file written in order
// and read back, the inline hexadecimal form, wrong lengths, and a writer
// without blocks.
#include "XPrmTestSupport.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::readFile;
using testing_support::writeFile;

class XPrmBinaryTest : public testing::Test {
protected:
    testing_support::ScratchDirectory scratch_;
};

void fill(XBuffer& buffer, const std::string& bytes) { buffer.write(bytes.data(), static_cast<int>(bytes.size()), true); }

TEST_F(XPrmBinaryTest, BlocksGoToTheSideFileInOrderAndReadBack)
{
    XBuffer first(16, true), second(16, true), empty(16, true);
    fill(first, std::string("\0\1\2\3\4", 5));
    fill(second, "xyz");
    {
        XPrmOArchive ar("data");
        ar.serialize(first, "first", nullptr);
        ar.serialize(empty, "empty", nullptr);
        ar.serialize(second, "second", nullptr);
    }
    EXPECT_EQ(readFile("data"), "first = {\r\n\toffset = 0;\r\n\tlength = 5;\r\n};\r\n"
                                "empty = {\r\n\toffset = 5;\r\n\tlength = 0;\r\n};\r\n"
                                "second = {\r\n\toffset = 5;\r\n\tlength = 3;\r\n};\r\n");
    EXPECT_EQ(readFile("data.bin"), std::string("\0\1\2\3\4xyz", 8));

    XBuffer readFirst(1, true), readSecond(1, true), readEmpty(4, true);
    XPrmIArchive ar("data");
    EXPECT_TRUE(ar.serialize(readFirst, "first", nullptr));
    EXPECT_TRUE(ar.serialize(readEmpty, "empty", nullptr));
    EXPECT_TRUE(ar.serialize(readSecond, "second", nullptr));
    EXPECT_EQ(readFirst.view(), std::string("\0\1\2\3\4", 5));
    EXPECT_EQ(readEmpty.position(), 0);
    EXPECT_EQ(readSecond.view(), "xyz");
    XBuffer absent(4, true);
    EXPECT_FALSE(ar.serialize(absent, "absent", nullptr));
}

TEST_F(XPrmBinaryTest, InlineHexadecimalFormIsRead)
{
    writeFile("data", "b = {\r\n\t3;\r\n\t0A, ff, 10\r\n}; after = 1;");
    XPrmIArchive ar("data");
    XBuffer bytes(2, true);
    EXPECT_TRUE(ar.serialize(bytes, "b", nullptr));
    EXPECT_EQ(bytes.view(), std::string("\x0A\xFF\x10", 3));
    int after = 0;
    ar.serialize(after, "after", nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(std::filesystem::exists("data.bin"));
}

TEST_F(XPrmBinaryTest, WrongLengthsAreReportedAndReadingGoesOn)
{
    writeFile("data.bin", "abc");
    writeFile("data", "short = { offset = 1; length = 9; }; fixed = { offset = 0; length = 3; }; n = 4;");
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    XPrmIArchive ar("data");
    XBuffer growing(1, true);
    char memory[2];
    XBuffer fixed(memory, 2);
    ar.serialize(growing, "short", nullptr);
    ar.serialize(fixed, "fixed", nullptr);
    int n = 0;
    ar.serialize(n, "n", nullptr);
    EXPECT_EQ(growing.view(), "bc");
    EXPECT_EQ(n, 4);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_NE(responder.requests()[0].text.find("readLength == length"), std::string::npos);
    EXPECT_NE(responder.requests()[1].text.find("0 && \"Wrong binary block length\""), std::string::npos);
}

TEST_F(XPrmBinaryTest, WriterWithoutBlocksLeavesNoSideFile)
{
    {
        XPrmOArchive ar("data");
        int n = 1;
        ar.serialize(n, "n", nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists("data"));
    EXPECT_FALSE(std::filesystem::exists("data.bin"));
}

}  // namespace
