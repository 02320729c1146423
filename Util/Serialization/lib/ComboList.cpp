// Finding, taking, joining and splitting the entries of choice lists.
#include "Util/Serialization/ComboList.h"

int comboListIndex(const char* list, const char* item)
{
    if (!list || !item)
        return -1;
    return ComboListView(list).indexOf(item);
}

std::string comboListItem(const char* list, int index)
{
    if (!list)
        return {};
    return std::string(ComboListView(list).at(index).value_or(std::string_view()));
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
    if (!text || !*text)
        return pieces;
    for (const std::string_view entry : ComboListView(text, separator))
        pieces.emplace_back(entry);
    return pieces;
}
