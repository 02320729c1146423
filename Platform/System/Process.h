#pragma once
// Process services: the program's arguments and path, the debugger output
// channel and the system's last-error value.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The program's arguments, the program itself first. Read from the process on
// first use, so they are there during static initialisation too.
const std::vector<std::string>& arguments();
// Replaces the arguments (a program that has its argv, or a test).
void setArguments(std::vector<std::string> arguments);

// The program's full path, or null when it cannot be obtained.
const char* programPath();
// The folder of the program's file, with a closing '/', or empty.
std::string programDirectory();

// The debugger output channel: standard error here.
void debugOutput(const char* text);
// Where debugOutput writes instead, for a program that words its reports
// itself (the command line); an empty sink restores standard error. Not for
// a crash handler: a sink may allocate.
void setDebugOutputSink(std::function<void(const char* text)> sink);

// The system's last-error value (errno).
int lastError();
void setLastError(int value);

}  // namespace platform
