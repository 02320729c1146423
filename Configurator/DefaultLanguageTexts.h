#pragma once
// Texts in the player's language before the options tell which: the
// catalogue's default language, for what is shown before the option file
// is read (the choice of the game folder, a damaged option file).

#include "Util/Serialization/Dictionary.h"

#include <string>

// The catalogue's default language; empty when the catalogue names none.
std::string defaultLanguage();

class DefaultLanguageTexts {
public:
    // Translates from language's file in folder; untranslated when the file
    // is not there, rather than an assertion over it.
    DefaultLanguageTexts(const std::string& language, const std::string& folder);
    std::string operator()(const char* text) const { return dictionary_.translate(text); }

private:
    Dictionary dictionary_;
};
