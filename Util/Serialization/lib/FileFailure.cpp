// The texts and boxes of a failed read or save: a reason the player can act on
// in words of their language, any other by its number; and the OK and the
// Retry boxes.
#include "Util/Serialization/FileFailure.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/MessageBox.h"
#include "Util/Serialization/Dictionary.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr const char* openingForReading = "Ошибка открытия файла на чтение:"_cp1251;
constexpr const char* openingForWriting = "Ошибка открытия файла на запись:"_cp1251;
constexpr const char* writing = "Ошибка записи файла:"_cp1251;
constexpr const char* readCaption = "Ошибка чтения"_cp1251;
constexpr const char* saveCaption = "Ошибка сохранения"_cp1251;
constexpr const char* tryAgain = "Повторить попытку?"_cp1251;
constexpr const char* otherReason = "Системная ошибка"_cp1251;
constexpr const char* retryText = "&Повторить"_cp1251;
constexpr const char* cancelText = "&Отмена"_cp1251;

constexpr const char* noAccess = "Нет доступа."_cp1251;
constexpr const char* readOnlyDisk = "Диск доступен только для чтения."_cp1251;
constexpr const char* diskFull = "Диск заполнен."_cp1251;
constexpr const char* tooLarge = "Файл слишком велик."_cp1251;
constexpr const char* isFolder = "Это папка, а не файл."_cp1251;
constexpr const char* notFound = "Файл или папка не найдены."_cp1251;
constexpr const char* nameTooLong = "Слишком длинное имя файла."_cp1251;
constexpr const char* diskError = "Ошибка ввода-вывода на диске."_cp1251;
constexpr const char* busy = "Файл занят другой программой."_cp1251;
constexpr const char* noMemory = "Недостаточно памяти."_cp1251;
constexpr const char* savedElsewhere = "Файл сейчас сохраняет другая программа."_cp1251;
constexpr const char* otherNames = "У файла есть другие имена (жёсткие ссылки), они сохранили бы старый текст."_cp1251;

struct Reason {
    int code;
    const char* text;
};

// The reasons a player can act on; any other is named by its number.
constexpr Reason reasons[] = {
    {EACCES, noAccess},    {EPERM, noAccess},     {EROFS, readOnlyDisk},      {ENOSPC, diskFull},
    {EDQUOT, diskFull},    {EFBIG, tooLarge},     {EISDIR, isFolder},         {ENOENT, notFound},
    {ENOTDIR, notFound},   {ENAMETOOLONG, nameTooLong}, {EIO, diskError},     {EBUSY, busy},
    {ETXTBSY, busy},       {ENOMEM, noMemory},    {EWOULDBLOCK, savedElsewhere},
    {EMLINK, otherNames},
};

constexpr std::array sourceTexts = {
    openingForReading, openingForWriting, writing,     readCaption, saveCaption, tryAgain,   otherReason, noAccess,
    readOnlyDisk,      diskFull,          tooLarge,    isFolder,    notFound,    nameTooLong, diskError,  busy,
    noMemory,          savedElsewhere,    otherNames,  retryText,   cancelText,
};

FileFailureReporter& reporterStore()
{
    static FileFailureReporter reporter;
    return reporter;
}

platform::MessageBoxRequest failureBox(const FileFailure& failure)
{
    platform::MessageBoxRequest request;
    request.caption = translated(failure.stage == FileFailure::OPENING_FOR_READING ? readCaption : saveCaption);
    request.text = fileFailureText(failure);
    request.icon = platform::MessageIcon::error;
    request.owner = platform::MessageOwner::activeWindowPopup;
    return request;
}

}  // namespace

std::string systemReasonText(int systemCode)
{
    return systemReasonText(systemCode, [](const char* text) { return std::string(translated(text)); });
}

std::string systemReasonText(int systemCode, const std::function<std::string(const char*)>& translate)
{
    for (const Reason& reason : reasons)
        if (reason.code == systemCode)
            return translate(reason.text);
    return translate(otherReason) + " " + std::to_string(systemCode) + " (" + std::strerror(systemCode) + ").";
}

std::string fileFailureText(const FileFailure& failure)
{
    const char* what = failure.stage == FileFailure::OPENING_FOR_READING   ? openingForReading
                       : failure.stage == FileFailure::OPENING_FOR_WRITING ? openingForWriting
                                                                           : writing;
    return std::string(translated(what)) + "\n" + failure.fileName + "\n" + systemReasonText(failure.systemCode);
}

void setFileFailureReporter(FileFailureReporter reporter) { reporterStore() = std::move(reporter); }

void reportFileFailure(const FileFailure& failure)
{
    if (reporterStore())
        reporterStore()(failure);
    else
        platform::showMessageBox(failureBox(failure));
}

bool askRetryAfterFileFailure(const FileFailure& failure)
{
    if (reporterStore()) {
        reporterStore()(failure);
        return false;
    }
    platform::MessageBoxRequest request = failureBox(failure);
    request.text += "\n\n";
    request.text += translated(tryAgain);
    request.buttons = platform::MessageButtons::retryCancel;
    request.buttonTexts = {{platform::MessageAnswer::retry, translated(retryText)},
                           {platform::MessageAnswer::cancel, translated(cancelText)}};
    return platform::showMessageBox(request) == platform::MessageAnswer::retry;
}

std::span<const char* const> fileFailureSourceTexts() { return sourceTexts; }
