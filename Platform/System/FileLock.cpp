// The folder lock of the writers of a file: flock on the folder, shared by
// the holders of one process.
#include "Platform/System/FileLock.h"

#include "Platform/System/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::chrono::milliseconds lockWait{3000};

// A folder this process holds, and how many holders share it.
struct HeldFolder {
    dev_t device;
    ino_t inode;
    int descriptor;
    int holders;
};
std::vector<HeldFolder> heldFolders;

HeldFolder* heldFolder(const struct stat& folder)
{
    for (HeldFolder& held : heldFolders)
        if (held.device == folder.st_dev && held.inode == folder.st_ino)
            return &held;
    return nullptr;
}

int lockWithin(int descriptor, std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (std::chrono::steady_clock::now() >= end)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

void setFileLockWait(std::chrono::milliseconds wait) { lockWait = wait; }

FileLock::FileLock(const char* path)
{
    char native[PATH_MAX];
    if (!toNativePath(path, native, sizeof native)) {
        error_ = ENAMETOOLONG;
        return;
    }
    char* slash = std::strrchr(native, '/');
    const char* folderName = ".";
    if (slash == native)
        folderName = "/";
    else if (slash) {
        *slash = '\0';
        folderName = native;
    }
    const int descriptor = open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat folder = {};
    if (descriptor < 0 || fstat(descriptor, &folder) != 0) {
        error_ = errno;
        if (descriptor >= 0)
            close(descriptor);
        return;
    }
    if (HeldFolder* held = heldFolder(folder)) {
        close(descriptor);
        ++held->holders;
        folder_ = held->descriptor;
        return;
    }
    if (const int error = lockWithin(descriptor, lockWait)) {
        error_ = error;
        close(descriptor);
        return;
    }
    heldFolders.push_back({folder.st_dev, folder.st_ino, descriptor, 1});
    folder_ = descriptor;
}

FileLock::~FileLock()
{
    if (folder_ < 0)
        return;
    for (auto held = heldFolders.begin(); held != heldFolders.end(); ++held) {
        if (held->descriptor != folder_)
            continue;
        if (--held->holders == 0) {
            close(held->descriptor);  // releases the lock
            heldFolders.erase(held);
        }
        return;
    }
}

}  // namespace platform
