#pragma once
// The file a save of a path writes: what its symbolic links lead to, also
// when the last one points at nothing yet.

#include <cstddef>

namespace platform {

// The absolute path of the file that native names after following its
// links; 0, or the reason (a loop of links, a name too long).
int followLinks(const char* native, char* out, std::size_t size);

}  // namespace platform
