// One English line a report for the command line, with the path a shell
// reaches and the system's reason; and putting them in place of the boxes.
#include "Configurator/CommandLineReports.h"

#include "Configurator/ProgramArguments.h"
#include "Diagnostics/ErrorHandler.h"
#include "Platform/Window/MessageBox.h"
#include "Platform/System/Process.h"
#include "Platform/System/TextCodec.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/XPrmSyntaxError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <locale.h>
#include <memory>
#include <ostream>
#include <set>

namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The lines of a box's text, each trimmed, joined by "; ".
std::string joinedLines(const std::string& text)
{
    std::string joined;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t") + 1);
        if (!line.empty())
            joined += (joined.empty() ? "" : "; ") + line;
        begin = end + 1;
    }
    return joined;
}

}  // namespace

std::string shownPath(const std::string& gameFolder, const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (gameFolder.empty())
        return slashed;
    return gameFolder.ends_with('/') ? gameFolder + slashed : gameFolder + "/" + slashed;
}

std::string reasonText(int systemCode)
{
    switch (systemCode) {
    case EWOULDBLOCK: return "Another program is saving the file";
    case EMLINK: return "The file has other names (hard links) that would keep the old text";
    default: break;
    }
    // The C locale's words whatever the environment's language: every line is English.
    static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return english ? strerror_l(systemCode, english) : std::strerror(systemCode);
}

std::string fileFailureLine(const FileFailure& failure, const std::string& gameFolder)
{
    const char* what = failure.stage == FileFailure::OPENING_FOR_READING ? "cannot read " : "cannot write ";
    return what + quoted(shownPath(gameFolder, failure.fileName)) + ": " + reasonText(failure.systemCode);
}

std::string damagedFileLine(const XPrmSyntaxError& error, const std::string& gameFolder)
{
    return "the option file " + quoted(shownPath(gameFolder, error.fileName)) + " is damaged at line " +
           std::to_string(error.line) + ": " + error.reason;
}

std::string messageBoxLine(const platform::MessageBoxRequest& request)
{
    const unsigned codePage = platform::currentCodePage();
    const std::string caption = joinedLines(platform::decodeToUtf8(request.caption, codePage));
    const std::string text = joinedLines(platform::decodeToUtf8(request.text, codePage));
    return caption.empty() ? text : text.empty() ? caption : caption + ": " + text;
}

std::string outputFailureLine(int systemCode)
{
    return "cannot write to the standard output: " + reasonText(systemCode != 0 ? systemCode : EIO);
}

void tellReportsInOneLine(std::ostream& err, const std::string& gameFolder)
{
    // A report that comes again (a check met twice) says nothing new.
    auto told = std::make_shared<std::set<std::string>>();
    auto tell = [&err, told](const std::string& line) {
        if (told->insert(line).second)
            err << programName << ": " << line << std::endl;
    };
    platform::setMessageResponder(
        [](const platform::MessageBoxRequest& request) { return platform::defaultAnswer(request.buttons); });
    platform::setMessageEcho([tell](const platform::MessageBoxRequest& request) { tell(messageBoxLine(request)); });
    platform::setDebugOutputSink([](const char*) {});
    setFileFailureReporter([tell, gameFolder](const FileFailure& failure) { tell(fileFailureLine(failure, gameFolder)); });
    diagnostics::ErrorHandler::instance().setOneLineCrashReport(
        std::string(programName) + ": the program crashed: ", "; see " + quoted(shownPath(gameFolder, "XErrH.log")));
}
