// Finding, taking, joining and splitting the items of choice lists.
#include "Util/Serialization/ComboList.h"

#include <cstring>
#include <string_view>

int comboListIndex(const char* list, const char* item)
{
    if (!list || !item)
        return -1;
    const std::string_view wanted(item);
    const char* begin = list;
    for (int index = 0;; ++index) {
        const char* end = std::strchr(begin, '|');
        const std::size_t length = end ? static_cast<std::size_t>(end - begin) : std::strlen(begin);
        // An empty text holds one empty item; after a final '|' there is none.
        if (!end && length == 0 && begin != list)
            return -1;
        if (std::string_view(begin, length) == wanted)
            return index;
        if (!end)
            return -1;
        begin = end + 1;
    }
}

std::string comboListItem(const char* list, int index)
{
    if (!list || index < 0)
        return {};
    const char* begin = list;
    for (int i = 0; i < index; ++i) {
        begin = std::strchr(begin, '|');
        if (!begin)
            return {};
        ++begin;
    }
    const char* end = std::strchr(begin, '|');
    return end ? std::string(begin, end) : std::string(begin);
}

std::string joinComboList(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items) {
        if (&item != &items.front())
            list += '|';
        list += item;
    }
    return list;
}

std::vector<std::string> splitComboList(const char* text, char separator)
{
    std::vector<std::string> pieces;
    if (!text)
        return pieces;
    const std::string_view whole(text);
    std::size_t begin = 0;
    while (begin < whole.size()) {
        const std::size_t end = whole.find(separator, begin);
        if (end == std::string_view::npos) {
            pieces.emplace_back(whole.substr(begin));
            break;
        }
        pieces.emplace_back(whole.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}
