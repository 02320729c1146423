// Choosing the folder a language's file is read from: the game's own, or the
// one installed with the program when only that holds the file.
#include "Configurator/TranslationsFolder.h"

#include "Platform/System/Process.h"
#include "Util/Serialization/Dictionary.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

std::optional<std::string>& installedFolderReplacement()
{
    static std::optional<std::string> folder;
    return folder;
}

}  // namespace

bool holdsLanguage(std::string folder, const std::string& language)
{
    // The game's relative paths separate folders with '\'.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::error_code error;
    return !language.empty() && std::filesystem::is_regular_file(std::filesystem::path(folder) / language, error);
}

std::string installedTranslationsFolder()
{
    if (installedFolderReplacement())
        return *installedFolderReplacement();
    const std::string program = platform::programDirectory();
    return program.empty() ? std::string() : program + installedTranslationsFromProgram;
}

void setInstalledTranslationsFolder(std::string folder) { installedFolderReplacement() = std::move(folder); }

std::string translationsFolderFor(const std::string& language, const std::string& installedFolder)
{
    if (!holdsLanguage(gameTranslationsFolder, language) && !installedFolder.empty() &&
        holdsLanguage(installedFolder, language))
        return installedFolder;
    return gameTranslationsFolder;
}

void useTranslationsFor(Dictionary& dictionary, const std::string& language)
{
    // Setting a folder lists it again; only a change is worth that.
    const std::string folder = translationsFolderFor(language, installedTranslationsFolder());
    if (folder != dictionary.translationsDir())
        dictionary.setTranslationsDir(folder.c_str());
}
