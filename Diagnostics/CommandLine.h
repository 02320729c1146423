#pragma once
// The program's switches, as the libraries look for them in its arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace diagnostics {

// Whether one argument names the switch name: name with nothing but '-' and
// '/' before it ("GameOptions", "-GameOptions", "/GameOptions"). Returns the
// text after name ("" for "-GameOptions", "=1" for "--GameOptions=1"), or
// nothing when the argument names something else.
std::optional<std::string_view> textAfterSwitch(std::string_view argument, std::string_view name);

// For a program that reads its arguments itself: the ones it read as
// switches. From then on checkCommandLine looks only among them, so that a
// value or a folder spelt like a switch is never taken for one.
void setSwitchArguments(std::vector<std::string> arguments);

// Looks through the program's arguments, the program itself excluded (or
// through the switch arguments the program declared), for the first that
// names the switch name. Returns the text after name in that argument, or
// null when no argument qualifies.
const char* checkCommandLine(const char* name);

}  // namespace diagnostics
