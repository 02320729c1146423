// Turning a mangled symbol into the short name a call stack line shows.
#include "Platform/Crash/CrashHelper/SymbolName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace platform {
namespace {

bool onlyQualifiers(const std::string& tail)
{
    std::string rest = tail;
    for (const char* qualifier : {" const", " volatile", " &&", " &", " noexcept"})
        for (std::size_t at; (at = rest.find(qualifier)) != std::string::npos;)
            rest.erase(at, std::char_traits<char>::length(qualifier));
    return rest.empty();
}

}  // namespace

std::string readableSymbolName(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (status != 0)
        name = name.substr(0, name.find('@'));  // symbol version: "__libc_start_main@@GLIBC_2.34"
    const std::size_t close = name.rfind(')');
    if (close == std::string::npos || !onlyQualifiers(name.substr(close + 1)))
        return name;
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        depth += name[i] == ')' ? 1 : name[i] == '(' ? -1 : 0;
        if (depth == 0)
            return i > 0 ? name.substr(0, i) : name;
    }
    return name;
}

}  // namespace platform
