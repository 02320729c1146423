#pragma once
// Makes the language that option OPTION_LANGUAGE names the dictionary's
// current language, and its code page the one texts are shown in.

#include <string>

class GameOptions;

void applyLanguage();

// The name of the language a store's option OPTION_LANGUAGE holds: its
// choice at the stored value; empty when the choice list has none there.
std::string languageName(const GameOptions& options);
