// Tests of saving text parameter files: an unchanged text touches nothing and
// a changed one replaces the file, keeping its permissions; then failed and
// killed saves, the side file, what a replaced file keeps (ACL, attributes,
// links) and refuses, numbers that are not finite, and a folder that cannot
// take the file.
#include "XPrmTestSupport.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/System/FileReplace.h"
#include "Util/Serialization/FileFailure.h"
#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <limits>
#include <optional>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/wait.h>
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

std::vector<fs::path> folderEntries(const fs::path& folder = ".")
{
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Saves text to file without a report and says what is not as expected of
// a save that fails at stage for reason.
std::string expectFailedSave(const char* file, const std::string& text, FileFailure::Stage stage, int reason)
{
    XPrmOArchive ar(file);
    ar.setReportsFailures(false);
    std::string value = text;
    ar.serialize(value, "text", nullptr);
    if (ar.close())
        return "the save said it succeeded";
    const FileFailure* failure = ar.failure();
    if (!failure)
        return "a failed save kept no failure";
    if (failure->stage != stage || failure->systemCode != reason)
        return "stage " + std::to_string(failure->stage) + ", reason " + std::to_string(failure->systemCode) +
               " instead of stage " + std::to_string(stage) + ", reason " + std::to_string(reason);
    const std::string report = fileFailureText(*failure);
    if (report.find(file) == std::string::npos || report.find(systemReasonText(reason)) == std::string::npos)
        return "the report names not the file and the reason: " + report;
    return {};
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
    // Root may keep a file's owner; another user keeps their own.
    const bool root = testing_support::runningAsRoot();
    if (root) {
        ASSERT_EQ(chown("data", testing_support::unprivilegedUser, testing_support::unprivilegedUser), 0);
    }
    EXPECT_TRUE(save("link", "new"));
    if (root) {
        struct stat saved = {};
        ASSERT_EQ(stat("data", &saved), 0);
        EXPECT_EQ(saved.st_uid, testing_support::unprivilegedUser);
        EXPECT_EQ(saved.st_gid, testing_support::unprivilegedUser);
    }
    EXPECT_EQ(readFile("data"), "text = \"new\";\r\n");
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(fs::status("data").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderEntries().size(), 2u);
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

// A folder that the unprivileged user owns, holding an option file saved
// before; set up and checked as the test's own user, saved to as the other.
class XPrmSaveFailureTest : public XPrmSaveTest {
protected:
    void SetUp() override
    {
        fs::create_directory("game");
        ASSERT_TRUE(save("game/data", "old"));
        testing_support::handOver("game");
    }
    void TearDown() override
    {
        // Whatever a case took away, so that the scratch folder can go.
        fs::permissions("game", fs::perms::owner_all);
        if (fs::is_regular_file("game/data"))
            fs::permissions("game/data", fs::perms::owner_read | fs::perms::owner_write);
    }
};

struct SaveFailureCase {
    const char* name;
    void (*prepare)();
    FileFailure::Stage stage;
    int reason;
    bool needsAnotherUser = false;
};

TEST_F(XPrmSaveFailureTest, FailedSavesLeaveTheOldFileAndNoTemporaryAndSayWhy)
{
    using enum FileFailure::Stage;
    const SaveFailureCase cases[] = {
        {"read-only file", [] { fs::permissions("game/data", fs::perms::owner_read); }, OPENING_FOR_WRITING, EACCES},
        {"unreadable file", [] { fs::permissions("game/data", fs::perms::none); }, OPENING_FOR_WRITING, EACCES},
        {"folder without write permission",
         [] { fs::permissions("game", fs::perms::owner_read | fs::perms::owner_exec); }, OPENING_FOR_WRITING, EACCES},
        {"another user's file",
         [] {
             chown("game/data", 0, 0);
             fs::permissions("game/data", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::others_read);
         },
         OPENING_FOR_WRITING, EACCES, true},
        {"the path is a folder",
         [] {
             fs::remove("game/data");
             fs::create_directory("game/data");
             testing_support::handOver("game/data");
         },
         OPENING_FOR_WRITING, EISDIR},
        {"file-size limit",
         [] {
             // Set in the child alone: what it writes may not pass 4 KiB.
         },
         WRITING, EFBIG},
    };
    const std::string big(100000, 'x');
    for (const SaveFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsAnotherUser && !testing_support::runningAsRoot())
            continue;  // a user cannot give a file away
        TearDown();
        fs::remove_all("game");
        SetUp();
        c.prepare();
        const bool sizeLimited = c.reason == EFBIG;
        const std::string before = fs::is_regular_file("game/data") ? readFile("game/data") : "";
        const std::vector<fs::path> entries = folderEntries("game");
        EXPECT_EQ(testing_support::runUnprivileged([&] {
                      if (sizeLimited) {
                          const rlimit limit{4096, 4096};
                          setrlimit(RLIMIT_FSIZE, &limit);
                      }
                      return expectFailedSave("game/data", big, c.stage, c.reason);
                  }),
                  "");
        TearDown();
        if (fs::is_regular_file("game/data")) {
            EXPECT_TRUE(readFile("game/data") == before) << "the old file changed";
        }
        EXPECT_EQ(folderEntries("game"), entries);
    }
}

// A save still writing name: a process holding the lock on it.
class LiveWriter {
public:
    explicit LiveWriter(const fs::path& name)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            const char done = file >= 0 && flock(file, LOCK_EX) == 0 ? 1 : 0;
            (void)!write(ready[1], &done, 1);
            pause();
            _exit(0);
        }
        char done = 0;
        started_ = read(ready[0], &done, 1) == 1 && done == 1;
        close(ready[0]);
        close(ready[1]);
    }
    ~LiveWriter()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    LiveWriter(const LiveWriter&) = delete;
    LiveWriter& operator=(const LiveWriter&) = delete;
    bool started() const { return started_; }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

