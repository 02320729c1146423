// The catalogue's default language and a dictionary of its own for it.
#include "Configurator/DefaultLanguageTexts.h"

#include "Configurator/ApplyLanguage.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/System/TextCodec.h"
#include "UserInterface/UI_GameOptions.h"

std::string defaultLanguage() { return languageName(GameOptions()); }

DefaultLanguageTexts::DefaultLanguageTexts(const std::string& language, const std::string& folder)
{
    if (folder.empty() || !holdsLanguage(folder, language))
        return;
    dictionary_.setTranslationsDir(folder.c_str());
    dictionary_.setLanguage(language.c_str());
    platform::setCurrentCodePage(dictionary_.currentLanguage().codePage);
}
