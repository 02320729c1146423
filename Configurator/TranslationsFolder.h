#pragma once
// Where the translation files come from: the game folder's own, or, for a
// language the game folder has no file for, the one installed with the program.

#include <string>

class Dictionary;

// The game's translations folder, relative to the game folder.
inline constexpr const char* gameTranslationsFolder = "Scripts\\Engine\\Translations";
// The installed translations, relative to the program's folder: the install
// puts the program in bin/ and our translations in share/. The build copies
// them to the same place in the build tree.
inline constexpr const char* installedTranslationsFromProgram = "../share/drelvane-config/translations";

// The installed translations folder of the running program.
std::string installedTranslationsFolder();
// Replaces the folder found beside the program: empty for a program
// installed without translations.
void setInstalledTranslationsFolder(std::string folder);

// Whether folder holds language's file. The folder may be written as the
// game writes relative paths, with '\' between folders.
bool holdsLanguage(std::string folder, const std::string& language);

// The folder to read the language's file from: the game's when it holds the
// file, otherwise installedFolder when that holds it, otherwise the game's,
// whose missing file is then reported as before.
std::string translationsFolderFor(const std::string& language, const std::string& installedFolder);

// Points the dictionary at the folder that holds the language's file, unless
// it reads from there already.
void useTranslationsFor(Dictionary& dictionary, const std::string& language);
