#pragma once
// What the program was asked to do, read from its arguments before anything
// needs a window system.

#include <optional>
#include <string>
#include <vector>

// The program's name, as its messages begin.
inline constexpr const char* programName = "drelvane-config";

// The program's exit codes, as --help tells them; a crash ends with
// diagnostics::crashExitCode (4).
inline constexpr int exitDone = 0;
// A file could not be read or written.
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;
// The player cancelled the folder dialog: there is no game folder to work in.
inline constexpr int exitNoGameFolder = 3;

struct ProgramArguments {
    enum class Action { dialog, list, get, set, describe, help, version };
    enum class Format { text, json };
    Action action = Action::dialog;
    Format format = Format::text;
    // -C DIR, -CDIR, --game DIR or --game=DIR: the folder to work in.
    std::optional<std::string> gameFolder;
    // The names of --get, the assignments of --set, the name of --describe.
    std::vector<std::string> operands;
    // The arguments that name the library's switch, each one of its own.
    std::vector<std::string> librarySwitches;
    // Not empty: the arguments are wrong, and this line says how.
    std::string usageError;
};

// Reads the arguments that follow the program's name. An argument of its own
// naming a library switch (as diagnostics::textAfterSwitch tells:
// "-GameOptions", "/GameOptions", "GameOptions") is left to the library; the
// values of --get, --set, --describe and -C never are, nor anything after
// "--".
ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments, const std::string& librarySwitch);

// Parses the program's arguments (the program itself first) and tells the
// libraries which of them are their switches, so that their own look at the
// arguments agrees with this one.
ProgramArguments readProgramArguments(const std::vector<std::string>& all, const std::string& librarySwitch);

// The text of --help.
std::string usageText(const std::string& program);
