#pragma once
// A text that many edit-tree nodes hold alike (labels, choice lists): kept
// once in a process-wide pool and referred to, so a node and each of its
// copies carry a pointer instead of their own bytes. The text never changes
// in place; assigning makes the holder refer to another pooled text.
//
// Not thread-safe, as ShareHandle is not: everything runs on one thread.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string_view text);
    SharedText(const char* text) : SharedText(std::string_view(text ? text : "")) {}
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const SharedText& other) noexcept : entry_(other.entry_) { acquire(); }
    SharedText(SharedText&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
    ~SharedText() { release(); }

    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    SharedText& operator=(std::string_view text) { return *this = SharedText(text); }
    SharedText& operator=(const char* text) { return *this = SharedText(text); }
    SharedText& operator=(const std::string& text) { return *this = SharedText(text); }

    const std::string& str() const;
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    std::size_t size() const { return str().size(); }
    bool empty() const { return !entry_; }
    char front() const { return str().front(); }
    void clear() { *this = SharedText(); }

    // One pooled text per content: equal texts are the same entry.
    friend bool operator==(const SharedText& a, const SharedText& b) { return a.entry_ == b.entry_; }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == std::string_view(b ? b : ""); }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }

    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

    // The pool's distinct texts, for tests and benchmarks.
    static std::size_t pooledTexts();

    struct Entry;

private:
    void acquire() const;
    void release();

    Entry* entry_ = nullptr;  // none for the empty text
};
