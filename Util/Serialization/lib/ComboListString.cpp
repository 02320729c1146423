// The string value with its choice list: made from a value or from a position
// in the list, and the position of its value among the whole entries.
#include "Util/Serialization/Serialization.h"

#include <string_view>

namespace {

// The index-th '|'-separated entry of list, or null when there is none.
bool entryAt(std::string_view list, int index, std::string_view& entry)
{
    std::size_t begin = 0;
    for (int i = 0;; ++i) {
        const std::size_t end = list.find('|', begin);
        if (i == index) {
            entry = list.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
            return true;
        }
        if (end == std::string_view::npos)
            return false;
        begin = end + 1;
    }
}

}  // namespace

ComboListString::ComboListString(const char* comboList, const char* value)
    : value_(value ? value : ""), comboList_(comboList ? comboList : "")
{
}

ComboListString::ComboListString(const char* comboList, int index) : comboList_(comboList ? comboList : "")
{
    std::string_view entry;
    if (index >= 0 && entryAt(comboList_, index, entry))
        value_ = entry;
    else
        unlisted_ = index;
}

int ComboListString::index() const
{
    // One pass over the list: every enumeration value written asks.
    const std::string_view list = comboList_;
    std::size_t begin = 0;
    for (int i = 0;; ++i) {
        const std::size_t end = list.find('|', begin);
        const std::string_view entry = list.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        if (entry == value_)
            return i;
        if (end == std::string_view::npos)
            return -1;
        begin = end + 1;
    }
}

std::optional<int> ComboListString::position() const
{
    if (const int listed = index(); listed >= 0)
        return listed;
    return unlisted_;
}
