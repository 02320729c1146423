// Crashes in a child process: each leaves "XErrH.log" in the working
// directory and ends the process with the crash's own exit code.

#include "Diagnostics/Assert.h"
#include "Diagnostics/ErrorHandler.h"
#include "Platform/Window/Qt/Application.h"
#include "Xbuffer/Xbcore.h"

#include "tests/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <regex>
#include <sstream>

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

namespace {

using testing_support::readFile;

// The faulting functions, kept out of line so that the call stack names them.
int* volatile badPointer = reinterpret_cast<int*>(16);
__attribute__((noinline)) void writeThroughABadPointer()
{
    *badPointer = 1;  // faulting line
}
const int badWriteLine = __LINE__ - 2;

volatile int zero = 0;
volatile int quotient = 0;
__attribute__((noinline)) void divideByZero()
{
    quotient = 100 / zero;  // faulting line
}
const int divideLine = __LINE__ - 2;

// A float flag left raised earlier must not rename an integer fault.
__attribute__((noinline)) void divideByZeroAfterAFloatOverflow()
{
    std::feraiseexcept(FE_OVERFLOW);
    quotient = 100 / zero;  // faulting line
}
const int staleFlagDivideLine = __LINE__ - 2;

// Nor a signal that carries no code: the denormal flag stays set after the product.
volatile double tiny = 1e-310;
volatile double product = 0;
__attribute__((noinline)) void sendAFloatSignalAfterADenormal()
{
    product = tiny * 2;
    std::raise(SIGFPE);
    quotient = 0;  // keeps the call from becoming a jump
}

// The fault is at address 0, before the callee made a frame of its own.
void (*volatile nullFunction)() = nullptr;
__attribute__((noinline)) void callThroughANullPointer()
{
    nullFunction();
    quotient = 0;  // keeps the call from becoming a jump
}

__attribute__((noinline)) void failAnAssertion()
{
    xassert(zero == 1 && "Zero is not one");  // faulting line
}
const int assertionLine = __LINE__ - 2;

// A fault in a handler that the window toolkit's event loop calls.
__attribute__((noinline)) void faultInsideTheEventLoop()
{
    platform::application();
    QTimer::singleShot(0, [] { writeThroughABadPointer(); });
    QApplication::exec();
}

// The C library finds the double free with its heap lock held, so the
// handler must get through without the heap.
__attribute__((noinline)) void corruptTheHeap()
{
    char* volatile block = static_cast<char*>(std::malloc(2000));
    void* volatile guard = std::malloc(2000);
    std::free(block);
    std::free(block);
    std::free(guard);
}

__attribute__((noinline)) void throwAnError() { throw std::runtime_error("nobody catches this"); }
__attribute__((noinline)) void leaveAnExceptionUncaught() noexcept { throwAnError(); }
__attribute__((noinline)) void throwAnInt() { throw 42; }
__attribute__((noinline)) void leaveAnIntUncaught() noexcept { throwAnInt(); }

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        lines.push_back(text.substr(begin, end - begin));
    return lines;
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return lines.size();
}

struct CrashCase {
    const char* name;
    void (*crash)();
    const char* exceptionText;
    const char* function;  // named by the first frame with its line, or by a later frame when line is 0
    int line;
    bool assertion;
    const char* alsoOnTheStack;  // a module or function a later frame names, or null
    bool answerBoxes;  // a test responder answers the boxes (it needs the heap)
};

