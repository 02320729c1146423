// Reading the program's arguments into what it was asked to do, leaving the
// library's switch to the library, and the text of --help.
#include "Configurator/ProgramArguments.h"

#include "Diagnostics/CommandLine.h"

namespace {

bool isOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments, const std::string& librarySwitch)
{
    ProgramArguments parsed;
    auto fail = [&parsed](std::string line) {
        parsed.usageError = std::move(line);
        return parsed;
    };
    auto setAction = [&parsed](ProgramArguments::Action action) {
        const bool first = parsed.action == ProgramArguments::Action::dialog;
        parsed.action = action;
        return first;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-C" || argument == "--game") {
            if (i + 1 == arguments.size())
                return fail(argument + " needs a game folder");
            parsed.gameFolder = arguments[++i];
        } else if (argument.starts_with("--game=")) {
            parsed.gameFolder = argument.substr(7);
        } else if (argument == "--help" || argument == "-h" || argument == "--version") {
            // Answered whatever else was given.
            parsed.action = argument == "--version" ? ProgramArguments::Action::version : ProgramArguments::Action::help;
            parsed.operands.clear();
            return parsed;
        } else if (argument == "--list" || argument == "--get" || argument == "--set") {
            const auto action = argument == "--list"  ? ProgramArguments::Action::list
                                : argument == "--get" ? ProgramArguments::Action::get
                                                      : ProgramArguments::Action::set;
            if (!setAction(action))
                return fail("give one of --list, --get and --set");
            if (action == ProgramArguments::Action::list)
                continue;
            while (i + 1 < arguments.size() && !isOption(arguments[i + 1]))
                parsed.operands.push_back(arguments[++i]);
            if (parsed.operands.empty())
                return fail(argument + (action == ProgramArguments::Action::get ? " needs option names"
                                                                                 : " needs NAME=VALUE assignments"));
        } else if (diagnostics::textAfterSwitch(argument, librarySwitch)) {
            parsed.librarySwitches.push_back(argument);
        } else {
            return fail("unknown argument '" + argument + "'; see --help");
        }
    }
    if (!parsed.librarySwitches.empty() && parsed.action != ProgramArguments::Action::dialog)
        return fail("-" + librarySwitch + " opens the library editor; it does not go with --list, --get or --set");
    return parsed;
}

ProgramArguments readProgramArguments(const std::vector<std::string>& all, const std::string& librarySwitch)
{
    const std::vector<std::string> given(all.size() > 1 ? all.begin() + 1 : all.end(), all.end());
    ProgramArguments parsed = parseProgramArguments(given, librarySwitch);
    diagnostics::setSwitchArguments(parsed.librarySwitches);
    return parsed;
}

std::string usageText(const std::string& program)
{
    return "Usage: " + program + " [-C GAME_FOLDER] [--list | --get NAME... | --set NAME=VALUE...]\n"
           "Edits the options of a game folder: in the main dialog, or without a window\n"
           "with --list, --get and --set.\n"
           "\n"
           "  -C, --game GAME_FOLDER  work in GAME_FOLDER (it holds Scripts\\Content)\n"
           "                          instead of the current folder or the one chosen\n"
           "                          last in the dialog\n"
           "  --list                  print every option of the main dialog as name = value\n"
           "  --get NAME...           print the values of the named options, one a line\n"
           "  --set NAME=VALUE...     change options and save them; nothing is changed\n"
           "                          unless every assignment is right\n"
           "  -GameOptions            edit the whole option store in the library editor\n"
           "  --help                  print this text\n"
           "  --version               print the version\n"
           "\n"
           "Names are as --list prints them (screen_size, full_screen, shadow, gamma).\n"
           "Values: a choice by its text (any case) or its position, a flag as true or\n"
           "false (yes/no, on/off, 1/0), a real as a decimal from 0 to 1.\n"
           "\n"
           "Exit codes: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";
}
