#pragma once
// The names of functions in the crash report's call stack.

#include <string>

namespace platform {

// The demangled name of a symbol without its parameter list and qualifiers,
// as a call stack line names it ("ns::Type::method"); other names as they are.
std::string readableSymbolName(const char* mangled);

}  // namespace platform
