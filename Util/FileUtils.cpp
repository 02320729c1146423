// Listing directory entries by the game's search patterns.
#include "Util/FileUtils.h"

#include "Diagnostics/Assert.h"
#include "Util/Serialization/ComboList.h"

#include <algorithm>
#include <fnmatch.h>
#include <sys/stat.h>

namespace {

// The search handle of the end iterator.
DIR* const INVALID_HANDLE_VALUE = nullptr;

std::string nativePath(const char* path)
{
    std::string native = path ? path : "";
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

}  // namespace

DirIterator::DirIterator(const char* pattern)
{
    const std::string native = nativePath(pattern);
    const std::size_t slash = native.rfind('/');
    folder_ = slash == std::string::npos ? "." : native.substr(0, slash == 0 ? 1 : slash);
    const std::string names = slash == std::string::npos ? native : native.substr(slash + 1);
    for (std::string& pattern : splitComboList(names.c_str(), ';')) {
        // The system's wildcard "*.*" takes names without a dot as well.
        if (!pattern.empty())
            namePatterns_.push_back(pattern == "*.*" ? "*" : std::move(pattern));
    }
    handle_ = opendir(folder_.c_str());
    if (handle_ != INVALID_HANDLE_VALUE)
        findNext();
}

DirIterator::~DirIterator()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        closedir(handle_);
}

const DirEntry& DirIterator::operator*() const
{
    xassert(handle_ != INVALID_HANDLE_VALUE && "Dereferencing bad DirIterator!");
    return entry_;
}

DirIterator& DirIterator::operator++()
{
    xassert(handle_ && handle_ != INVALID_HANDLE_VALUE && "Incrementing bad DirIterator!");
    if (handle_ != INVALID_HANDLE_VALUE)
        findNext();
    return *this;
}

bool DirIterator::findNext()
{
    const auto matches = [this](const char* name) {
        return std::any_of(namePatterns_.begin(), namePatterns_.end(),
                           [name](const std::string& pattern) { return fnmatch(pattern.c_str(), name, 0) == 0; });
    };
    while (const dirent* found = readdir(handle_)) {
        if (!matches(found->d_name))
            continue;
        entry_.name = found->d_name;
        entry_.attributes = 0;
        struct stat status {};
        const std::string path = folder_ + "/" + entry_.name;
        if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            entry_.attributes |= FILE_ATTRIBUTE_DIRECTORY;
        return true;
    }
    closedir(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    entry_ = {};
    return false;
}
