#pragma once
// --list, --get, --set and --describe: the main dialog's options without a
// window, for scripts, launchers and shell completion.

#include <iosfwd>
#include <string>

struct ProgramArguments;

// Runs the arguments' action on the working directory's option file, the
// game folder, which the user gave as gameFolder ("" for the directory the
// program was started in); the reports name files under it. Answers the
// exit code: 0 done, 1 the file could not be read or written, 2 wrong usage
// (one line on err, nothing written).
int runOptionCommand(const ProgramArguments& arguments, const std::string& gameFolder, std::ostream& out,
                     std::ostream& err);

// Flushes out: exitDone, or exitFailure with the line that says why on err.
int finishOutput(std::ostream& out, std::ostream& err);
