#pragma once
// --list, --get and --set: the main dialog's options without a window, for
// scripts and launchers.

#include <iosfwd>

struct ProgramArguments;

// Runs the arguments' action on the working directory's option file.
// Answers the exit code: 0 done, 1 the file could not be read or written,
// 2 wrong usage (one line on err, nothing written).
int runOptionCommand(const ProgramArguments& arguments, std::ostream& out, std::ostream& err);
