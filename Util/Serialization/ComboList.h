#pragma once
// Choice lists: one text whose items are separated by '|'. Nodes of the edit
// tree, enum descriptors, option parameters and drop-down lists all keep
// their choices this way.

#include <string>
#include <vector>

// The position of the first item of list equal to item; -1 when none is, or
// when either text is missing. An empty item matches only an empty place
// between separators (or an empty list); nothing follows a final '|'.
int comboListIndex(const char* list, const char* item);

// The index-th item of list, or the empty string when there is none.
std::string comboListItem(const char* list, int index);

// The texts joined with '|', nothing before the first nor after the last.
std::string joinComboList(const std::vector<std::string>& items);

// The pieces between separators, in order. A missing or empty text gives no
// pieces; a separator at the very end gives no trailing empty piece.
std::vector<std::string> splitComboList(const char* text, char separator = '|');
