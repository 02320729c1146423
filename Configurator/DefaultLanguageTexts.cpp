// The catalogue's default language and a dictionary of its own for it.
#include "Configurator/DefaultLanguageTexts.h"

#include "Configurator/ApplyLanguage.h"
#include "Platform/TextCodec.h"
#include "UserInterface/UI_GameOptions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

std::string defaultLanguage()
{
    const GameOptions defaults;
    const std::vector<std::string> names = splitChoices(defaults.optionChoices(OPTION_LANGUAGE));
    const long index = std::lrint(defaults.optionValue(OPTION_LANGUAGE));
    if (index < 0 || index >= static_cast<long>(names.size()))
        return {};
    return names[static_cast<std::size_t>(index)];
}

DefaultLanguageTexts::DefaultLanguageTexts(const std::string& language, const std::string& folder)
{
    // The game's relative paths separate folders with '\'.
    std::string native = folder;
    std::replace(native.begin(), native.end(), '\\', '/');
    std::error_code error;
    if (language.empty() || folder.empty() ||
        !std::filesystem::is_regular_file(std::filesystem::path(native) / language, error))
        return;
    dictionary_.setTranslationsDir(folder.c_str());
    dictionary_.setLanguage(language.c_str());
    platform::setCurrentCodePage(dictionary_.currentLanguage().codePage);
}
