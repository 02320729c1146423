// Entering the game folder, and finding one for a program started elsewhere:
// the folder remembered from the last start, else the folder dialog in the
// catalogue's default language until the player chooses a game folder or
// cancels.
#include "Configurator/GameFolder.h"

#include "Configurator/DefaultLanguageTexts.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/FolderDialog.h"
#include "Platform/Window/MessageBox.h"
#include "Platform/System/TextCodec.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/TextArguments.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace {

const char* const chooseCaption = "Выберите папку игры (в ней есть папка Scripts\\Content)"_cp1251;
const char* const notGameCaption = "Не папка игры"_cp1251;
// %1 is the folder chosen: named first, so that it cannot read as the answer.
const char* const notGameText = "В папке %1 нет папки Scripts\\Content. Выберите папку, в которой установлена игра."_cp1251;
const char* const notRememberedCaption = "Папка игры не запомнена"_cp1251;
const char* const notRememberedText = "Не удалось запомнить папку игры в файле:"_cp1251;
const char* const askedAgainText = "При следующем запуске программа снова спросит папку игры."_cp1251;
const char* const sourceTexts[] = {chooseCaption,        notGameCaption,    notGameText,
                                   notRememberedCaption, notRememberedText, askedAgainText};

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::optional<std::filesystem::path> rememberedGameFolder()
{
    std::ifstream file(rememberedGameFolderFile());
    std::string line;
    if (!file || !std::getline(file, line) || line.empty())
        return std::nullopt;
    return std::filesystem::path(line);
}

// Writes folder into the remembering file; errno when that fails, else 0.
int writeRememberedGameFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    if (file.empty())
        return ENOENT;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return error.value();
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out)
        return errno;
    const bool written = std::fputs((folder.string() + "\n").c_str(), out) >= 0;
    const int writeError = errno;
    if (std::fclose(out) != 0 || !written)
        return written ? errno : writeError;
    return 0;
}

// Only the next start's convenience is lost, but a player who is asked for
// the folder at every start should know why.
void rememberGameFolder(const std::filesystem::path& folder, const DefaultLanguageTexts& translated)
{
    const std::filesystem::path file = rememberedGameFolderFile();
    const int error = writeRememberedGameFolder(file, folder);
    if (error == 0)
        return;
    platform::MessageBoxRequest box;
    box.caption = translated(notRememberedCaption);
    const std::string shownFile = file.empty() ? "~/.config/drelvane-config/GameFolder" : file.string();
    box.text = translated(notRememberedText) + "\n" +
               platform::encodeFromUtf8(shownFile, platform::currentCodePage()) + "\n" +
               systemReasonText(error, translated) + "\n\n" + translated(askedAgainText);
    box.icon = platform::MessageIcon::error;
    platform::showMessageBox(box);
}

// Where the dialog opens: the remembered folder or the nearest folder above
// it that is still there, else the folder the program was started in, else
// the home folder.
std::string dialogStart(const std::optional<std::filesystem::path>& remembered)
{
    std::error_code error;
    for (std::filesystem::path folder = remembered.value_or(""); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder, error))
            return folder.string();
        if (folder == folder.parent_path())
            break;
    }
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? environment("HOME") : current.string();
}

}  // namespace

bool isGameFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder / "Scripts" / "Content", error) ||
           std::filesystem::is_directory(folder / "Scripts" / "Engine", error);
}

std::string notGameFolderLine(const std::string& folder)
{
    return "'" + folder + "' is not a game folder (it holds no Scripts/Content)";
}

std::string enterGameFolder(const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "the game folder '" + folder + "' is not a folder";
    if (!isGameFolder(folder))
        return notGameFolderLine(folder);
    std::filesystem::current_path(folder, error);
    if (error)
        return "cannot work in the game folder '" + folder + "': " + error.message();
    return {};
}

std::filesystem::path rememberedGameFolderFile()
{
    std::filesystem::path config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as desktops do.
    if (config.empty() || config.is_relative()) {
        const std::string home = environment("HOME");
        if (home.empty())
            return {};
        config = std::filesystem::path(home) / ".config";
    }
    return config / "drelvane-config" / "GameFolder";
}

bool enterRememberedGameFolder()
{
    const std::optional<std::filesystem::path> remembered = rememberedGameFolder();
    return remembered && enterGameFolder(remembered->string()).empty();
}

std::string enterCommandGameFolder()
{
    if (isGameFolder(".") || enterRememberedGameFolder())
        return {};
    std::error_code error;
    return notGameFolderLine(std::filesystem::current_path(error).string()) + ": give -C GAME_FOLDER";
}

bool findGameFolder()
{
    if (enterRememberedGameFolder())
        return true;
    const std::optional<std::filesystem::path> remembered = rememberedGameFolder();

    const DefaultLanguageTexts translated(defaultLanguage(), installedTranslationsFolder());
    platform::FolderDialogRequest request;
    request.title = translated(chooseCaption);
    request.initialDir = dialogStart(remembered);
    while (const platform::FolderDialogResult chosen = platform::showFolderDialog(request)) {
        if (enterGameFolder(*chosen).empty()) {
            rememberGameFolder(std::filesystem::current_path(), translated);
            return true;
        }
        platform::MessageBoxRequest box;
        box.caption = translated(notGameCaption);
        box.text = withArguments(translated(notGameText), {platform::encodeFromUtf8(*chosen, platform::currentCodePage())});
        box.icon = platform::MessageIcon::error;
        platform::showMessageBox(box);
        request.initialDir = *chosen;
    }
    return false;
}

std::span<const char* const> gameFolderSourceTexts() { return sourceTexts; }
