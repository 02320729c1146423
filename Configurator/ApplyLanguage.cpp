// The language the language option names, and making it current, with its
// code page.
#include "Configurator/ApplyLanguage.h"

#include "Configurator/TranslationsFolder.h"
#include "Platform/System/TextCodec.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/ComboList.h"
#include "Util/Serialization/Dictionary.h"

#include <cmath>

std::string languageName(const GameOptions& options)
{
    // optionValue clamps into the option's range, whose top is the last name;
    // only a broken catalogue has no name there.
    const long index = std::lrint(options.optionValue(OPTION_LANGUAGE));  // halves to even
    return comboListItem(options.optionChoices(OPTION_LANGUAGE), static_cast<int>(index));
}

void applyLanguage()
{
    const std::string name = languageName(GameOptions::instance());
    if (name.empty())
        return;
    Dictionary& dictionary = Dictionary::instance();
    useTranslationsFor(dictionary, name);
    dictionary.setLanguage(name.c_str());
    platform::setCurrentCodePage(dictionary.currentLanguage().codePage);
}
