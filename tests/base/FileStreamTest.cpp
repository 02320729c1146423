// Tests of FileStream: opening, reading past the end, seeking, large files, and
// failures with and without reporting.
#include "Xbuffer/FileStream.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// GoogleTest builds a new fixture object for each test, so scratch_ is constructed before a test
// body and destroyed after it. The bodies never mention it and use relative file names.
class FileStreamTest : public testing::Test {
protected:
    testing_support::ScratchDirectory scratch_;
};

TEST_F(FileStreamTest, AMissingFileWithoutReportingGivesFalseAndStaysClosed)
{
    // The false turns reporting off. With reporting on, the same missing file ends the program, as
    // the death test below expects.
    FileStream stream(false);
    EXPECT_FALSE(stream.open("missing", FileStream::MODE_READ));
    EXPECT_FALSE(stream.isOpen());
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.fileName(), nullptr);
}

TEST_F(FileStreamTest, ReadingPastTheEndGivesTheShorterCountAndSetsAtEnd)
{
    writeFile("data", "abcdef");
    FileStream stream("data", FileStream::MODE_READ, false);
    ASSERT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.size(), 6);
    char bytes[16] = {};
    EXPECT_EQ(stream.read(bytes, 4), 4);
    EXPECT_FALSE(stream.atEnd());
    // Only two of the ten bytes asked for are left, so the count is 2 and the position stops at 6.
    // The zeroed array supplies the zero that the string comparison needs.
    EXPECT_EQ(stream.read(bytes + 4, 10), 2);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.position(), 6);
    EXPECT_STREQ(bytes, "abcdef");
}

TEST_F(FileStreamTest, SeekMovesAndTellsTheEnd)
{
    writeFile("data", "0123456789");
    FileStream stream("data", FileStream::MODE_READ, false);
    EXPECT_EQ(stream.seek(3, FileStream::FROM_START), 3);
    EXPECT_FALSE(stream.atEnd());
    EXPECT_EQ(stream.seek(2, FileStream::FROM_CURRENT), 5);
    EXPECT_EQ(stream.seek(-1, FileStream::FROM_END), 9);
    // After a seek to 9 in a file of 10 bytes atEnd() is already true, although the last byte can
    // still be read, as the next read shows. Code that tests atEnd() after a seek must not take it
    // to mean that nothing is left.
    EXPECT_TRUE(stream.atEnd());
    char byte = 0;
    EXPECT_EQ(stream.read(&byte, 1), 1);
    EXPECT_EQ(byte, '9');
    // A target before the start of the file gives -1 when reporting is off; with reporting on it
    // is fatal.
    EXPECT_EQ(stream.seek(-5, FileStream::FROM_START), -1);
}

// Past 4 GiB nothing is cut to 32 bits. The file is sparse: no disk is used.
TEST_F(FileStreamTest, SizesAndPositionsPast4GiBAreWhole)
{
    // This is 5368709123 bytes. Cut to 32 bits it would be 1073741827, so a narrowed size or
    // position cannot pass for the right one.
    constexpr std::int64_t size = (std::int64_t{5} << 30) + 3;
    writeFile("large", "");
    std::filesystem::resize_file("large", static_cast<std::uintmax_t>(size));
    FileStream stream("large", FileStream::MODE_READ, false);
    EXPECT_EQ(stream.size(), size);
    EXPECT_EQ(stream.seek(-1, FileStream::FROM_END), size - 1);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.seek(size - 3, FileStream::FROM_START), size - 3);
    EXPECT_FALSE(stream.atEnd());
    // The bytes start as 1 so that the zero read from the unwritten part of the file can be told
    // from an untouched array.
    char bytes[4] = {1, 1, 1, 1};
    EXPECT_EQ(stream.read(bytes, 4), 3);
    EXPECT_EQ(stream.position(), size);
    EXPECT_EQ(bytes[0], 0);
}

TEST_F(FileStreamTest, WritingStartsTheFileEmptyAndMapsBackslashes)
{
    std::filesystem::create_directories("Scripts/Content");
    writeFile("Scripts/Content/Options", "old and longer content");
    {
        // The inner block destroys the stream before the file is read back, so the check sees what
        // is left once the writer is gone. The name has backslashes while the file was made with
        // slashes: both must reach the same file.
        FileStream stream("Scripts\\Content\\Options", FileStream::MODE_WRITE, false);
        ASSERT_TRUE(stream.isOpen());
        EXPECT_EQ(stream.size(), 0);
        // Without a length, write takes the text up to its zero and does not count the zero: 3
        // here, then 2 for the line end, which gives position 5.
        EXPECT_EQ(stream.write("new"), 3);
        EXPECT_EQ(stream.write("\r\n", 2), 2);
        EXPECT_EQ(stream.position(), 5);
    }
    EXPECT_EQ(readFile("Scripts/Content/Options"), "new\r\n");
}

TEST_F(FileStreamTest, AClosedStreamCanBeOpenedAgain)
{
    writeFile("a", "A");
    writeFile("b", "BB");
    FileStream stream("a", FileStream::MODE_READ, false);
    stream.close();
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.position(), 0);
    // open() on a closed stream must replace the name and size of the earlier file: "a" had one
    // byte, "b" has two.
    ASSERT_TRUE(stream.open("b", FileStream::MODE_READ));
    EXPECT_STREQ(stream.fileName(), "b");
    EXPECT_EQ(stream.size(), 2);
}

TEST_F(FileStreamTest, FailuresWithoutReportingComeBackAsResults)
{
    writeFile("data", "x");
    FileStream stream("data", FileStream::MODE_READ, false);
    // The stream was opened for reading only, so the write takes nothing and sets the error flag.
    // close() clears that flag, and a closed stream then answers 0 to a read and -1 to size().
    EXPECT_EQ(stream.write("y"), 0);
    EXPECT_TRUE(stream.ioError());
    stream.close();
    EXPECT_FALSE(stream.ioError());
    char byte;
    EXPECT_EQ(stream.read(&byte, 1), 0);
    EXPECT_EQ(stream.size(), -1);
}

using FileStreamDeathTest = FileStreamTest;

TEST_F(FileStreamDeathTest, FailuresWithReportingEndTheProgramNamingFileAndCode)
{
    struct Failure {
        const char* message;
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured could not be stored here.
        void (*act)();
    };
    // These streams leave out the last constructor argument, which turns reporting on. The codes
    // are hexadecimal and match Linux errno values: 0x2 is ENOENT, 0x9 is EBADF and 0x16, decimal
    // 22, is EINVAL.
    const Failure failures[] = {
        {"CREATE/OPEN FAILURE\rmissing\rCODE: 0x2", [] { FileStream stream("missing", FileStream::MODE_READ); }},
        {"WRONG WRITING\rdata\rCODE: 0x9", [] {
             FileStream stream("data", FileStream::MODE_READ);
             stream.write("y");
         }},
        {"BAD SEEK\rdata\rCODE: 0x16", [] {
             FileStream stream("data", FileStream::MODE_READ);
             stream.seek(-5, FileStream::FROM_START);
         }},
    };
    writeFile("data", "x");
    for (const Failure& failure : failures) {
        EXPECT_EXIT(
            {
                testing_support::RecordingResponder responder;
                failure.act();
            },
            testing::ExitedWithCode(1), std::string("XHANDLER  INFORM\n") + failure.message + "\n")
            << failure.message;
    }
}

}  // namespace
