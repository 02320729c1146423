// Finding a switch among the program's arguments.
#include "Diagnostics/CommandLine.h"

#include "Platform/Process.h"

#include <string_view>

namespace diagnostics {

const char* checkCommandLine(const char* name)
{
    const auto& arguments = platform::arguments();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t at = argument.find(name);
        if (at == std::string_view::npos)
            continue;
        if (argument.substr(0, at).find_first_not_of("-/") == std::string_view::npos)
            return arguments[i].c_str() + at + std::string_view(name).size();
    }
    return nullptr;
}

}  // namespace diagnostics
