// Replacing files atomically: writing a temporary file, syncing it, renaming it
// over the old one and syncing the folder.
#include "Platform/FileReplace.h"

#include "Platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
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

// One file of a save, from the check of its target to its rename.
struct Replacement {
    const FileContent* content = nullptr;
    char target[PATH_MAX] = {};
    bool exists = false;
    struct stat old = {};
    char temporary[PATH_MAX] = {};
    bool temporaryMade = false;
    char backup[PATH_MAX] = {};
    bool backedUp = false;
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

// The folder part of path ("." for none) and the name part.
void splitPath(const char* path, char* folder, std::size_t size, const char** name)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::snprintf(folder, size, ".");
        *name = path;
    } else if (slash == path) {
        std::snprintf(folder, size, "/");
        *name = slash + 1;
    } else {
        std::snprintf(folder, size, "%.*s", static_cast<int>(slash - path), path);
        *name = slash + 1;
    }
}

// The process id in a temporary name made by temporaryName beside a file
// called base, or 0 when entry is no such name.
long temporaryOwner(std::string_view entry, std::string_view base)
{
    constexpr std::string_view suffix = ".tmp";
    if (entry.size() <= base.size() + 1 + suffix.size() || entry.substr(0, base.size()) != base ||
        entry[base.size()] != '.' || entry.substr(entry.size() - suffix.size()) != suffix)
        return 0;
    const std::string_view numbers = entry.substr(base.size() + 1, entry.size() - base.size() - 1 - suffix.size());
    const std::size_t dash = numbers.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash == numbers.size() - 1 || dash > 18)
        return 0;
    long pid = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i == dash)
            continue;
        if (numbers[i] < '0' || numbers[i] > '9')
            return 0;
        if (i < dash)
            pid = pid * 10 + (numbers[i] - '0');
    }
    return pid;
}

bool processRuns(long pid) { return pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

// A save killed half way leaves its temporary file; the next save of the
// same file removes those of processes that are gone.
void removeStaleTemporaries(const char* target)
{
    char folder[PATH_MAX];
    const char* base;
    splitPath(target, folder, sizeof folder, &base);
    DIR* entries = opendir(folder);
    if (!entries)
        return;
    while (const dirent* entry = readdir(entries)) {
        const long pid = temporaryOwner(entry->d_name, base);
        if (pid > 0 && !processRuns(pid))
            unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

// A name beside target that nobody else uses; the descriptor, or -1.
int createBeside(const char* target, char* temporary, std::size_t size)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (temporaryName(target, getpid(), ++counter, temporary, size) >= size) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int file = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

// The rename is only durable once the folder itself is on disk.
void syncFolderOf(const char* path)
{
    char folder[PATH_MAX];
    const char* name;
    splitPath(path, folder, sizeof folder, &name);
    const int file = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file >= 0) {
        fsync(file);
        close(file);
    }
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
    // Replace what a symbolic link points at, not the link.
    if (!realpath(native, file.target))
        std::snprintf(file.target, sizeof file.target, "%s", native);
    if (stat(file.target, &file.old) != 0)
        return errno == ENOENT ? 0 : errno;
    file.exists = true;
    if (S_ISDIR(file.old.st_mode))
        return EISDIR;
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
    const int probe = open(file.target, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0)
        return errno;
    close(probe);
    return 0;
}

// The new bytes in a temporary file beside the target, on disk, with the
// old file's mode and, where allowed, its owner.
int writeTemporary(Replacement& file)
{
    const int handle = createBeside(file.target, file.temporary, sizeof file.temporary);
    if (handle < 0)
        return errno;
    file.temporaryMade = true;
    const long count = static_cast<long>(file.content->count);
    bool written = writeFile(handle, file.content->bytes, count) == count;
    written = written && fchmod(handle, file.exists ? file.old.st_mode & 07777 : newFileMode()) == 0;
    if (written && file.exists && fchown(handle, file.old.st_uid, file.old.st_gid) != 0)
        (void)!fchown(handle, static_cast<uid_t>(-1), file.old.st_gid);
    written = written && fsync(handle) == 0;
    const int error = errno;
    const bool closed = close(handle) == 0;
    if (!written)
        return error ? error : EIO;
    return closed ? 0 : errno;
}

// Puts back every file renamed so far and removes what the save made.
void undo(std::vector<Replacement>& files)
{
    for (Replacement& file : files) {
        if (file.renamed) {
            if (file.backedUp)
                rename(file.backup, file.target);
            else
                unlink(file.target);
        } else if (file.backedUp) {
            unlink(file.backup);
        }
        if (file.temporaryMade && !file.renamed)
            unlink(file.temporary);
    }
}

}  // namespace

void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename = hook; }

ReplaceOutcome replaceFiles(std::span<const FileContent> contents)
{
    std::vector<Replacement> files(contents.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].content = &contents[i];
        if (const int error = checkTarget(files[i]))
            return failure(ReplaceResult::cannotOpen, i, error);
    }
    for (const Replacement& file : files)
        removeStaleTemporaries(file.target);

    const FileSizeSignalIgnored sizeSignalIgnored;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int error = writeTemporary(files[i])) {
            const ReplaceResult result = files[i].temporaryMade ? ReplaceResult::failed : ReplaceResult::cannotOpen;
            undo(files);
            return failure(result, i, error);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Replacement& file = files[i];
        if (beforeRename)
            beforeRename(file.target);
        if (const int error = recheckTarget(file)) {
            undo(files);
            return failure(ReplaceResult::cannotOpen, i, error);
        }
        // All but the last keep their old contents aside until the last is in place.
        const bool keepOld = file.exists && i + 1 < files.size();
        if (keepOld) {
            const bool named = temporaryName(file.target, getpid(), 0, file.backup, sizeof file.backup) < sizeof file.backup;
            if (named)
                unlink(file.backup);  // left by an earlier run of this process id
            if (!named || link(file.target, file.backup) != 0) {
                if (!named)
                    errno = ENAMETOOLONG;
                const int error = errno;
                undo(files);
                return failure(ReplaceResult::failed, i, error);
            }
            file.backedUp = true;
        }
        if (rename(file.temporary, file.target) != 0) {
            const int error = errno;
            undo(files);
            return failure(ReplaceResult::failed, i, error);
        }
        file.renamed = true;
    }
    for (Replacement& file : files) {
        if (file.backedUp)
            unlink(file.backup);
        syncFolderOf(file.target);
    }
    return {};
}

}  // namespace platform
