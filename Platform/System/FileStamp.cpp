// Stamping a file: one open, its status and its bytes read through it.
#include "Platform/System/FileStamp.h"

#include "Platform/System/FileSystem.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileStamp> fileStamp(const char* path)
{
    char native[PATH_MAX];
    if (!toNativePath(path, native, sizeof native))
        return std::nullopt;
    const int file = open(native, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional(FileStamp{}) : std::nullopt;
    FileStamp stamp;
    struct stat status = {};
    bool read = fstat(file, &status) == 0;
    if (read) {
        stamp.exists = true;
        stamp.size = status.st_size;
        stamp.modified = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
        // FNV-1a: no adversary here, only other programs' honest changes.
        std::uint64_t digest = 14695981039346656037ull;
        unsigned char bytes[65536];
        for (;;) {
            const ssize_t count = ::read(file, bytes, sizeof bytes);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                read = count == 0;
                break;
            }
            for (ssize_t i = 0; i < count; ++i)
                digest = (digest ^ bytes[i]) * 1099511628211ull;
        }
        stamp.digest = digest;
    }
    close(file);
    return read ? std::optional(stamp) : std::nullopt;
}

}  // namespace platform
