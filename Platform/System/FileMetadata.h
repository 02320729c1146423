#pragma once
// What a replaced file carries over from the one it replaces.

#include <sys/stat.h>

namespace platform {

// Gives the open file to the extended attributes (an access ACL among them),
// the permission bits and, where allowed, the owner of the file at oldPath,
// described by old. 0, or the reason the attributes could not be copied.
int keepMetadata(const char* oldPath, const struct stat& old, int to);

}  // namespace platform
