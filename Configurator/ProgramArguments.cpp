// Reading the program's arguments into what it was asked to do, leaving the
// library's switch to the library, and the text of --help.
#include "Configurator/ProgramArguments.h"

#include "Diagnostics/CommandLine.h"

#include <algorithm>
#include <utility>

namespace {

bool isOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

using Action = ProgramArguments::Action;

struct ActionSwitch {
    const char* spelling;
    Action action;
};
constexpr ActionSwitch actionSwitches[] = {
    {"--list", Action::list}, {"--get", Action::get}, {"--set", Action::set}, {"--describe", Action::describe}};

// The action an argument asks for ("--get" or "--get=NAME"), with the text
// after its '=' when it has one.
std::optional<std::pair<ActionSwitch, std::optional<std::string>>> actionOf(const std::string& argument)
{
    for (const ActionSwitch& candidate : actionSwitches) {
        const std::string_view spelling = candidate.spelling;
        if (argument == spelling)
            return std::pair{candidate, std::optional<std::string>()};
        if (candidate.action != Action::list && argument.size() > spelling.size() && argument.starts_with(spelling) &&
            argument[spelling.size()] == '=')
            return std::pair{candidate, std::optional<std::string>(argument.substr(spelling.size() + 1))};
    }
    return std::nullopt;
}

bool takesOperands(Action action) { return action == Action::get || action == Action::set || action == Action::describe; }

}  // namespace

ProgramArguments parseProgramArguments(const std::vector<std::string>& arguments, const std::string& librarySwitch)
{
    ProgramArguments parsed;
    auto fail = [&parsed](std::string line) {
        parsed.usageError = std::move(line);
        return parsed;
    };
    // The spelling that chose the action, for the line that names two.
    std::string actionSpelling;
    bool switchesEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (switchesEnded || (takesOperands(parsed.action) && !isOption(argument))) {
            if (!takesOperands(parsed.action))
                return fail("'" + argument + "' after -- is an operand, which only --get, --set and --describe take");
            parsed.operands.push_back(argument);
        } else if (argument == "--") {
            switchesEnded = true;
        } else if (argument == "-C" || argument == "--game") {
            if (i + 1 == arguments.size())
                return fail(argument + " needs a game folder");
            parsed.gameFolder = arguments[++i];
        } else if (argument.starts_with("--game=")) {
            parsed.gameFolder = argument.substr(7);
        } else if (argument.starts_with("-C")) {
            parsed.gameFolder = argument.substr(2);
        } else if (argument == "--help" || argument == "-h" || argument == "--version") {
            // Answered whatever else was given.
            parsed = ProgramArguments();
            parsed.action = argument == "--version" ? Action::version : Action::help;
            return parsed;
        } else if (const auto chosen = actionOf(argument)) {
            const auto& [action, attached] = *chosen;
            // The same one again adds its operands; two different ones would be a guess.
            if (parsed.action != Action::dialog && parsed.action != action.action)
                return fail(actionSpelling + " and " + action.spelling +
                            " were both given; give one of --list, --get, --set and --describe");
            parsed.action = action.action;
            actionSpelling = action.spelling;
            if (attached)
                parsed.operands.push_back(*attached);
        } else if (argument == "--json") {
            parsed.format = ProgramArguments::Format::json;
        } else if (argument == "--format" || argument.starts_with("--format=")) {
            std::string format = argument.substr(std::min<std::size_t>(argument.size(), 9));
            if (argument == "--format") {
                if (i + 1 == arguments.size())
                    return fail("--format needs text or json");
                format = arguments[++i];
            }
            if (format != "json" && format != "text")
                return fail("unknown format '" + format + "'; formats: text, json");
            parsed.format = format == "json" ? ProgramArguments::Format::json : ProgramArguments::Format::text;
        } else if (diagnostics::textAfterSwitch(argument, librarySwitch)) {
            parsed.librarySwitches.push_back(argument);
        } else {
            return fail("unknown argument '" + argument + "'; see --help");
        }
    }
    if (!parsed.librarySwitches.empty() && parsed.action != Action::dialog)
        return fail("-" + librarySwitch + " opens the library editor; it does not go with " + actionSpelling);
    if (parsed.action == Action::get && parsed.operands.empty())
        return fail("--get needs option names");
    if (parsed.action == Action::set && parsed.operands.empty())
        return fail("--set needs NAME=VALUE assignments");
    if (parsed.action == Action::describe && parsed.operands.size() != 1)
        return fail("--describe takes one option name");
    if (parsed.format == ProgramArguments::Format::json && parsed.action != Action::list)
        return fail("--json goes with --list only");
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
    return "Usage: " + program + " [-C GAME_FOLDER] [--list [--json] | --get NAME... | --set NAME=VALUE...\n"
           "                       | --describe NAME]\n"
           "Edits the options of a game folder: in the main dialog, or without a window\n"
           "with --list, --get, --set and --describe.\n"
           "\n"
           "  -C, --game GAME_FOLDER  work in GAME_FOLDER (it holds Scripts/Content)\n"
           "                          instead of the current folder or the one chosen\n"
           "                          last in the dialog (also -CGAME_FOLDER and\n"
           "                          --game=GAME_FOLDER)\n"
           "  --list                  print every option of the main dialog as name=value,\n"
           "                          as --set takes it back\n"
           "  --json                  with --list: print the options as JSON\n"
           "  --format FORMAT         with --list: json, or text for name=value\n"
           "  --get NAME...           print the values of the named options, one a line\n"
           "  --set NAME=VALUE...     change options and save them; nothing is changed\n"
           "                          unless every assignment is right\n"
           "  --describe NAME         print the values NAME takes, one a line: a choice's\n"
           "                          texts, true and false, or a real's range as 0..1\n"
           "  --                      the arguments after it are names or assignments\n"
           "  -GameOptions            edit the whole option store in the library editor\n"
           "  --help                  print this text\n"
           "  --version               print the version\n"
           "\n"
           "Names are as --list prints them (screen_size, full_screen, shadow, gamma).\n"
           "Values: a choice by its text (any case) or its position, a flag as true or\n"
           "false (yes/no, on/off, 1/0), a real as a decimal from 0 to 1.\n"
           "--get=NAME, --set=NAME=VALUE and --describe=NAME work too.\n"
           "\n"
           "Exit codes: 0 done, 1 a file could not be read or written, 2 wrong usage,\n"
           "3 no game folder was chosen in the folder dialog, 4 the program crashed.\n";
}
