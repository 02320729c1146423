// The damaged option file's question, in the language the player most
// likely reads: the options that would tell it are what is damaged.
#include "Configurator/DamagedOptionFile.h"

#include "Configurator/DefaultLanguageTexts.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/MessageBox.h"
#include "Util/Serialization/XPrmSyntaxError.h"

#include <string>

namespace {

const char* const captionText = "Повреждённый файл настроек"_cp1251;
const char* const damagedText = "Файл настроек повреждён:"_cp1251;
const char* const lineText = "строка"_cp1251;
const char* const questionText = "Отложить его в сторону и начать с настроек по умолчанию? Он будет переименован в"_cp1251;
const char* const yesText = "&Да"_cp1251;
const char* const noText = "&Нет"_cp1251;
const char* const sourceTexts[] = {captionText, damagedText, lineText, questionText, yesText, noText};

}  // namespace

bool askToSetDamagedFileAside(const XPrmSyntaxError& error)
{
    const std::string language = defaultLanguage();
    const DefaultLanguageTexts translated(language, translationsFolderFor(language, installedTranslationsFolder()));
    platform::MessageBoxRequest request;
    request.caption = translated(captionText);
    request.text = translated(damagedText) + "\n" + error.fileName + ", " + translated(lineText) + " " +
                   std::to_string(error.line) + "\n\n" + translated(questionText) + "\n" + error.fileName +
                   ".damaged";
    request.buttons = platform::MessageButtons::yesNo;
    request.icon = platform::MessageIcon::question;
    request.buttonTexts = {{platform::MessageAnswer::yes, translated(yesText)},
                           {platform::MessageAnswer::no, translated(noText)}};
    return platform::showMessageBox(request) == platform::MessageAnswer::yes;
}

std::span<const char* const> damagedFileSourceTexts() { return sourceTexts; }
