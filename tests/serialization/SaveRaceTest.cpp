// What another program does to a file while a save writes its new text: the
// check made right before the rename, and the writers' lock.

#include "Platform/System/FileLock.h"
#include "Platform/System/FileReplace.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/XPrmArchive.h"
#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// Saves value as the one field of file; why it failed, or none.
std::optional<FileFailure> saveText(const char* file, const std::string& value)
{
    XPrmOArchive ar(file);
    ar.setReportsFailures(false);
    std::string text = value;
    ar.serialize(text, "text", nullptr);
    if (ar.close())
        return std::nullopt;
    return *ar.failure();
}

struct RaceCase {
    const char* name;
    void (*beforeRename)(const char* target);
    std::string kept;  // what the file holds after the save
    fs::perms mode;
    int reason;
};

TEST(SaveRace, AFileProtectedOrReplacedWhileTheNewTextIsWrittenIsNotOverruled)
{
    const RaceCase cases[] = {
        {"made read-only", [](const char* target) { fs::permissions(target, fs::perms::owner_read); },
         "text = \"old\";\r\n", fs::perms::owner_read, EACCES},
        {"replaced by another file",
         [](const char* target) {
             writeFile("game/other", "another program's file");
             fs::permissions("game/other", fs::perms::owner_read | fs::perms::owner_write);
             fs::rename("game/other", target);
         },
         "another program's file", fs::perms::owner_read | fs::perms::owner_write, EBUSY},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchDirectory scratch;
        fs::create_directory("game");
        ASSERT_FALSE(saveText("game/data", "old"));
        fs::permissions("game/data", fs::perms::owner_read | fs::perms::owner_write);
        testing_support::handOver("game");
        // The hook is a plain function pointer: the case goes by a static.
        static const RaceCase* running;
        running = &c;
        EXPECT_EQ(testing_support::runUnprivileged([] {
                      platform::setBeforeRenameHook(running->beforeRename);
                      const std::optional<FileFailure> failure = saveText("game/data", "new");
                      platform::setBeforeRenameHook(nullptr);
                      if (!failure)
                          return std::string("the save overruled it");
                      if (failure->stage != FileFailure::OPENING_FOR_WRITING || failure->systemCode != running->reason)
                          return "reason " + std::to_string(failure->systemCode);
                      return fileFailureText(*failure).find("game/data") == std::string::npos
                                 ? std::string("the report names not the file")
                                 : std::string();
                  }),
                  "");
        EXPECT_EQ(readFile("game/data"), c.kept);
        EXPECT_EQ(fs::status("game/data").permissions(), c.mode);
        std::size_t entries = 0;
        for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator("game"))
            ++entries;
        EXPECT_EQ(entries, 1u) << "a temporary file was left";
        fs::permissions("game/data", fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST(SaveRace, ASecondWriterWaitsBrieflyForTheLockThenFailsSayingAnotherProgramSaves)
{
    testing_support::ScratchDirectory scratch;
    fs::create_directory("game");
    ASSERT_FALSE(saveText("game/data", "old"));
    // Another process holds the folder's lock until told to let go.
    int toHolder[2], fromHolder[2];
    ASSERT_EQ(pipe(toHolder), 0);
    ASSERT_EQ(pipe(fromHolder), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const platform::FileLock lock("game/data");
        char byte = lock.held() ? 'y' : 'n';
        (void)!write(fromHolder[1], &byte, 1);
        (void)!read(toHolder[0], &byte, 1);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(fromHolder[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    platform::setFileLockWait(std::chrono::milliseconds(50));
    const std::optional<FileFailure> failure = saveText("game/data", "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->systemCode, EWOULDBLOCK);
    const std::string report = fileFailureText(*failure);
    EXPECT_NE(report.find("game/data"), std::string::npos) << report;
    EXPECT_NE(report.find(systemReasonText(EWOULDBLOCK)), std::string::npos) << report;
    EXPECT_EQ(readFile("game/data"), "text = \"old\";\r\n");

    // Holders within one process share the lock: a save inside one goes through.
    (void)!write(toHolder[1], "x", 1);
    int status = 0;
    waitpid(holder, &status, 0);
    {
        const platform::FileLock outer("game/data");
        ASSERT_TRUE(outer.held());
        EXPECT_FALSE(saveText("game/data", "new"));
    }
    platform::setFileLockWait(std::chrono::milliseconds(3000));
    EXPECT_EQ(readFile("game/data"), "text = \"new\";\r\n");
    for (int descriptor : {toHolder[0], toHolder[1], fromHolder[0], fromHolder[1]})
        close(descriptor);
}

}  // namespace
