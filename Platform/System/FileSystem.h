#pragma once
// Files by the game's relative Windows paths: '\' separates folders. These
// calls are safe inside a signal handler (no allocation), for the crash log.

#include <cstddef>

namespace platform {

using FileHandle = int;
constexpr FileHandle invalidFile = -1;

enum class FileAccess { read, write };
enum class SeekFrom { start, current, end };

// Copies path into out with every '\' turned into '/'; false when it does not fit.
bool toNativePath(const char* path, char* out, std::size_t outSize);

// read: an existing file; write: created or truncated. invalidFile on failure,
// with the reason in lastError().
FileHandle openFile(const char* path, FileAccess access);
// Both return the number of bytes moved (reads stop early at the end of the
// file), or -1 on failure.
long readFile(FileHandle file, void* bytes, long count);
long writeFile(FileHandle file, const void* bytes, long count);
// The new position, or -1.
long long seekFile(FileHandle file, long long offset, SeekFrom origin);
// The size in bytes, or -1.
long long fileSize(FileHandle file);
bool closeFile(FileHandle file);

// Makes the folder at path and every missing folder above it; true when the
// folder exists afterwards. Not for use in a signal handler.
bool createFolders(const char* path);

// Gives the file at from the name to, replacing a file there; false, with
// the reason in errno, when it cannot. Not for use in a signal handler.
bool renameFile(const char* from, const char* to);

}  // namespace platform