fs::path saveFileBeside(const char* file, const char* id, const char* kind)
{
    return fs::absolute(file).string() + "." + id + "." + kind;
}

TEST_F(XPrmSaveFailureTest, TemporariesOfAKilledSaveGoWithTheNextLoadOrSaveButALiveWritersStay)
{
    struct NextUse {
        const char* name;
        std::string (*use)();
    };
    const NextUse uses[] = {
        {"load",
         [] {
             XPrmIArchive ar;
             return ar.open("game/data") ? std::string() : "the load failed";
         }},
        {"save that changes nothing", [] { return save("game/data", "old") ? std::string() : "the save failed"; }},
        {"save that writes", [] { return save("game/data", "new") ? std::string() : "the save failed"; }},
    };
    for (const NextUse& use : uses) {
        SCOPED_TRACE(use.name);
        TearDown();
        fs::remove_all("game");
        SetUp();
        // Its process id is this one's, which runs: the lock alone tells.
        const fs::path killed = saveFileBeside("game/data", (std::to_string(getpid()) + "-77").c_str(), "tmp");
        writeFile(killed, "half");
        const fs::path running = saveFileBeside("game/data", "1-1", "tmp");
        const LiveWriter writer(running);
        ASSERT_TRUE(writer.started());
        testing_support::handOver("game");
        EXPECT_EQ(testing_support::runUnprivileged(use.use), "");
        EXPECT_EQ(folderEntries("game"), (std::vector<fs::path>{"data", running.filename()}));
    }
}

// Saves text with a side-file block of bytes; "" when it worked.
std::string saveWithSideFile(const char* file, const std::string& text, const std::string& bytes)
{
    XPrmOArchive ar(file);
    ar.setReportsFailures(false);
    XBuffer block(16, true);
    block.write(bytes.data(), static_cast<int>(bytes.size()), true);
    std::string value = text;
    ar.serialize(block, "block", nullptr);
    ar.serialize(value, "text", nullptr);
    if (ar.close())
        return {};
    return ar.failure() ? "failed at stage " + std::to_string(ar.failure()->stage) + ": " + ar.failure()->fileName
                        : "failed without a reason";
}

