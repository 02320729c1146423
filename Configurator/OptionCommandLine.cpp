// --list, --get and --set on the working directory's option file. Every
// message box goes to the error stream with its default answer, and --set
// checks all its assignments before it changes anything, then makes them on
// the file as it is under the writers' lock.
#include "Configurator/OptionCommandLine.h"

#include "Configurator/ApplyLanguage.h"
#include "Configurator/OptionCommands.h"
#include "Configurator/ProgramArguments.h"
#include "Configurator/TranslationsFolder.h"
#include "Platform/FileLock.h"
#include "Platform/MessageBox.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/XPrmSyntaxError.h"
#include "Util/Serialization/Dictionary.h"

#include <algorithm>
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

int finished(std::ostream& out, std::ostream& err)
{
    if (out.flush())
        return exitDone;
    err << programName << ": the output could not be written\n";
    return exitFailure;
}

int list(GameOptions& options, const OptionNames& names, std::ostream& out, std::ostream& err)
{
    for (UI_GameOptionTypes type : names.types())
        out << commandLineName(type) << " = " << optionValueText(options, type) << '\n';
    return finished(out, err);
}

int get(GameOptions& options, const OptionNames& names, const std::vector<std::string>& wanted, std::ostream& out,
        std::ostream& err)
{
    for (const std::string& name : wanted)
        if (!names.find(name))
            return usageError(err, names.unknownName(name));
    for (const std::string& name : wanted)
        out << optionValueText(options, *names.find(name)) << '\n';
    return finished(out, err);
}

int set(GameOptions& options, const OptionNames& names, const std::vector<std::string>& assignments,
        std::ostream& err)
{
    // Every assignment is checked before any is made: a script's mistake changes nothing.
    std::vector<GameOptions::Option> changes;
    std::vector<std::string> roundings;
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0)
            return usageError(err, "'" + assignment + "' is not an assignment; write NAME=VALUE");
        const std::string name = assignment.substr(0, equals);
        const UI_GameOptionTypes* type = names.find(name);
        if (!type)
            return usageError(err, names.unknownName(name));
        // Which of two values counts would be a guess.
        if (std::any_of(changes.begin(), changes.end(), [&](const GameOptions::Option& change) { return change.type == *type; }))
            return usageError(err, "'" + name + "' is set twice; set each option once");
        const ParsedOptionValue value = parseOptionValue(options, *type, std::string_view(assignment).substr(equals + 1));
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

int runOptionCommand(const ProgramArguments& arguments, std::ostream& out, std::ostream& err)
{
    // Nobody answers a box here: every box is written to the error stream and
    // takes its default answer, with or without a display.
    platform::setMessageResponder(
        [](const platform::MessageBoxRequest& request) { return platform::defaultAnswer(request.buttons); });
    // A damaged option file is left as it is: one line says where, and the
    // exit code tells the script that nothing was read or changed.
    LibraryWrapperBase::setDamagedFileHandler([&err](const XPrmSyntaxError& error) {
        err << programName << ": the option file is damaged: " << error.what() << std::endl;
        return false;
    });
    Dictionary::instance().setTranslationsDir(gameTranslationsFolder);
    GameOptions& options = GameOptions::instance();
    // Defaults in place of a file that is there but unreadable would be a lie.
    if (options.loadFailure())
        return exitFailure;
    applyLanguage();

    const OptionNames names(options);
    switch (arguments.action) {
    case ProgramArguments::Action::list: return list(options, names, out, err);
    case ProgramArguments::Action::get: return get(options, names, arguments.operands, out, err);
    case ProgramArguments::Action::set: return set(options, names, arguments.operands, err);
    default: return usageError(err, "no option command given");
    }
}
