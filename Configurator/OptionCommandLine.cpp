// --list, --get, --set and --describe on the working directory's option
// file. Every report is one line on the error stream, and --set checks all
// its assignments before it changes anything, then makes them on the file as
// it is under the writers' lock.
#include "Configurator/OptionCommandLine.h"

#include "Configurator/CommandLineReports.h"
#include "Configurator/OptionCommands.h"
#include "Configurator/OptionJson.h"
#include "Configurator/ProgramArguments.h"
#include "Platform/System/FileLock.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/Trimmed.h"
#include "Util/Serialization/XPrmSyntaxError.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

class OptionNames {
public:
    explicit OptionNames(GameOptions& options)
    {
        for (UI_GameOptionTypes type : mainDialogOptionTypes(options)) {
            types_.push_back(type);
            byName_.emplace(commandLineName(type), type);
        }
    }

    const std::vector<UI_GameOptionTypes>& types() const { return types_; }
    const UI_GameOptionTypes* find(const std::string& name) const
    {
        const auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : &found->second;
    }
    std::string unknownName(const std::string& name) const
    {
        std::vector<std::string> known;
        for (UI_GameOptionTypes type : types_)
            known.push_back(commandLineName(type));
        return "unknown option '" + name + "'; options: " + joinedNames(known);
    }

private:
    std::vector<UI_GameOptionTypes> types_;
    std::map<std::string, UI_GameOptionTypes> byName_;
};

int usageError(std::ostream& err, const std::string& line)
{
    err << programName << ": " << line << '\n';
    return exitUsage;
}

int list(GameOptions& options, const OptionNames& names, ProgramArguments::Format format, std::ostream& out,
         std::ostream& err)
{
    if (format == ProgramArguments::Format::json)
        writeOptionsJson(out, options, names.types());
    else
        for (UI_GameOptionTypes type : names.types())
            out << commandLineName(type) << '=' << optionValueText(options, type) << '\n';
    return finishOutput(out, err);
}

int get(GameOptions& options, const OptionNames& names, const std::vector<std::string>& wanted, std::ostream& out,
        std::ostream& err)
{
    for (const std::string& name : wanted)
        if (!names.find(name))
            return usageError(err, names.unknownName(name));
    for (const std::string& name : wanted)
        out << optionValueText(options, *names.find(name)) << '\n';
    return finishOutput(out, err);
}

int describe(GameOptions& options, const OptionNames& names, const std::string& name, std::ostream& out,
             std::ostream& err)
{
    const UI_GameOptionTypes* type = names.find(name);
    if (!type)
        return usageError(err, names.unknownName(name));
    if (optionKind(options, *type) == OptionKind::real)
        out << realMinimumText << ".." << realMaximumText << '\n';
    for (const std::string& choice : optionChoiceTexts(options, *type))
        out << choice << '\n';
    return finishOutput(out, err);
}

int set(GameOptions& options, const OptionNames& names, const std::vector<std::string>& assignments,
        std::ostream& err)
{
    // Every assignment is checked before any is made: a script's mistake changes nothing.
    std::vector<GameOptions::Option> changes;
    std::vector<std::string> roundings;
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        // "name = value" as well as "name=value": lines of an older --list,
        // or a script's spacing, mean the same.
        const std::string name(trimmed(std::string_view(assignment).substr(0, std::min(equals, assignment.size()))));
        if (equals == std::string::npos || name.empty())
            return usageError(err, "'" + assignment + "' is not an assignment; write NAME=VALUE");
        const UI_GameOptionTypes* type = names.find(name);
        if (!type)
            return usageError(err, names.unknownName(name));
        // Which of two values counts would be a guess.
        if (std::any_of(changes.begin(), changes.end(), [&](const GameOptions::Option& change) { return change.type == *type; }))
            return usageError(err, "'" + name + "' is set twice; set each option once");
        const ParsedOptionValue value = parseOptionValue(options, *type, trimmed(std::string_view(assignment).substr(equals + 1)));
        if (!value.stored)
            return usageError(err, value.error);
        changes.push_back({*type, *value.stored});
        if (!value.rounding.empty())
            roundings.push_back(value.rounding);
    }
    // From the read to the rename no other writer comes between: what a
    // launcher or another --set saved meanwhile stays, these on top of it.
    const platform::FileLock lock(options.fileName());
    if (!lock.held()) {
        reportFileFailure({FileFailure::OPENING_FOR_WRITING, options.fileName(), lock.error()});
        return exitFailure;
    }
    options.reloadLibrary();
    if (options.loadFailure())
        return exitFailure;
    for (const std::string& rounding : roundings)
        err << programName << ": " << rounding << '\n';
    const std::vector<GameOptions::Option> before = options.options();
    options.mergeOptions(changes);
    // An unchanged store leaves its file untouched, as the dialog's Save does.
    if (options.options() == before)
        return exitDone;
    return options.saveLibrary() ? exitDone : exitFailure;
}

}  // namespace

int finishOutput(std::ostream& out, std::ostream& err)
{
    // errno is still what the failed write left.
    if (out.flush())
        return exitDone;
    err << programName << ": " << outputFailureLine(errno) << '\n';
    return exitFailure;
}

int runOptionCommand(const ProgramArguments& arguments, const std::string& gameFolder, std::ostream& out,
                     std::ostream& err)
{
    tellReportsInOneLine(err, gameFolder);
    // A damaged option file is left as it is: one line says where, and the
    // exit code tells the script that nothing was read or changed.
    LibraryWrapperBase::setDamagedFileHandler([&err, gameFolder](const XPrmSyntaxError& error) {
        err << programName << ": " << damagedFileLine(error, gameFolder) << std::endl;
        return false;
    });
    // No translation is read: every line of a command is English, and the
    // values are the option file's own texts.
    GameOptions& options = GameOptions::instance();
    // Defaults in place of a file that is there but unreadable would be a lie.
    if (options.loadFailure())
        return exitFailure;

    const OptionNames names(options);
    switch (arguments.action) {
    case ProgramArguments::Action::list: return list(options, names, arguments.format, out, err);
    case ProgramArguments::Action::get: return get(options, names, arguments.operands, out, err);
    case ProgramArguments::Action::set: return set(options, names, arguments.operands, err);
    case ProgramArguments::Action::describe: return describe(options, names, arguments.operands.front(), out, err);
    default: return usageError(err, "no option command given");
    }
}
