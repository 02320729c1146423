#pragma once
// The options of the main dialog as the command line reads and writes them:
// named by their identifier without "OPTION_" in lower case, valued as the
// option file writes them (a choice by its text, a flag as true or false, a
// real as the decimal phase).

#include "UserInterface/UI_GameOptionTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameOptions;

// The types the main dialog edits, in the order of the option file.
std::vector<UI_GameOptionTypes> mainDialogOptionTypes(GameOptions& options);

// The names with ", " between them, as the command line's messages list them.
std::string joinedNames(const std::vector<std::string>& names);

// "screen_size" for OPTION_SCREEN_SIZE.
std::string commandLineName(UI_GameOptionTypes type);

// The stored value as the command line shows it.
std::string optionValueText(const GameOptions& options, UI_GameOptionTypes type);

// How the command line reads and shows an option's value.
enum class OptionKind { choice, flag, real };
OptionKind optionKind(const GameOptions& options, UI_GameOptionTypes type);
// The texts of a choice, in the order of their positions; true and false for a flag; none for a real.
std::vector<std::string> optionChoiceTexts(const GameOptions& options, UI_GameOptionTypes type);
// The range of every real as the command line takes it: the decimal phase.
inline constexpr const char* realMinimumText = "0";
inline constexpr const char* realMaximumText = "1";
inline constexpr const char* realStepText = "0.001";

// A value the command line was given, as the store keeps it; or the one line
// that says why it is none and what the option allows. The value's text as
// optionValueText shows it is always taken, so that what --list printed goes
// back unchanged, also a position outside the choices or a real outside its
// range that the option file holds.
struct ParsedOptionValue {
    std::optional<int> stored;
    std::string error;
    // Not empty: the value is kept less finely than given, and this line says how.
    std::string rounding = {};
};
ParsedOptionValue parseOptionValue(const GameOptions& options, UI_GameOptionTypes type, std::string_view text);
