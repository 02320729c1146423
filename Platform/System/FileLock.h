#pragma once
// The advisory lock that every writer of a file holds from the read it saves
// from to the rename: an exclusive lock on the file's folder, since a save
// replaces the file itself. Holders in one process share it, so a save may
// run inside a holder of the same folder.

#include <chrono>

namespace platform {

class FileLock {
public:
    // path is the game's relative path of the file. Waits at most the lock
    // wait for another program to finish its save.
    explicit FileLock(const char* path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return folder_ >= 0; }
    // Why it is not held: EWOULDBLOCK while another program saves there.
    int error() const { return error_; }

private:
    int folder_ = -1;
    int error_ = 0;
};

// How long a writer waits for another's save (a few seconds unless set).
void setFileLockWait(std::chrono::milliseconds wait);

}  // namespace platform
