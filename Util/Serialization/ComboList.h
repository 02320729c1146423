#pragma once
// Choice lists: one text whose entries are separated by '|'. Nodes of the edit
// tree, enum descriptors, option parameters, drop-down lists and the classes
// of a pointer all keep their choices this way, and everything that reads
// such a list reads it through ComboListView.
//
// The one rule for empty entries: an entry may be empty, between two
// separators or before the first one, but a separator at the very end forms
// no entry after it. So "a||b" holds "a", "" and "b", "a|" holds "a" alone,
// and the empty text holds one empty entry. The registries never write an
// empty entry, and the game's files hold none.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of a list, in order, as views into its text; the text must
// outlive the view.
class ComboListView {
public:
    explicit ComboListView(std::string_view list, char separator = '|') : list_(list), separator_(separator) {}

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        Iterator() = default;
        std::string_view operator*() const { return view_->list_.substr(begin_, end_ - begin_); }
        Iterator& operator++()
        {
            // After the last entry, and after a separator at the very end, there is none.
            if (end_ == view_->list_.size() || end_ + 1 == view_->list_.size()) {
                begin_ = end_ = finished;
                return *this;
            }
            begin_ = end_ + 1;
            end_ = view_->entryEnd(begin_);
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return begin_ == other.begin_; }

    private:
        friend class ComboListView;
        static constexpr std::size_t finished = std::string_view::npos;
        Iterator(const ComboListView* view, std::size_t begin, std::size_t end) : view_(view), begin_(begin), end_(end) {}
        const ComboListView* view_ = nullptr;
        std::size_t begin_ = finished;
        std::size_t end_ = finished;
    };

    Iterator begin() const { return Iterator(this, 0, entryEnd(0)); }
    Iterator end() const { return Iterator(this, Iterator::finished, Iterator::finished); }

    // The position of the first entry equal to entry (a whole entry, byte
    // for byte), or -1.
    int indexOf(std::string_view entry) const
    {
        int index = 0;
        for (const std::string_view each : *this) {
            if (each == entry)
                return index;
            ++index;
        }
        return -1;
    }
    // The entry at index; nothing when the list has no such entry.
    std::optional<std::string_view> at(int index) const
    {
        if (index < 0)
            return std::nullopt;
        for (const std::string_view each : *this)
            if (index-- == 0)
                return each;
        return std::nullopt;
    }

private:
    std::size_t entryEnd(std::size_t begin) const { return std::min(list_.find(separator_, begin), list_.size()); }

    std::string_view list_;
    char separator_;
};

// The position of the first entry of list equal to item; -1 when none is, or
// when either text is missing.
int comboListIndex(const char* list, const char* item);

// The index-th entry of list, or the empty string when there is none.
std::string comboListItem(const char* list, int index);

// The texts joined with '|', nothing before the first nor after the last.
std::string joinComboList(const std::vector<std::string>& items);

// The entries of a text split at separator, as ComboListView takes them; a
// missing or empty text gives none, as a drop-down of an empty list shows
// no entry.
std::vector<std::string> splitComboList(const char* text, char separator = '|');
