// Splitting an option's choice list, and making the language the language
// option names current, with its code page.
#include "Configurator/ApplyLanguage.h"

#include "Configurator/TranslationsFolder.h"
#include "Platform/TextCodec.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/Dictionary.h"

#include <cmath>
#include <string_view>

std::vector<std::string> splitChoices(const char* choices)
{
    std::vector<std::string> names;
    std::string_view rest = choices ? choices : "";
    while (!rest.empty()) {
        const std::size_t separator = rest.find('|');
        names.emplace_back(rest.substr(0, separator));
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    return names;
}

void applyLanguage()
{
    const GameOptions& options = GameOptions::instance();
    const std::vector<std::string> names = splitChoices(options.optionChoices(OPTION_LANGUAGE));
    // optionValue clamps into the option's range, whose top is the last name;
    // the bounds check only keeps a broken catalogue from reading past the list.
    const long index = std::lrint(options.optionValue(OPTION_LANGUAGE));  // halves to even
    if (names.empty() || index < 0 || index >= static_cast<long>(names.size()))
        return;
    Dictionary& dictionary = Dictionary::instance();
    useTranslationsFor(dictionary, names[static_cast<std::size_t>(index)]);
    dictionary.setLanguage(names[static_cast<std::size_t>(index)].c_str());
    platform::setCurrentCodePage(dictionary.currentLanguage().codePage);
}
