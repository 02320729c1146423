#pragma once
// Saving files so that a failure at any point (full disk, size limit, a
// killed process) leaves the old files as they were. Paths are the game's
// relative Windows paths, as everywhere.

#include <cstddef>
#include <span>

namespace platform {

struct FileContent {
    const char* path;
    const void* bytes;
    std::size_t count;
};

enum class ReplaceResult {
    replaced,
    // The file could not be opened for writing where it is (read-only,
    // its owner's write permission off, unreadable, another user's, a
    // folder), it has other names (hard links; the reason is EMLINK), or
    // nothing can be created beside it: nothing was changed.
    cannotOpen,
    // Writing, flushing or renaming failed: nothing was changed.
    failed
};

struct ReplaceOutcome {
    ReplaceResult result = ReplaceResult::replaced;
    std::size_t file = 0;  // the index of the file that failed
    int error = 0;         // the system's reason
};

// Puts the contents in place of the files, as one: each goes to a new file
// beside its target, is flushed to disk and renamed over it, in the order
// given; when a later rename fails, the files already renamed get their old
// contents back. A save never replaces a file that this user could not open
// for writing in place, also when it became so, or was swapped for another
// file, while the new one was written. A replaced file keeps its extended
// attributes and ACL, its permission bits and, where the user may set them,
// its owner and group; a symbolic link stays a link, and one that points at
// nothing gets its target made. Temporary files that no running save holds
// are removed first. Several files are recorded as one save: recoverFiles
// undoes it when it was killed half way. Not for use in a signal handler.
ReplaceOutcome replaceFiles(std::span<const FileContent> files);

// Called right before each rename with the file about to be replaced, so that
// a test can change it there; null (the default) for none.
using BeforeRenameHook = void (*)(const char* target);
void setBeforeRenameHook(BeforeRenameHook hook);

// The name of a temporary file that process pid makes beside target.
std::size_t temporaryName(const char* target, long pid, unsigned number, char* out, std::size_t size);

namespace testing {
// Called at each step of a save that a kill could cut short, numbered from
// 0 for each save; null for none.
void setReplaceStepHook(void (*hook)(int step));
}  // namespace testing

}  // namespace platform
