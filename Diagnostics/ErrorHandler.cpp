// The error handler: the fatal exit and its message box, the normal exit, and
// the crash report written to "XErrH.log".
#include "Diagnostics/ErrorHandler.h"

#include "Diagnostics/BoundedText.h"
#include "Platform/Crash/CrashSignals.h"
#include "Platform/Crash/CrashStack.h"
#include "Platform/Window/MessageBox.h"
#include "Platform/System/Process.h"
#include "Platform/System/TextCodec.h"
#include "Xbuffer/Xbcore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace diagnostics {
namespace {

constexpr int messageSize = 10000;
constexpr int crashTextSize = 100000;

XBuffer& messageBuffer()
{
    static XBuffer buffer(messageSize, false);
    return buffer;
}

XBuffer& crashTextBuffer()
{
    static XBuffer buffer(crashTextSize, false);
    return buffer;
}

void onCrash(const platform::CrashEvent& event) { ErrorHandler::instance().handleCrash(event); }

// Writes text to standard error with system calls only.
void writeError(const char* text, int length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, static_cast<std::size_t>(length));
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<int>(written);
    }
}

}  // namespace

ErrorHandler::ErrorHandler() : message_(messageBuffer()), crashText_(crashTextBuffer())
{
    platform::prepareCrashServices();
    platform::installCrashHandler(onCrash);
}

ErrorHandler& ErrorHandler::instance()
{
    static ErrorHandler handler;
    return handler;
}

// Installed before the application starts.
[[maybe_unused]] static ErrorHandler& installedHandler = ErrorHandler::instance();

void ErrorHandler::composeMessage(const char* message, int systemCode, const char* subject)
{
    message_.setPosition(0);
    message_.data()[0] = '\0';
    BoundedText text(message_);
    text.add(message);
    if (subject)
        text.add("\r").add(subject);
    if (systemCode != 0 && systemCode != -1)
        text.add("\r").add("CODE: 0x").hex(static_cast<std::uint32_t>(systemCode), 0, false);
}

void ErrorHandler::fatalExit(const char* message, int exitCode, int systemCode, const char* subject)
{
    composeMessage(message, systemCode, subject);
    if (inCrash_) {
        showCrashBox(systemCode);
        end(crashExitCode);
    }
    platform::showMessageBox(boxRequest(systemCode));
    end(exitCode);
}

platform::MessageBoxRequest ErrorHandler::boxRequest(int systemCode) const
{
    platform::MessageBoxRequest request;
    request.caption = caption_;
    request.text = message_.c_str();
    request.icon = systemCode != 0 ? platform::MessageIcon::error : platform::MessageIcon::none;
    request.owner = platform::MessageOwner::none;
    request.modality = platform::MessageModality::system;
    request.topmost = true;
    return request;
}

void ErrorHandler::setOneLineCrashReport(std::string before, std::string after)
{
    crashLineBefore_ = std::move(before);
    crashLineAfter_ = std::move(after);
    oneLineCrashReport_ = true;
}

void ErrorHandler::showCrashBox(int systemCode)
{
    // The process may be broken, its heap too: only system calls here, and
    // the box, unless a test answers it, is shown by the helper program.
    if (oneLineCrashReport_) {
        // The message is "EXCEPTION ...\r" and the crash text, whose first line names the crash.
        const char* text = message_.c_str();
        const char* first = std::strchr(text, '\r');
        first = first ? first + 1 : text;
        const char* end = std::strpbrk(first, "\r\n");
        writeError(crashLineBefore_.data(), static_cast<int>(crashLineBefore_.size()));
        writeError(first, static_cast<int>(end ? end - first : std::strlen(first)));
        writeError(crashLineAfter_.data(), static_cast<int>(crashLineAfter_.size()));
        writeError("\n", 1);
    } else {
        writeError(caption_, static_cast<int>(std::char_traits<char>::length(caption_)));
        writeError("\n", 1);
        writeError(message_.c_str(), message_.position());
        writeError("\n", 1);
    }
    alarm(0);  // the person may take their time over the box
    if (platform::hasMessageResponder())
        platform::askMessageResponder(boxRequest(systemCode));
    else
        platform::showCrashBoxInHelper(caption_, message_.c_str(), platform::currentCodePage());
}

void ErrorHandler::end(int exitCode)
{
    if (!inCrash_) {
        if (exitAction_)
            exitAction_(exitCode);
        std::fflush(nullptr);
    }
    _exit(exitCode);
}

void ErrorHandler::normalExit(int exitCode)
{
    std::exit(exitCode);
}

void fatalExit(const char* message, int exitCode, int systemCode, const char* subject)
{
    ErrorHandler::instance().fatalExit(message, exitCode, systemCode, subject);
}

void normalExit(int exitCode) { ErrorHandler::instance().normalExit(exitCode); }

}  // namespace diagnostics
