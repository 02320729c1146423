#pragma once
// The game folder the program works in: it holds Scripts\Content or
// Scripts\Engine, and it becomes the working directory, since every path of
// the game is relative to it. Given on the command line, remembered from the
// last start, or asked for.

#include <filesystem>
#include <span>
#include <string>

// A folder of the game's options or of its engine's files marks a game
// folder; Scripts alone does not, since users keep their own shell scripts
// in ~/Scripts.
bool isGameFolder(const std::filesystem::path& folder);

// "'folder' is not a game folder (it holds no Scripts/Content)".
std::string notGameFolderLine(const std::string& folder);

// Makes folder the working directory when it is a game folder. Empty when it
// did, otherwise the one line that says why not.
std::string enterGameFolder(const std::string& folder);

// Enters the game folder remembered from the folder dialog while it still is
// one.
bool enterRememberedGameFolder();

// For a command without a window and without -C: the working directory when
// it is a game folder, else the remembered one. Empty when one was entered,
// otherwise the one line that says why not and what to give.
std::string enterCommandGameFolder();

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
