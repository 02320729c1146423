#pragma once
// Assertions that stay on in the shipped program. A failed check shows a
// report with Abort, Retry and Ignore: Ignore silences that check for the
// rest of the run, Retry goes on, Abort breaks into the debugger (outside one
// it ends in the crash report). The code after a check handles the bad case
// and goes on.
//
//   xassert(offset_.empty() && "Block is not closed");
//   xassertText(found, "0\nERROR! no such class registered: " + name);
//
// xassertText is for messages built at run time: the text is made only when
// the check fails, and stands in the report as the expression.

#include "Diagnostics/SourcePath.h"

#include <string>

class XBuffer;

namespace diagnostics {

enum AssertionChoice { ASSERTION_RETRY = 0, ASSERTION_IGNORE = 1, ASSERTION_ABORT = 2 };

// Shows the report of one failed check (options 0: box and debugger output)
// and returns the person's choice. A report asked for while one is shown
// returns ASSERTION_RETRY at once.
int assertionReport(int options, const char* expression, const char* file, int line);

// Every report of the run, for the crash log: 10000 bytes, started again
// with "assertBuffer overflow" once past 8000.
XBuffer& assertionLog();

// One check site: silenced once the person chose Ignore there.
struct AssertionSite {
    bool silenced = false;
};

// Reports a failed check of site: silences it on Ignore, and returns true on
// Abort, when the check breaks into the debugger.
bool assertionFailed(AssertionSite& site, const char* expression, const char* file, int line);
bool assertionFailed(AssertionSite& site, const std::string& expression, const char* file, int line);

}  // namespace diagnostics

// The trap sits in the failing function itself, so a debugger stops there
// and the crash report names it.
#if defined(__x86_64__) || defined(__i386__)
#define XASSERT_BREAKPOINT() __asm__ volatile("int3")
#else
#include "Platform/Crash/CrashSignals.h"
#define XASSERT_BREAKPOINT() ::platform::breakpointTrap()
#endif

#define xassertText(condition, expressionText)                                                          \
    do {                                                                                                \
        static ::diagnostics::AssertionSite xassertSite_;                                              \
        if (!(condition) && !xassertSite_.silenced) {                                                   \
            static constexpr ::diagnostics::SourcePath xassertFile_(__FILE__);                         \
            if (::diagnostics::assertionFailed(xassertSite_, (expressionText), xassertFile_.text, __LINE__)) \
                XASSERT_BREAKPOINT();                                                                   \
        }                                                                                               \
    } while (false)

#define xassert(condition) xassertText(condition, #condition)
