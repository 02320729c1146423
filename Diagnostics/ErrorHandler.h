#pragma once
// The process-wide error handler: the fatal exit with its message box, the
// normal exit, and the crash handler that writes "XErrH.log". It is made,
// and the crash handler installed, during static initialisation.

#include <string>

namespace platform {
struct CrashEvent;
struct MessageBoxRequest;
}

class XBuffer;

namespace diagnostics {

// The exit code of a crash, whatever the fatal exit it ends in was given:
// a script tells it from a file that could not be read or written (1).
inline constexpr int crashExitCode = 4;

class ErrorHandler {
public:
    static ErrorHandler& instance();

    // Shows message (with CR and subject when there is one, and CR and
    // "CODE: 0x..." when systemCode is neither 0 nor -1) in a system-modal box
    // without owner, then ends the process with exitCode.
    [[noreturn]] void fatalExit(const char* message, int exitCode, int systemCode, const char* subject);
    // Ends the process with exitCode (0 unless told); static destructors run.
    [[noreturn]] void normalExit(int exitCode = 0);

    // What ends the process after a fatal exit; by default the system's
    // immediate exit. A fuzzer or a test may put one that jumps out instead;
    // if it returns, the process still ends.
    using ExitAction = void (*)(int exitCode);
    void setExitAction(ExitAction action) { exitAction_ = action; }

    const char* caption() const { return caption_; }

    // For a program without windows: a crash is told on the error stream in
    // one line, before, the crash's first line ("MEMORY ACCESS VIOLATION AT
    // LOCATION 0x..."), after, instead of the whole crash text; the log
    // keeps it all. Set before the crash: the handler allocates nothing.
    void setOneLineCrashReport(std::string before, std::string after);

    // The crash handler's body: the crash text, the log, the box, the exit.
    [[noreturn]] void handleCrash(const platform::CrashEvent& event);

private:
    ErrorHandler();
    // Composes the fatal exit's text into the message buffer.
    void composeMessage(const char* message, int systemCode, const char* subject);
    [[noreturn]] void end(int exitCode);
    platform::MessageBoxRequest boxRequest(int systemCode) const;
    void showCrashBox(int systemCode);

    const char* caption_ = "XHANDLER  INFORM";
    XBuffer& message_;
    XBuffer& crashText_;
    bool inCrash_ = false;
    bool registersDumped_ = false;
    ExitAction exitAction_ = nullptr;
    bool oneLineCrashReport_ = false;
    std::string crashLineBefore_;
    std::string crashLineAfter_;
};

// Shorthands for the two exits.
[[noreturn]] void fatalExit(const char* message, int exitCode, int systemCode, const char* subject = nullptr);
[[noreturn]] void normalExit(int exitCode = 0);

}  // namespace diagnostics
