// Finding a switch among the program's arguments.
#include "Diagnostics/CommandLine.h"

#include "Platform/System/Process.h"

#include <optional>

namespace diagnostics {

namespace {

std::optional<std::vector<std::string>>& declaredSwitches()
{
    static std::optional<std::vector<std::string>> switches;
    return switches;
}

}  // namespace

std::optional<std::string_view> textAfterSwitch(std::string_view argument, std::string_view name)
{
    const std::size_t start = argument.find_first_not_of("-/");
    if (start == std::string_view::npos || !argument.substr(start).starts_with(name))
        return std::nullopt;
    return argument.substr(start + name.size());
}

void setSwitchArguments(std::vector<std::string> arguments) { declaredSwitches() = std::move(arguments); }

const char* checkCommandLine(const char* name)
{
    const std::optional<std::vector<std::string>>& declared = declaredSwitches();
    const std::vector<std::string>& arguments = declared ? *declared : platform::arguments();
    for (std::size_t i = declared ? 0 : 1; i < arguments.size(); ++i)
        if (const std::optional<std::string_view> rest = textAfterSwitch(arguments[i], name))
            // The rest is the end of the argument, so it ends with the argument's terminator.
            return rest->data();
    return nullptr;
}

}  // namespace diagnostics
