#pragma once
// Makes the language that option OPTION_LANGUAGE names the dictionary's
// current language, and its code page the one texts are shown in.

#include <string>
#include <vector>

void applyLanguage();

// The names of a '|'-separated choice list: an empty text has none, and a
// separator at the very end adds no empty name.
std::vector<std::string> splitChoices(const char* choices);