const CrashCase crashCases[] = {
    {"invalid write", [] { writeThroughABadPointer(); }, "MEMORY ACCESS VIOLATION", "writeThroughABadPointer",
     badWriteLine, false, nullptr, true},
    {"integer division by zero", [] { divideByZero(); }, "INTEGER DIVIDE ERROR", "divideByZero", divideLine, false,
     nullptr, true},
    {"integer division by zero after a float overflow", [] { divideByZeroAfterAFloatOverflow(); },
     "INTEGER DIVIDE ERROR", "divideByZeroAfterAFloatOverflow", staleFlagDivideLine, false, nullptr, true},
    {"float signal without a code after a denormal", [] { sendAFloatSignalAfterADenormal(); }, "UNKNOWN ERROR TYPE",
     "sendAFloatSignalAfterADenormal", 0, false, nullptr, true},
    {"call through a null function pointer", [] { callThroughANullPointer(); }, "MEMORY ACCESS VIOLATION",
     "callThroughANullPointer", 0, false, nullptr, true},
    {"assertion answered Abort", [] { failAnAssertion(); }, "A BREAKPOINT WAS ENCOUNTERED", "failAnAssertion",
     assertionLine, true, nullptr, true},
    {"fault inside the window toolkit", [] { faultInsideTheEventLoop(); }, "MEMORY ACCESS VIOLATION",
     "writeThroughABadPointer", badWriteLine, false, "libQt6Core.so", true},
    {"heap corruption", [] { corruptTheHeap(); }, "UNKNOWN ERROR TYPE", "corruptTheHeap", 0, false, "libc.so", false},
    {"exception nothing caught", [] { leaveAnExceptionUncaught(); },
     "UNCAUGHT EXCEPTION std::runtime_error: \"nobody catches this\"", "leaveAnExceptionUncaught", 0, false,
     "libstdc++.so", true},
    {"non-standard exception nothing caught", [] { leaveAnIntUncaught(); }, "UNCAUGHT EXCEPTION int",
     "leaveAnIntUncaught", 0, false, "libstdc++.so", true},
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

class CrashLog : public testing::TestWithParam<CrashCase> {
protected:
    testing_support::ScratchDirectory scratch_;
};

TEST_P(CrashLog, IsWrittenInTheReportLayoutAndTheProgramEndsWithTheCrashCode)
{
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer runtime takes the fault signals for itself";
#endif
    const CrashCase& c = GetParam();
    EXPECT_EXIT(
        {
            diagnostics::assertionLog().setPosition(0);  // reports of earlier tests
            if (c.answerBoxes)
                platform::setMessageResponder([](const platform::MessageBoxRequest& box) {
                    return box.buttons == platform::MessageButtons::abortRetryIgnore ? platform::MessageAnswer::abort
                                                                                      : platform::MessageAnswer::ok;
                });
            c.crash();
        },
        testing::ExitedWithCode(diagnostics::crashExitCode),
        std::string("XHANDLER  INFORM\nEXCEPTION OCCURRED\r") + c.exceptionText + " AT LOCATION 0x[0-9A-F]+\r\n\r\nRegisters:\r\n");

    const std::vector<std::string> lines = linesOf(readFile("XErrH.log"));
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[0], "--------------------------------");
    EXPECT_EQ(lines[1], "XHANDLER  INFORM");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    const std::size_t header = indexOf(lines, "EXCEPTION OCCURRED");
    ASSERT_LT(header, lines.size());
    if (c.assertion) {
        EXPECT_EQ(lines[4].rfind("Debug Assertion Failed!\n", 0), 0u) << lines[4];
        const std::string log = readFile("XErrH.log");
        EXPECT_NE(log.find("File : tests/base/CrashLogTest\nLine : " + std::to_string(c.line) +
                           "\nExpression : zero == 1 && \"Zero is not one\"\n\n\r\n\r\nEXCEPTION OCCURRED\r\n"),
                  std::string::npos);
    } else {
        EXPECT_EQ(header, 4u);
    }
    std::size_t i = header + 1;
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(std::string(c.exceptionText) + " AT LOCATION 0x[0-9A-F]+")))
        << lines[i];
    EXPECT_EQ(lines[++i], "");
    EXPECT_EQ(lines[++i], "Registers:");
    const std::string r = "[0-9a-f]{16}";
    const std::string s = "[0-9a-f]{4}";
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("RAX=" + r + "  CS=" + s + "  RIP=" + r + "  EFLAGS=[0-9a-f]{8}")))
        << lines[i];
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("RBX=" + r + "  SS=" + s + "  RSP=" + r + "  RBP=" + r))) << lines[i];
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("RCX=" + r + "  DS=" + s + "  RSI=" + r + "  FS=" + s))) << lines[i];
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("RDX=" + r + "  ES=" + s + "  RDI=" + r + "  GS=" + s))) << lines[i];
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("R8=" + r + "  R9=" + r + "  R10=" + r + "  R11=" + r))) << lines[i];
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("R12=" + r + "  R13=" + r + "  R14=" + r + "  R15=" + r))) << lines[i];
    EXPECT_EQ(lines[++i], "");
    EXPECT_EQ(lines[++i], "Bytes at CS::RIP:");
    // Bytes that cannot be read (the code at address 0) show as "??".
    EXPECT_TRUE(std::regex_match(lines[++i], std::regex("([0-9a-f]{2} |\\?\\? ){16}"))) << lines[i];
    EXPECT_EQ(lines[++i], "");
    EXPECT_EQ(lines[++i], "Stack dump:");
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(std::regex_match(lines[++i], std::regex("(" + r + " ){7}" + r))) << lines[i];
    EXPECT_EQ(lines[++i], "");
    EXPECT_EQ(lines[++i], "Call stack:");

    // The first frame is the faulting function, with its file and line.
    const std::string frame = lines[++i];
    EXPECT_TRUE(std::regex_search(frame, std::regex("^[0-9A-F]{4}:[0-9A-F]{16} \\((0x[0-9A-F]{16} ){3}0x[0-9A-F]{16}\\) ")))
        << frame;
    const std::regex function(std::string(" base_tests, (\\(anonymous namespace\\)::)?") + c.function + "\\(\\)");
    if (c.line) {
        EXPECT_TRUE(std::regex_search(frame, function)) << frame;
        EXPECT_NE(frame.find("tests/base/CrashLogTest.cpp, line " + std::to_string(c.line)), std::string::npos) << frame;
    }
    // Later frames lead back to the test body.
    bool reachesTheTest = false, namesTheFunction = c.line != 0, namesTheOther = !c.alsoOnTheStack;
    for (std::size_t k = i; k < lines.size() && lines[k] != "--------------------------------"; ++k) {
        reachesTheTest |= lines[k].find("CrashLog_IsWrittenInTheReportLayout") != std::string::npos;
        namesTheFunction |= std::regex_search(lines[k], function) &&
                            lines[k].find("tests/base/CrashLogTest.cpp, line ") != std::string::npos;
        namesTheOther |= c.alsoOnTheStack && lines[k].find(c.alsoOnTheStack) != std::string::npos;
    }
    EXPECT_TRUE(reachesTheTest);
    EXPECT_TRUE(namesTheFunction) << c.function;
    EXPECT_TRUE(namesTheOther) << c.alsoOnTheStack;
    EXPECT_EQ(lines.back(), "--------------------------------");
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashLog, testing::ValuesIn(crashCases),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
