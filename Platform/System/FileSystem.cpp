// File and folder calls by the game's relative Windows paths.
#include "Platform/System/FileSystem.h"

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

bool renameFile(const char* from, const char* to)
{
    char nativeFrom[PATH_MAX];
    char nativeTo[PATH_MAX];
    if (!toNativePath(from, nativeFrom, sizeof nativeFrom) || !toNativePath(to, nativeTo, sizeof nativeTo)) {
        errno = ENAMETOOLONG;
        return false;
    }
    return std::rename(nativeFrom, nativeTo) == 0;
}

}  // namespace platform
