// Files past what a buffer holds (INT_MAX bytes or more): the readers name
// them instead of reading them, and sizes and offsets past 4 GiB are not cut
// to an int. The files are sparse, so they cost no disk.
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/FileFailure.h"
#include "XPrmTestSupport.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

using testing_support::writeFile;

constexpr std::uintmax_t gib = std::uintmax_t{1} << 30;

// The sizes that overflowed the size and its zero, read as missing, and cut
// to a smaller positive size, as int.
constexpr std::uintmax_t tooLargeSizes[] = {INT_MAX, 3 * gib, 5 * gib};

// The file holds bytes at offset, and zeros (not on disk) up to size.
void sparseFile(const std::filesystem::path& path, std::uintmax_t size, const std::string& bytes = "",
                std::uintmax_t offset = 0)
{
    writeFile(path, "");
    std::filesystem::resize_file(path, size);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LargeFileTest : public testing::Test {
protected:
    testing_support::ScratchDirectory scratch_;
};

using LargeFileDeathTest = LargeFileTest;

TEST_F(LargeFileDeathTest, AnOptionFileTooLargeEndsTheProgramNamingIt)
{
    std::filesystem::create_directories("Scripts/Content");
    for (const std::uintmax_t size : tooLargeSizes) {
        SCOPED_TRACE(size);
        sparseFile("Scripts/Content/GameOptions", size);
        EXPECT_EXIT(XPrmIArchive().open("Scripts\\Content\\GameOptions"), testing::ExitedWithCode(1),
                    "File too large: \rScripts\\\\Content\\\\GameOptions");
    }
}

TEST_F(LargeFileDeathTest, ASideFileBlockTooLargeEndsTheProgramNamingTheSideFile)
{
    writeFile("data", "b = { offset = 0; length = 3221225472; };");
    sparseFile("data.bin", 3 * gib);
    EXPECT_EXIT(
        {
            XPrmIArchive ar("data");
            XBuffer block(16, true);
            ar.serialize(block, "b", nullptr);
        },
        testing::ExitedWithCode(1), "File too large: \rdata\\.bin");
}

TEST_F(LargeFileTest, ASideFileBlockPast4GiBIsReadFromItsPlace)
{
    const std::uintmax_t offset = 5 * gib - 4;
    writeFile("data", "b = { offset = " + std::to_string(offset) + "; length = 4; };");
    sparseFile("data.bin", 5 * gib, "abcd", offset);
    XPrmIArchive ar("data");
    XBuffer block(16, true);
    ASSERT_TRUE(ar.serialize(block, "b", nullptr));
    EXPECT_EQ(block.view(), "abcd");
}

// Reported as a file that cannot be read, with the reason; a file of its
// own for each size, as each file is reported once a run.
TEST_F(LargeFileTest, ALanguageFileTooLargeIsReportedAndLeavesTextsUntranslated)
{
    std::filesystem::create_directories("Translations");
    for (const std::uintmax_t size : tooLargeSizes) {
        SCOPED_TRACE(size);
        const std::string name = "Huge" + std::to_string(size);
        sparseFile("Translations/" + name, size);
        testing_support::RecordingResponder responder({platform::MessageAnswer::ok});
        Dictionary dictionary;
        dictionary.setTranslationsDir("Translations");
        dictionary.setLanguage(name.c_str());
        ASSERT_EQ(responder.requests().size(), 1u);
        EXPECT_EQ(responder.requests()[0].buttons, platform::MessageButtons::ok);
        EXPECT_NE(responder.requests()[0].text.find("\nTranslations\\" + name + "\n" + systemReasonText(EFBIG) + "\n"),
                  std::string::npos)
            << responder.requests()[0].text;
        const char* text = "x";
        EXPECT_EQ(dictionary.translate(text), text);
    }
}

// The text is saved over a file that begins with it and goes on for 4 GiB.
TEST_F(LargeFileTest, AFileLongerBy4GiBIsNotTakenForTheSameText)
{
    const auto write = [](XPrmOArchive& ar) {
        int v = 3;
        ar.serialize(v, "v", nullptr);
    };
    const std::string text = testing_support::writtenText(write);
    sparseFile("Options", 4 * gib + text.size(), text);
    XPrmOArchive ar("Options");
    write(ar);
    EXPECT_TRUE(ar.close());
    EXPECT_EQ(std::filesystem::file_size("Options"), text.size());
}

}  // namespace
