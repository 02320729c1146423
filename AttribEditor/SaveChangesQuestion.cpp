// The unsaved-changes question and its texts.
#include "AttribEditor/SaveChangesQuestion.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/MessageBox.h"
#include "Util/Serialization/Dictionary.h"

namespace {

const char* const questionText = "Сохранить изменения?"_cp1251;
const char* const saveText = "&Сохранить"_cp1251;
const char* const discardText = "&Не сохранять"_cp1251;
const char* const cancelText = "&Отмена"_cp1251;
const char* const sourceTexts[] = {questionText, saveText, discardText, cancelText};

// Returns MessageAnswer::save, discard or cancel.
platform::MessageAnswer askToSaveChanges(const std::string& caption)
{
    const Dictionary& dictionary = Dictionary::instance();
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = dictionary.translate(questionText);
    request.buttons = platform::MessageButtons::saveDiscardCancel;
    request.icon = platform::MessageIcon::question;
    request.owner = platform::MessageOwner::activeWindowPopup;
    request.buttonTexts = {{platform::MessageAnswer::save, dictionary.translate(saveText)},
                           {platform::MessageAnswer::discard, dictionary.translate(discardText)},
                           {platform::MessageAnswer::cancel, dictionary.translate(cancelText)}};
    return platform::showMessageBox(request);
}

}  // namespace

std::string markedCaption(const std::string& caption, bool modified) { return modified ? "*" + caption : caption; }

bool mayLeaveAfterAsking(bool modified, const std::string& caption, const std::function<bool()>& save)
{
    if (!modified)
        return true;
    switch (askToSaveChanges(caption)) {
    case platform::MessageAnswer::save: return save();
    case platform::MessageAnswer::discard: return true;
    default: return false;
    }
}

std::span<const char* const> saveChangesSourceTexts() { return sourceTexts; }
