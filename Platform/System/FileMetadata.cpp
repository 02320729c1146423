// Copying extended attributes, the access ACL with them (it lives in the
// attribute "system.posix_acl_access"), permission bits and owner.
#include "Platform/System/FileMetadata.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* accessAcl = "system.posix_acl_access";

bool unsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

// The names of path's attributes; false with errno on failure.
bool attributeNames(const char* path, std::vector<char>& names)
{
    for (;;) {
        const ssize_t size = listxattr(path, nullptr, 0);
        if (size < 0)
            return unsupported(errno) ? (names.clear(), true) : false;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = size ? listxattr(path, names.data(), names.size()) : 0;
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;  // grew in between: ask again
    }
}

bool attributeValue(const char* path, const char* name, std::string& value)
{
    for (;;) {
        const ssize_t size = getxattr(path, name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = size ? getxattr(path, name, value.data(), value.size()) : 0;
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool sameValue(int file, const char* name, const std::string& value)
{
    std::string current(value.size() + 1, '\0');
    const ssize_t got = fgetxattr(file, name, current.data(), current.size());
    return got == static_cast<ssize_t>(value.size()) && std::memcmp(current.data(), value.data(), value.size()) == 0;
}

// An attribute the new file already has with the same value (a security
// label the system gave it) is not set again: it may not be settable.
int copyAttributes(const char* oldPath, int to)
{
    std::vector<char> names;
    if (!attributeNames(oldPath, names))
        return errno;
    bool hasAcl = false;
    std::string value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        hasAcl = hasAcl || std::string_view(name) == accessAcl;
        if (!attributeValue(oldPath, name, value)) {
            if (errno == ENODATA)
                continue;  // removed in between
            return errno;
        }
        if (!sameValue(to, name, value) && fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return errno;
    }
    // A default ACL of the folder must not add an ACL the old file lacked.
    if (!hasAcl && fremovexattr(to, accessAcl) != 0 && errno != ENODATA && !unsupported(errno))
        return errno;
    return 0;
}

}  // namespace

int keepMetadata(const char* oldPath, const struct stat& old, int to)
{
    if (const int error = copyAttributes(oldPath, to))
        return error;
    // With an ACL, the group bits are its mask: setting them keeps the mask.
    if (fchmod(to, old.st_mode & 07777) != 0)
        return errno;
    if (fchown(to, old.st_uid, old.st_gid) != 0)
        (void)!fchown(to, static_cast<uid_t>(-1), old.st_gid);
    return 0;
}

}  // namespace platform
