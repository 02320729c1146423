// Following symbolic links by hand: the system's resolution fails for a link
// whose target does not exist, and that target is where the save goes.
#include "Platform/System/FileTarget.h"

#include "Platform/System/SaveTemporaries.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int mostLinks = 40;  // as the system allows

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int followLinks(const char* native, char* out, std::size_t size)
{
    std::string path = native;
    for (int links = 0;; ++links) {
        struct stat entry = {};
        if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            break;
        if (links == mostLinks)
            return ELOOP;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0)
            return errno;
        target[length] = '\0';
        path = target[0] == '/' ? std::string(target) : folderOf(path) + "/" + target;
    }
    // The folder made absolute, so that the files made beside the target
    // have names that do not depend on the working folder.
    char folder[PATH_MAX];
    const char* name;
    splitPath(path.c_str(), folder, sizeof folder, &name);
    char absolute[PATH_MAX];
    const int length = realpath(folder, absolute)
                           ? std::snprintf(out, size, "%s%s%s", absolute, absolute[1] ? "/" : "", name)
                           : std::snprintf(out, size, "%s", path.c_str());
    return length >= 0 && static_cast<std::size_t>(length) < size ? 0 : ENAMETOOLONG;
}

}  // namespace platform
