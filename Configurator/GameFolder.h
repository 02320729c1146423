#pragma once
// The game folder the program works in: it holds Scripts, and it becomes the
// working directory, since every path of the game is relative to it. Given
// on the command line, remembered from the last start, or asked for.

#include <filesystem>
#include <span>
#include <string>

// The folder every game folder holds.
inline constexpr const char* gameScriptsFolder = "Scripts";

bool holdsGameScripts(const std::filesystem::path& folder);

// Makes folder the working directory when it is a game folder. Empty when it
// did, otherwise the one line that says why not.
std::string enterGameFolder(const std::string& folder);

// The file remembering the game folder last chosen in the folder dialog:
// GameFolder in drelvane-config/ of $XDG_CONFIG_HOME, or of ~/.config. Empty
// when neither is known.
std::filesystem::path rememberedGameFolderFile();

// For a working directory that is no game folder: enters the remembered game
// folder while it still is one, otherwise asks for one with the folder
// dialog until the player gives a game folder (then remembered) or cancels
// (false).
bool findGameFolder();

// Every Russian source text findGameFolder may show, for the translations.
std::span<const char* const> gameFolderSourceTexts();
