// Replacing files atomically: writing a temporary file, syncing it, renaming it
// over the old one and syncing the folder.
#include "Platform/System/FileReplace.h"

#include "Platform/System/FileMetadata.h"
#include "Platform/System/FilePair.h"
#include "Platform/System/FileSystem.h"
#include "Platform/System/FileTarget.h"
#include "Platform/System/SaveTemporaries.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::size_t temporaryName(const char* target, long pid, unsigned number, char* out, std::size_t size)
{
    const int length = std::snprintf(out, size, "%s.%ld-%u.tmp", target, pid, number);
    return length < 0 ? size : static_cast<std::size_t>(length);
}

namespace {

BeforeRenameHook beforeRename = nullptr;
void (*stepHook)(int) = nullptr;
int stepsTaken = 0;

// Where a test may stop a save, numbered from the start of each save.
void step()
{
    if (stepHook)
        stepHook(stepsTaken++);
}

// One file of a save, from the check of its target to its rename.
struct Replacement {
    const FileContent* content = nullptr;
    char target[PATH_MAX] = {};
    bool exists = false;
    struct stat old = {};
    char temporary[PATH_MAX] = {};
    bool temporaryMade = false;
    bool renamed = false;
};

// A file-size limit ends the process with SIGXFSZ unless the signal is
// ignored; ignored, the write fails with EFBIG and is reported as any other.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction previous_ = {};
};

ReplaceOutcome failure(ReplaceResult result, std::size_t file, int error) { return {result, file, error}; }

// A new name beside target, locked while this save writes it; the
// descriptor, or -1.
int createBeside(const char* target, char* temporary, std::size_t size)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!saveFileName(target, newSaveId(), "tmp", temporary, size)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int file = createLocked(temporary);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Where the file goes, and whether this user may write it in place.
int checkTarget(Replacement& file)
{
    char native[PATH_MAX];
    if (!toNativePath(file.content->path, native, sizeof native))
        return ENAMETOOLONG;
    // Replace what a symbolic link points at, not the link, also when that
    // is not there yet.
    if (const int error = followLinks(native, file.target, sizeof file.target))
        return error;
    if (stat(file.target, &file.old) != 0)
        return errno == ENOENT ? 0 : errno;
    file.exists = true;
    if (S_ISDIR(file.old.st_mode))
        return EISDIR;
    // A file its owner may not write is protected against root as well.
    if (!(file.old.st_mode & S_IWUSR))
        return EACCES;
    // The other names would keep the old text.
    if (file.old.st_nlink > 1)
        return EMLINK;
    // The rename would defeat a write protection that an open respects.
    const int probe = open(file.target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0)
        return errno;
    close(probe);
    return 0;
}

// Right before the rename: the file is still the one checked, and this user
// may still write it in place. Another program may have protected or
// replaced it while the new bytes were written.
int recheckTarget(const Replacement& file)
{
    struct stat now = {};
    if (stat(file.target, &now) != 0) {
        if (errno != ENOENT)
            return errno;
        return file.exists ? EBUSY : 0;
    }
    if (!file.exists || now.st_dev != file.old.st_dev || now.st_ino != file.old.st_ino)
        return EBUSY;
    if (!(now.st_mode & S_IWUSR))
        return EACCES;
    const int probe = open(file.target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0)
        return errno;
    close(probe);
    return 0;
}

// The new bytes in a temporary file beside the target, on disk, with what
// the old file carried. The descriptor stays open: it holds the lock.
int writeTemporary(Replacement& file, int& handle)
{
    handle = createBeside(file.target, file.temporary, sizeof file.temporary);
    if (handle < 0)
        return errno;
    file.temporaryMade = true;
    const long count = static_cast<long>(file.content->count);
    if (writeFile(handle, file.content->bytes, count) != count)
        return errno ? errno : EIO;
    if (file.exists) {
        if (const int error = keepMetadata(file.target, file.old, handle))
            return error;
    } else if (fchmod(handle, newFileMode()) != 0) {
        return errno;
    }
    return fsync(handle) == 0 ? 0 : errno;
}

// Removes what the save made; with several files, puts back those renamed.
void undo(std::vector<Replacement>& files, PairSave* pair)
{
    if (pair)
        abandonPair(*pair);
    for (Replacement& file : files)
        if (file.temporaryMade && !file.renamed)
            unlink(file.temporary);
}

class Descriptors {
public:
    explicit Descriptors(std::size_t count) : files_(count, -1) {}
    ~Descriptors()
    {
        for (const int file : files_)
            if (file >= 0)
                close(file);
    }
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;
    int& operator[](std::size_t i) { return files_[i]; }

private:
    std::vector<int> files_;
};

}  // namespace

void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename = hook; }

namespace testing {

void setReplaceStepHook(void (*hook)(int step))
{
    stepHook = hook;
    stepsTaken = 0;
}

}  // namespace testing

ReplaceOutcome replaceFiles(std::span<const FileContent> contents)
{
    stepsTaken = 0;
    std::vector<Replacement> files(contents.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].content = &contents[i];
        if (const int error = checkTarget(files[i]))
            return failure(ReplaceResult::cannotOpen, i, error);
    }
    for (const Replacement& file : files)
        removeUnlocked(file.target, "tmp");

    const FileSizeSignalIgnored sizeSignalIgnored;
    Descriptors handles(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int error = writeTemporary(files[i], handles[i])) {
            const ReplaceResult result = files[i].temporaryMade ? ReplaceResult::failed : ReplaceResult::cannotOpen;
            undo(files, nullptr);
            return failure(result, i, error);
        }
        step();
    }
    // Several files change as one: a record and the old files kept let the
    // next load undo a save killed between the renames.
    PairSave pair;
    PairSave* const several = files.size() > 1 ? &pair : nullptr;
    if (several) {
        for (const Replacement& file : files)
            pair.members.push_back({file.target, file.exists});
        int error = fstat(handles[files.size() - 1], &pair.lastContents) == 0 ? 0 : errno;
        if (!error)
            error = recordPair(pair);
        if (!error) {
            step();
            error = keepOldFiles(pair);
        }
        if (error) {
            undo(files, several);
            return failure(ReplaceResult::failed, files.size() - 1, error);
        }
        step();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Replacement& file = files[i];
        if (beforeRename)
            beforeRename(file.target);
        if (const int error = recheckTarget(file)) {
            undo(files, several);
            return failure(ReplaceResult::cannotOpen, i, error);
        }
        if (rename(file.temporary, file.target) != 0) {
            const int error = errno;
            undo(files, several);
            return failure(ReplaceResult::failed, i, error);
        }
        file.renamed = true;
        syncFolderOf(file.target);
        step();
    }
    if (several) {
        endPairRecord(pair);
        step();
        removeKeptFiles(pair);
    }
    return {};
}

}  // namespace platform
