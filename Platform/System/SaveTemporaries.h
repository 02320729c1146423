#pragma once
// The files a save makes beside its target: the new contents, the record of
// a save of several files and the kept copies of their old contents. Each is
// named after the target and the save ("NAME.<process>-<number>.<kind>").
// A writer holds a lock on the files it makes while it works; one that
// nobody holds a lock on was left by a save that was killed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The folder part of path ("." for none) and the name part.
void splitPath(const char* path, char* folder, std::size_t size, const char** name);

// The rename is only durable once the folder itself is on disk.
void syncFolderOf(const char* path);

// A name for a save of this process that no other save uses ("<pid>-<n>").
std::string newSaveId();

// target + "." + id + "." + kind; false when it does not fit.
bool saveFileName(const char* target, std::string_view id, std::string_view kind, char* out, std::size_t size);

// The id in entry when it is base + "." + id + "." + kind, else empty.
std::string_view saveIdOf(std::string_view entry, std::string_view base, std::string_view kind);

// Creates name, which must not exist, with the lock already held; the
// descriptor (closing it releases the lock), or -1 with errno.
int createLocked(const char* name);

// Removes entry of folder when nobody holds a lock on it; true when it was
// removed or is gone.
bool removeIfUnlocked(int folder, const char* entry);

// Calls visit(folder descriptor, entry name, id) for each file of kind beside target.
void forEachSaveFile(const char* target, std::string_view kind,
                     const std::function<void(int folder, const char* entry, std::string_view id)>& visit);

// Removes the files of kind beside target that no running save holds.
void removeUnlocked(const char* target, std::string_view kind);

}  // namespace platform
