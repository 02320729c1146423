// The assertion report: its text, the Abort, Retry and Ignore answers, the
// silenced sites and the log of reports.
#include "Diagnostics/Assert.h"

#include "Platform/Window/MessageBox.h"
#include "Platform/System/Process.h"
#include "Xbuffer/Xbcore.h"

#include <cstdio>

namespace diagnostics {
namespace {

constexpr int reportSize = 4096;
// The platform's formatted print writes at most this much, the closing zero
// included; longer reports are cut there.
constexpr int reportLimit = 1024;
constexpr int logSize = 10000;
constexpr int logRestart = 8000;

bool reporting = false;
char reportText[reportSize];

}  // namespace

XBuffer& assertionLog()
{
    static XBuffer log(logSize, false);
    return log;
}

// Made during static initialisation, before anything can fail.
[[maybe_unused]] static XBuffer& earlyLog = assertionLog();

int assertionReport(int /*options*/, const char* expression, const char* file, int line)
{
    if (reporting)
        return ASSERTION_RETRY;
    reporting = true;
    const int savedError = platform::lastError();

    const char* program = platform::programPath();
    std::snprintf(reportText, reportLimit,
                  "Debug Assertion Failed!\n\nProgram : %s\nFile : %s\nLine : %d\nExpression : %s\n\n",
                  program ? program : "<unknown application>", file, line, expression);
    platform::debugOutput(reportText);

    XBuffer& log = assertionLog();
    if (log.position() > logRestart) {
        log.setPosition(0);
        log.append("assertBuffer overflow\r\n");
    }
    log.append(reportText).append("\r\n");

    platform::MessageBoxRequest request;
    request.caption = "ASSERTION FAILURE...";
    request.text = reportText;
    request.buttons = platform::MessageButtons::abortRetryIgnore;
    request.icon = platform::MessageIcon::error;
    request.owner = platform::MessageOwner::activeWindowPopup;
    request.modality = platform::MessageModality::task;
    request.foreground = true;
    const platform::MessageAnswer answer = platform::showMessageBox(request);

    platform::setLastError(savedError);
    reporting = false;
    switch (answer) {
    case platform::MessageAnswer::ignore: return ASSERTION_IGNORE;
    case platform::MessageAnswer::retry: return ASSERTION_RETRY;
    default: return ASSERTION_ABORT;
    }
}

bool assertionFailed(AssertionSite& site, const char* expression, const char* file, int line)
{
    const int choice = assertionReport(0, expression, file, line);
    if (choice == ASSERTION_IGNORE)
        site.silenced = true;
    return choice == ASSERTION_ABORT;
}

bool assertionFailed(AssertionSite& site, const std::string& expression, const char* file, int line)
{
    return assertionFailed(site, expression.c_str(), file, line);
}

}  // namespace diagnostics
