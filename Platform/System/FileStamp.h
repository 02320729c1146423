#pragma once
// What a file holds at one moment, to tell later whether another program
// has changed it: its size, modification time and a digest of its bytes.

#include <cstdint>
#include <optional>

namespace platform {

struct FileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::uint64_t digest = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file's stamp now (path is the game's relative path); none when it is
// there but cannot be read.
std::optional<FileStamp> fileStamp(const char* path);

}  // namespace platform
