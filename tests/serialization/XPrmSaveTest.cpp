#include "XPrmTestSupport.h"

#include "Diagnostics/ErrorHandler.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

class XPrmSaveTest : public testing::Test {
protected:
    testing_support::ScratchDirectory scratch_;
};

bool save(const char* file, const std::string& value)
{
    XPrmOArchive ar(file);
    std::string text = value;
    ar.serialize(text, "text", nullptr);
    return ar.close();
}

std::vector<fs::path> folderEntries()
{
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        entries.push_back(entry.path().filename());
    return entries;
}

TEST_F(XPrmSaveTest, UnchangedTextTouchesNothing)
{
    ASSERT_TRUE(save("data", "same"));
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time("data", old);
    const auto inode = fs::hard_link_count("data");
    EXPECT_TRUE(save("data", "same"));
    EXPECT_EQ(fs::last_write_time("data"), old);
    EXPECT_EQ(fs::hard_link_count("data"), inode);
}

TEST_F(XPrmSaveTest, ChangedTextReplacesTheFileAndKeepsItsPermissions)
{
    ASSERT_TRUE(save("data", "old"));
    fs::permissions("data", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("data", "link");
    EXPECT_TRUE(save("link", "new"));
    EXPECT_EQ(readFile("data"), "text = \"new\";\r\n");
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(fs::status("data").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderEntries().size(), 2u);
}

// Saves under a file-size limit that makes the write fail half way, and
// ends with 0 when the save said so.
[[noreturn]] void saveUnderSizeLimit(const std::string& value)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(save("data", value) ? 2 : 0);
}

TEST_F(XPrmSaveTest, FailedWriteLeavesTheOldFileByteForByte)
{
    const std::string big(100000, 'x');
    ASSERT_TRUE(save("data", "old"));
    const std::string before = readFile("data");
    EXPECT_EXIT(saveUnderSizeLimit(big), testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile("data"), before);
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{"data"});
}

struct FatalExitThrown {};
[[noreturn]] void throwOnExit(int) { throw FatalExitThrown{}; }

// A fatal exit that throws (as under the fuzzer) unwinds the writer without
// saving its half text.
[[noreturn]] void abandonWriteByFatalExit(const std::string& before)
{
    diagnostics::ErrorHandler::instance().setExitAction(throwOnExit);
    try {
        XPrmOArchive ar("data");
        std::string text = "new";
        ar.serialize(text, "text", nullptr);
        ar.serialize(text, "bad.key", nullptr);
    } catch (const FatalExitThrown&) {
    }
    _exit(readFile("data") == before ? 0 : 1);
}

TEST_F(XPrmSaveTest, WriterUnwoundByAFatalExitSavesNothing)
{
    ASSERT_TRUE(save("data", "old"));
    EXPECT_EXIT(abandonWriteByFatalExit(readFile("data")), testing::ExitedWithCode(0), "");
}

TEST_F(XPrmSaveTest, FolderThatCannotTakeTheNewFileIsReported)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    EXPECT_FALSE(save("missing\\data", "text"));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("missing\\data"), std::string::npos);
}

}  // namespace
