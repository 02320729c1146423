#pragma once
// Runs the crash helper program from inside the crash handler: only system
// calls, so a fault that left the heap or a lock broken cannot stop it.

#include <cstddef>

namespace platform {

// Finds the helper beside the program or in the program's helpers' folder
// (installed); call before any fault.
void prepareCrashHelper();

// Starts the helper with the given arguments (null-terminated), writes input
// to its standard input, collects up to outputSize bytes of its standard
// output and waits for it to end, at most timeoutSeconds (-1: no limit).
// Returns the number of bytes collected, or -1 when the helper could not run.
long runCrashHelper(const char* const* arguments, const char* input, std::size_t inputSize, char* output,
                    std::size_t outputSize, int timeoutSeconds);

}  // namespace platform
