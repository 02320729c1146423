// The table of registered window classes.
#include "Platform/Window/WindowClass.h"

#include <map>

namespace platform {
namespace {

std::map<std::string, WindowClass, std::less<>>& classes()
{
    static std::map<std::string, WindowClass, std::less<>> registered;
    return registered;
}

}  // namespace

bool registerWindowClass(const WindowClass& windowClass)
{
    return classes().emplace(windowClass.name, windowClass).second;
}

bool isWindowClassRegistered(std::string_view name) { return findWindowClass(name) != nullptr; }

const WindowClass* findWindowClass(std::string_view name)
{
    const auto found = classes().find(name);
    return found == classes().end() ? nullptr : &found->second;
}

}  // namespace platform
