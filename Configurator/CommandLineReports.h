#pragma once
// The reports of a command without a window: each one line on the error
// stream, in English, starting with "drelvane-config: ", naming a file as
// the shell that started the program reaches it, and saying the reason.

#include <iosfwd>
#include <string>

struct FileFailure;
struct XPrmSyntaxError;
namespace platform {
struct MessageBoxRequest;
}

// A path of the game ("Scripts\Content\GameOptions") as the user reaches it:
// with slashes, under the game folder as it was given ("game" gives
// "game/Scripts/Content/GameOptions"; "" is the working directory). An
// absolute path stays as it is.
std::string shownPath(const std::string& gameFolder, const std::string& path);

// The system's reason in English, as the system's own tools word it
// ("Permission denied"), or the program's words for a code it gives a
// meaning of its own (a held lock, hard links).
std::string reasonText(int systemCode);

// The lines, without the program's name before them.
std::string fileFailureLine(const FileFailure& failure, const std::string& gameFolder);
std::string damagedFileLine(const XPrmSyntaxError& error, const std::string& gameFolder);
// Any other box: its caption and text on one line, in UTF-8.
std::string messageBoxLine(const platform::MessageBoxRequest& request);
// The output (standard output) could not be written; systemCode is errno.
std::string outputFailureLine(int systemCode);

// From here on, for the rest of the process: every box takes its default
// answer and is told as one line on err (the same line once), file failures
// in the words above, the debugger channel keeps quiet (each of its reports
// is a box as well), and a crash is one line that names the crash log.
// gameFolder as for shownPath.
void tellReportsInOneLine(std::ostream& err, const std::string& gameFolder);
