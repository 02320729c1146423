// The changed-file question and the reload note, with their texts.
#include "UserInterface/ChangedFileQuestion.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/MessageBox.h"
#include "Util/Serialization/Dictionary.h"

namespace {

const char* const captionText = "Файл параметров изменён"_cp1251;
const char* const questionText = "Файл параметров изменён другой программой после того, как был открыт."_cp1251;
const char* const overwriteText = "Пере&записать"_cp1251;
const char* const reloadText = "Пере&читать"_cp1251;
const char* const cancelText = "&Отмена"_cp1251;
const char* const droppedText = "Файл параметров прочитан заново; изменения в этом окне отброшены."_cp1251;
const char* const sourceTexts[] = {captionText, questionText, overwriteText, reloadText, cancelText, droppedText};

platform::MessageBoxRequest box(const char* text, const std::string& fileName)
{
    platform::MessageBoxRequest request;
    request.caption = translated(captionText);
    request.text = std::string(translated(text)) + "\n" + fileName;
    request.owner = platform::MessageOwner::activeWindowPopup;
    return request;
}

}  // namespace

ChangedFileAnswer askAboutChangedFile(const std::string& fileName)
{
    // The Save / Don't save / Cancel box with its buttons renamed: Cancel,
    // the answer nobody gave, keeps both the edits and the file.
    platform::MessageBoxRequest request = box(questionText, fileName);
    request.buttons = platform::MessageButtons::saveDiscardCancel;
    request.icon = platform::MessageIcon::question;
    request.buttonTexts = {{platform::MessageAnswer::save, translated(overwriteText)},
                           {platform::MessageAnswer::discard, translated(reloadText)},
                           {platform::MessageAnswer::cancel, translated(cancelText)}};
    switch (platform::showMessageBox(request)) {
    case platform::MessageAnswer::save: return ChangedFileAnswer::overwrite;
    case platform::MessageAnswer::discard: return ChangedFileAnswer::reload;
    default: return ChangedFileAnswer::cancel;
    }
}

void tellEditsDropped(const std::string& fileName) { platform::showMessageBox(box(droppedText, fileName)); }

std::span<const char* const> changedFileSourceTexts() { return sourceTexts; }