TEST_F(XPrmSaveFailureTest, TheSideFileChangesOnlyWithItsText)
{
    ASSERT_EQ(saveWithSideFile("game/data", "old", "old bytes"), "");
    testing_support::handOver("game");
    const std::string oldText = readFile("game/data");
    const std::string oldBytes = readFile("game/data.bin");

    // The text cannot be written (its temporary passes the size limit): the
    // new side file, written first, goes too.
    EXPECT_NE(testing_support::runUnprivileged([] {
                  const rlimit limit{4096, 4096};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  return saveWithSideFile("game/data", std::string(100000, 'x'), "new bytes");
              }),
              "");
    EXPECT_EQ(readFile("game/data"), oldText);
    EXPECT_EQ(readFile("game/data.bin"), oldBytes);
    EXPECT_EQ(folderEntries("game"), (std::vector<fs::path>{"data", "data.bin"}));

    // The text cannot be renamed over (another user's file in a sticky
    // folder) after the side file was: the old side file comes back.
    if (!testing_support::runningAsRoot())
        return;
    chown("game/data", 0, 0);
    fs::permissions("game/data", fs::perms::all);
    chown("game", 0, 0);
    fs::permissions("game", fs::perms::all | fs::perms::sticky_bit);
    EXPECT_NE(testing_support::runUnprivileged([] { return saveWithSideFile("game/data", "new", "new bytes"); }), "");
    EXPECT_EQ(readFile("game/data"), oldText);
    EXPECT_EQ(readFile("game/data.bin"), oldBytes);
    EXPECT_EQ(folderEntries("game"), (std::vector<fs::path>{"data", "data.bin"}));
}

