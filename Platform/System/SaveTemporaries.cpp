// Naming, creating and clearing the files a save makes beside its target.
#include "Platform/System/SaveTemporaries.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

std::string newSaveId()
{
    static unsigned counter = 0;
    return std::to_string(getpid()) + "-" + std::to_string(++counter);
}

bool saveFileName(const char* target, std::string_view id, std::string_view kind, char* out, std::size_t size)
{
    const int length = std::snprintf(out, size, "%s.%.*s.%.*s", target, static_cast<int>(id.size()), id.data(),
                                     static_cast<int>(kind.size()), kind.data());
    return length >= 0 && static_cast<std::size_t>(length) < size;
}

std::string_view saveIdOf(std::string_view entry, std::string_view base, std::string_view kind)
{
    if (entry.size() <= base.size() + kind.size() + 2 || !entry.starts_with(base) || entry[base.size()] != '.' ||
        !entry.ends_with(kind) || entry[entry.size() - kind.size() - 1] != '.')
        return {};
    const std::string_view id = entry.substr(base.size() + 1, entry.size() - base.size() - kind.size() - 2);
    const std::size_t dash = id.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == id.size())
        return {};
    for (std::size_t i = 0; i < id.size(); ++i)
        if (i != dash && (id[i] < '0' || id[i] > '9'))
            return {};
    return id;
}

namespace {

// The file appears under its name with the lock held, so that no clearing
// takes it for a dead save's.
int createLinkedLocked(const char* name)
{
    char folder[PATH_MAX];
    const char* base;
    splitPath(name, folder, sizeof folder, &base);
    const int file = open(folder, O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (file < 0)
        return -1;
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file);
    if (flock(file, LOCK_EX | LOCK_NB) != 0 || linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) != 0) {
        const int error = errno;
        close(file);
        errno = error;
        return -1;
    }
    return file;
}

// Where unnamed files are not supported: created, then locked. A clearing
// in between may remove it; that is seen, and the file is made again.
int createThenLock(const char* name)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int file = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0)
            return -1;
        struct stat made = {};
        if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &made) == 0 && made.st_nlink > 0)
            return file;
        close(file);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

int createLocked(const char* name)
{
    const int file = createLinkedLocked(name);
    if (file >= 0 || errno == EEXIST || errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC ||
        errno == EDQUOT || errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
        return file;
    return createThenLock(name);
}

bool removeIfUnlocked(int folder, const char* entry)
{
    const int file = openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT;
    bool removed = false;
    struct stat held = {}, named = {};
    // Still the file locked: another clearing may have put a new one there.
    if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &held) == 0 &&
        fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        removed = unlinkat(folder, entry, 0) == 0;
    close(file);
    return removed;
}

void forEachSaveFile(const char* target, std::string_view kind,
                     const std::function<void(int folder, const char* entry, std::string_view id)>& visit)
{
    char folder[PATH_MAX];
    const char* base;
    splitPath(target, folder, sizeof folder, &base);
    DIR* entries = opendir(folder);
    if (!entries)
        return;
    while (const dirent* entry = readdir(entries))
        if (const std::string_view id = saveIdOf(entry->d_name, base, kind); !id.empty())
            visit(dirfd(entries), entry->d_name, id);
    closedir(entries);
}

void removeUnlocked(const char* target, std::string_view kind)
{
    forEachSaveFile(target, kind, [](int folder, const char* entry, std::string_view) { removeIfUnlocked(folder, entry); });
}

}  // namespace platform
