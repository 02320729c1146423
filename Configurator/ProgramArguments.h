#pragma once
// What the program was asked to do, read from its arguments before anything
// needs a window system.

#include <optional>
#include <string>
#include <vector>

// The program's name, as its messages begin.
inline constexpr const char* programName = "drelvane-config";

// The program's exit codes, as --help tells them.
inline constexpr int exitDone = 0;
// A file could not be read or written, or no game folder was chosen.
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

struct ProgramArguments {
    enum class Action { dialog, list, get, set, help, version };
    Action action = Action::dialog;
    // -C DIR or --game DIR: the folder to work in.
    std::optional<std::string> gameFolder;
    // The names of --get, the assignments of --set.
    std::vector<std::string> operands;
    // Not empty: the arguments are wrong, and this line says how.
    std::string usageError;
};

// Reads the arguments that follow the program's name. An argument naming a
// library switch (as diagnostics::textAfterSwitch tells: "-GameOptions",
// "/GameOptions", "GameOptions") is left to the library, which looks for it
// itself.
ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments, const std::string& librarySwitch);

// The text of --help.
std::string usageText(const std::string& program);
