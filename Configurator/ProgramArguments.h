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
    // The arguments that name the library's switch, each one of its own.
    std::vector<std::string> librarySwitches;
    // Not empty: the arguments are wrong, and this line says how.
    std::string usageError;
};

// Reads the arguments that follow the program's name. An argument of its own
// naming a library switch (as diagnostics::textAfterSwitch tells:
// "-GameOptions", "/GameOptions", "GameOptions") is left to the library; the
// values of --get, --set and -C never are.
ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments, const std::string& librarySwitch);

// Parses the program's arguments (the program itself first) and tells the
// libraries which of them are their switches, so that their own look at the
// arguments agrees with this one.
ProgramArguments readProgramArguments(const std::vector<std::string>& all, const std::string& librarySwitch);

// The text of --help.
std::string usageText(const std::string& program);
