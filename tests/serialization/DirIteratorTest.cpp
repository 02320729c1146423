// Tests of the directory iterator with the game's patterns: every entry with
// its directory bit, name patterns, a missing folder, and using the end
// iterator.
#include "Util/FileUtils.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

// Every entry the pattern lists, with whether it is a directory.
std::map<std::string, bool> listing(const char* pattern)
{
    std::map<std::string, bool> entries;
    for (DirIterator entry(pattern); entry; ++entry)
        entries[entry->name] = entry->isDirectory();
    return entries;
}

class DirIteratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("Folder/Sub");
        writeFile("Folder/English", "");
        writeFile("Folder/notes.txt", "");
    }
    ScratchDirectory scratch_;
};

TEST_F(DirIteratorTest, StarDotStarListsEveryEntryWithItsDirectoryBit)
{
    const std::map<std::string, bool> expected{
        {".", true}, {"..", true}, {"English", false}, {"Sub", true}, {"notes.txt", false}};
    EXPECT_EQ(listing("Folder\\*.*"), expected);
}

TEST_F(DirIteratorTest, OtherPatternsMatchNames)
{
    const std::map<std::string, bool> expected{{"notes.txt", false}};
    EXPECT_EQ(listing("Folder\\*.txt"), expected);
    EXPECT_TRUE(listing("Folder\\*.bin").empty());
}

TEST_F(DirIteratorTest, MissingFolderIsTheEndAtOnceWithoutReport)
{
    RecordingResponder responder({MessageAnswer::retry});
    EXPECT_FALSE(DirIterator("Nowhere\\*.*"));
    EXPECT_TRUE(DirIterator("Nowhere\\*.*") == DirIterator());
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(DirIteratorTest, UsingTheEndIteratorIsReported)
{
    RecordingResponder responder({MessageAnswer::retry});
    DirIterator end;
    *end;
    ++end;
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_NE(responder.requests()[0].text.find("Dereferencing bad DirIterator!"), std::string::npos);
    EXPECT_NE(responder.requests()[0].text.find("Util/FileUtils"), std::string::npos);
    EXPECT_NE(responder.requests()[1].text.find("Incrementing bad DirIterator!"), std::string::npos);
}

}  // namespace
