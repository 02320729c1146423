// Entering the game folder, and finding one for a program started elsewhere:
// the folder remembered from the last start, else the folder dialog in the
// catalogue's default language until the player chooses a game folder or
// cancels.
#include "Configurator/GameFolder.h"

#include "Configurator/DefaultLanguageTexts.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/CodePage1251.h"
#include "Platform/FolderDialog.h"
#include "Platform/MessageBox.h"
#include "Platform/Process.h"
#include "Platform/TextCodec.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace {

const char* const chooseCaption = "Выберите папку игры (в ней есть папка Scripts\\Content)"_cp1251;
const char* const notGameCaption = "Не папка игры"_cp1251;
// %1 is the folder chosen: named first, so that it cannot read as the answer.
const char* const notGameText = "В папке %1 нет папки Scripts\\Content. Выберите папку, в которой установлена игра."_cp1251;
const char* const sourceTexts[] = {chooseCaption, notGameCaption, notGameText};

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

void rememberGameFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path file = rememberedGameFolderFile();
    std::error_code error;
    if (!file.empty())
        std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file);
    out << folder.string() << '\n';
    // Only the next start's convenience is lost; the player hears of it all the same.
    if (file.empty() || !out.flush())
        platform::debugOutput(("drelvane-config: the game folder could not be remembered in " + file.string() + "\n").c_str());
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

// text with its %1 replaced by folder.
std::string naming(std::string text, const std::string& folder)
{
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, folder);
    return text;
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
    return "'" + folder + "' is not a game folder (it holds no Scripts\\Content)";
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
            rememberGameFolder(std::filesystem::current_path());
            return true;
        }
        platform::MessageBoxRequest box;
        box.caption = translated(notGameCaption);
        box.text = naming(translated(notGameText), platform::encodeFromUtf8(*chosen, platform::currentCodePage()));
        box.icon = platform::MessageIcon::error;
        platform::showMessageBox(box);
        request.initialDir = *chosen;
    }
    return false;
}

std::span<const char* const> gameFolderSourceTexts() { return sourceTexts; }
