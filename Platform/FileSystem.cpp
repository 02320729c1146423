#include "Platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool toNativePath(const char* path, char* out, std::size_t outSize)
{
    std::size_t i = 0;
    for (; path[i]; ++i) {
        if (i + 1 >= outSize)
            return false;
        out[i] = path[i] == '\\' ? '/' : path[i];
    }
    out[i] = '\0';
    return outSize > 0;
}

FileHandle openFile(const char* path, FileAccess access)
{
    char native[PATH_MAX];
    if (!toNativePath(path, native, sizeof native)) {
        errno = ENAMETOOLONG;
        return invalidFile;
    }
    const int flags = access == FileAccess::read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    int file;
    do
        file = open(native, flags | O_CLOEXEC, 0666);
    while (file < 0 && errno == EINTR);
    if (file >= 0) {
        const int saved = errno;
        posix_fadvise(file, 0, 0, POSIX_FADV_RANDOM);
        errno = saved;
    }
    return file;
}

long readFile(FileHandle file, void* bytes, long count)
{
    long done = 0;
    while (done < count) {
        const ssize_t got = read(file, static_cast<char*>(bytes) + done, static_cast<std::size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

long writeFile(FileHandle file, const void* bytes, long count)
{
    long done = 0;
    while (done < count) {
        const ssize_t put = write(file, static_cast<const char*>(bytes) + done, static_cast<std::size_t>(count - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return -1;
        done += put;
    }
    return done;
}

long long seekFile(FileHandle file, long long offset, SeekFrom origin)
{
    const int whence = origin == SeekFrom::start ? SEEK_SET : origin == SeekFrom::current ? SEEK_CUR : SEEK_END;
    return lseek(file, static_cast<off_t>(offset), whence);
}

long long fileSize(FileHandle file)
{
    struct stat status;
    if (fstat(file, &status) != 0)
        return -1;
    return status.st_size;
}

bool closeFile(FileHandle file) { return close(file) == 0 || errno == EINTR; }

bool createFolders(const char* path)
{
    char native[PATH_MAX];
    if (!toNativePath(path, native, sizeof native) || !*native) {
        errno = *path ? ENAMETOOLONG : ENOENT;
        return false;
    }
    // Each folder from the top down, the last one included.
    for (char* at = native + 1;; ++at) {
        const bool last = *at == '\0';
        if (*at == '/' || last) {
            const char kept = *at;
            *at = '\0';
            const bool made = mkdir(native, 0777) == 0 || errno == EEXIST;
            *at = kept;
            if (!made && last)
                return false;
        }
        if (last)
            break;
    }
    struct stat folder;
    return stat(native, &folder) == 0 && S_ISDIR(folder.st_mode);
}

namespace {

// A name beside target that nobody else uses; the descriptor, or -1.
int createBeside(const char* target, char* temporary, std::size_t size)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int length = std::snprintf(temporary, size, "%s.%d-%u.tmp", target, static_cast<int>(getpid()), ++counter);
        if (length < 0 || static_cast<std::size_t>(length) >= size) {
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
    std::snprintf(folder, sizeof folder, "%s", path);
    char* slash = std::strrchr(folder, '/');
    if (slash == folder)
        slash[1] = '\0';
    else if (slash)
        *slash = '\0';
    else
        std::snprintf(folder, sizeof folder, ".");
    const int file = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file >= 0) {
        fsync(file);
        close(file);
    }
}

}  // namespace

ReplaceResult replaceFile(const char* path, const void* bytes, long count)
{
    char native[PATH_MAX];
    if (!toNativePath(path, native, sizeof native)) {
        errno = ENAMETOOLONG;
        return ReplaceResult::cannotCreate;
    }
    // Replace what a symbolic link points at, not the link.
    char target[PATH_MAX];
    if (!realpath(native, target))
        std::snprintf(target, sizeof target, "%s", native);

    struct stat old;
    mode_t mode;
    if (stat(target, &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    char temporary[PATH_MAX];
    const int file = createBeside(target, temporary, sizeof temporary);
    if (file < 0)
        return ReplaceResult::cannotCreate;
    const bool written = writeFile(file, bytes, count) == count && fchmod(file, mode) == 0 && fsync(file) == 0;
    const int writeError = errno;
    const bool closed = close(file) == 0;
    if (!written || !closed || rename(temporary, target) != 0) {
        const int saved = written && closed ? errno : writeError;
        unlink(temporary);
        errno = saved;
        return ReplaceResult::failed;
    }
    syncFolderOf(target);
    return ReplaceResult::replaced;
}

}  // namespace platform
