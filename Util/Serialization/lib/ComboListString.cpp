// The string value with its choice list: made from a value or from a position
// in the list, and the position of its value among the whole entries.
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/Serialization.h"

ComboListString::ComboListString(const char* comboList, const char* value)
    : value_(value ? value : ""), comboList_(comboList ? comboList : "")
{
}

ComboListString::ComboListString(const char* comboList, int index) : comboList_(comboList ? comboList : "")
{
    if (const std::optional<std::string_view> entry = ComboListView(comboList_).at(index))
        value_ = *entry;
    else
        unlisted_ = index;
}

int ComboListString::index() const { return ComboListView(comboList_).indexOf(value_); }

std::optional<int> ComboListString::position() const
{
    if (const int listed = index(); listed >= 0)
        return listed;
    return unlisted_;
}
