#pragma once
// Directory entries by a search pattern, as the game's file code lists them:
// "Scripts\Engine\Translations\*.*" lists every entry of that folder, "." and
// ".." included, in the order the system returns them. Several name patterns
// are separated by ';' as in a file dialog's filter ("Sounds\*.wav;*.ogg"):
// an entry matching any of them is listed once.

#include <dirent.h>
#include <string>
#include <vector>

// The directory bit of DirEntry::attributes.
constexpr unsigned FILE_ATTRIBUTE_DIRECTORY = 0x10;

struct DirEntry {
    std::string name;  // without the folder, with the extension
    unsigned attributes = 0;

    bool isDirectory() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

class DirIterator {
public:
    // The end iterator.
    DirIterator() = default;
    // Starts the search; no match (or no such folder) gives the end iterator at once.
    explicit DirIterator(const char* pattern);
    ~DirIterator();
    DirIterator(const DirIterator&) = delete;
    DirIterator& operator=(const DirIterator&) = delete;

    const DirEntry& operator*() const;
    const DirEntry* operator->() const { return &**this; }
    DirIterator& operator++();

    bool operator==(const DirIterator& other) const { return handle_ == other.handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    // Moves to the next matching entry; false (and closed) when there is none.
    bool findNext();

    DIR* handle_ = nullptr;
    std::string folder_;
    std::vector<std::string> namePatterns_;
    DirEntry entry_;
};