// The raw value of a file's attribute, or nullopt when it has none.
std::optional<std::string> attribute(const char* file, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t size = getxattr(file, name, value.data(), value.size());
    if (size < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

TEST_F(XPrmSaveTest, ReplacedFileKeepsItsAclAndExtendedAttributesAndItsGroupBits)
{
    ASSERT_TRUE(save("data", "old"));
    fs::permissions("data", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (setxattr("data", "user.note", "kept", 4, 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP);
        GTEST_SKIP() << "the filesystem of the scratch folder holds no extended attributes";
    }
    // Another user may write through the ACL, which makes its mask rw-;
    // the group itself may only read.
    ASSERT_EQ(std::system("setfacl -m u:daemon:rw- data"), 0) << "setfacl, from the package acl, is needed";
    const std::optional<std::string> acl = attribute("data", "system.posix_acl_access");
    ASSERT_TRUE(acl);
    struct stat before = {};
    ASSERT_EQ(stat("data", &before), 0);

    EXPECT_TRUE(save("data", "new"));
    EXPECT_EQ(readFile("data"), "text = \"new\";\r\n");
    EXPECT_EQ(attribute("data", "user.note"), "kept");
    EXPECT_EQ(attribute("data", "system.posix_acl_access"), acl);
    struct stat after = {};
    ASSERT_EQ(stat("data", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{"data"});
}

TEST_F(XPrmSaveTest, FileItsOwnerMayNotWriteIsProtectedAlsoAgainstRoot)
{
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                                 fs::perms::owner_read | fs::perms::group_all | fs::perms::others_all}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::remove("data");
        ASSERT_TRUE(save("data", "old"));
        fs::permissions("data", mode);
        EXPECT_EQ(expectFailedSave("data", "new", FileFailure::OPENING_FOR_WRITING, EACCES), "");
        EXPECT_EQ(readFile("data"), "text = \"old\";\r\n");
        EXPECT_EQ(folderEntries(), std::vector<fs::path>{"data"});
    }
}

TEST_F(XPrmSaveTest, HardLinkedFileIsRefusedWithItsReasonAndBothNamesKeepTheText)
{
    ASSERT_TRUE(save("data", "old"));
    fs::create_hard_link("data", "other");
    EXPECT_EQ(expectFailedSave("data", "new", FileFailure::OPENING_FOR_WRITING, EMLINK), "");
    EXPECT_EQ(readFile("data"), "text = \"old\";\r\n");
    EXPECT_EQ(fs::hard_link_count("data"), 2u);
    EXPECT_EQ(folderEntries(), (std::vector<fs::path>{"data", "other"}));
}

TEST_F(XPrmSaveTest, DanglingSymbolicLinkGetsItsTargetAndStaysALink)
{
    fs::create_directory("real");
    fs::create_symlink("real/data", "second");
    fs::create_symlink("second", "data");
    EXPECT_TRUE(save("data", "new"));
    EXPECT_TRUE(fs::is_symlink("data"));
    EXPECT_TRUE(fs::is_symlink("second"));
    EXPECT_EQ(readFile("real/data"), "text = \"new\";\r\n");
    EXPECT_EQ(folderEntries("real"), std::vector<fs::path>{"data"});
}

int killAtStep = -1;
void killHere(int step)
{
    if (step == killAtStep)
        raise(SIGKILL);
}

// What a load finds: the text's value and its block's bytes.
std::pair<std::string, std::string> loadWithSideFile(const char* file)
{
    XPrmIArchive ar;
    if (!ar.open(file))
        return {"(no file)", ""};
    XBuffer block(16, true);
    std::string text;
    ar.serialize(block, "block", nullptr);
    ar.serialize(text, "text", nullptr);
    return {text, std::string(block.data(), static_cast<std::size_t>(block.position()))};
}

TEST_F(XPrmSaveTest, TextAndSideFileKilledAtAnyStepOfTheirSaveLoadAsOnePair)
{
    const std::pair<std::string, std::string> oldPair{"old", "old bytes"}, newPair{"new", "new bytes"};
    for (const bool firstSave : {false, true}) {
        for (int step = 0;; ++step) {
            SCOPED_TRACE((firstSave ? "first save, killed at step " : "killed at step ") + std::to_string(step));
            fs::remove_all("game");
            fs::create_directory("game");
            if (!firstSave) {
                ASSERT_EQ(saveWithSideFile("game/data", oldPair.first, oldPair.second), "");
            }
            const pid_t child = fork();
            if (child == 0) {
                killAtStep = step;
                platform::testing::setReplaceStepHook(killHere);
                _exit(saveWithSideFile("game/data", newPair.first, newPair.second).empty() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            const bool killed = WIFSIGNALED(status);
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
            const std::pair<std::string, std::string> loaded = loadWithSideFile("game/data");
            if (firstSave && loaded.first == "(no file)") {
                EXPECT_TRUE(killed);
            } else {
                EXPECT_TRUE(loaded == oldPair || loaded == newPair) << loaded.first << " with " << loaded.second;
            }
            if (!killed) {
                EXPECT_EQ(loaded, newPair);
            }
            // The load cleared what the killed save left.
            for (const fs::path& entry : folderEntries("game"))
                EXPECT_TRUE(entry == "data" || entry == "data.bin") << entry;
            if (!killed)
                break;
        }
    }
}

TEST_F(XPrmSaveTest, NumbersThatAreNotFiniteAreReportedAndSavedAsNumbersTheReaderTakes)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    {
        XPrmOArchive ar("data");
        float plain = nan, negative = -inf;
        double wide = inf;
        float ranged = nan;
        RangedWrapperf wrapper(ranged, 0.5f, 2.f);
        ar.serialize(plain, "plain", nullptr);
        ar.serialize(negative, "negative", nullptr);
        ar.serialize(wide, "wide", nullptr);
        ar.serialize(wrapper, "ranged", nullptr);
    }
    ASSERT_EQ(responder.requests().size(), 3u);
    for (const auto& [request, key] : {std::pair{0, "plain"}, {1, "negative"}, {2, "wide"}})
        EXPECT_NE(responder.requests()[request].text.find(key), std::string::npos) << responder.requests()[request].text;

    XPrmIArchive ar("data");
    float plain = 1, negative = 1, ranged = 1;
    double wide = 1;
    RangedWrapperf wrapper(ranged, 0.5f, 2.f);
    EXPECT_TRUE(ar.serialize(plain, "plain", nullptr));
    EXPECT_TRUE(ar.serialize(negative, "negative", nullptr));
    EXPECT_TRUE(ar.serialize(wide, "wide", nullptr));
    EXPECT_TRUE(ar.serialize(wrapper, "ranged", nullptr));
    EXPECT_EQ(plain, 0.f);
    EXPECT_EQ(negative, 0.f);
    EXPECT_EQ(wide, 0.0);
    EXPECT_EQ(ranged, 0.5f);
    EXPECT_EQ(Rangef(0.5f, 2.f).clamp(nan), 0.5f);
}

TEST_F(XPrmSaveTest, FolderThatCannotTakeTheNewFileIsReported)
{
    testing_support::RecordingResponder responder({platform::MessageAnswer::retry});
    EXPECT_FALSE(save("missing\\data", "text"));
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_NE(responder.requests()[0].text.find("missing\\data"), std::string::npos);
}

}  // namespace
