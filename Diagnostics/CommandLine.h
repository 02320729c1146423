#pragma once
// The program's switches, as the libraries look for them in its arguments.

namespace diagnostics {

// Looks through the program's arguments, the program itself excluded, for
// one that contains name with nothing but '-' and '/' before it. Returns the
// text after name in that argument ("" for "-GameOptions", "=1" for
// "--GameOptions=1"), or null when no argument qualifies.
const char* checkCommandLine(const char* name);

}  // namespace diagnostics
