#pragma once
// The process's last line of defence: faults (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGTRAP) and SIGABRT reach one handler, on a stack of its own so
// that a stack overflow is caught too. An exception that nothing caught ends
// in std::terminate: the handler installed for it notes the exception's type
// and message, then ends as before, in abort(), which arrives here as SIGABRT.

#include <cstdint>

namespace platform {

struct CrashEvent {
    int signal = 0;
    int code = 0;                       // si_code
    std::uintptr_t faultAddress = 0;    // si_addr: the data address of a memory fault
    const void* context = nullptr;      // the ucontext_t of the fault
    // For the SIGABRT of an exception that nothing caught: its demangled type
    // and, when it is a std::exception, its what() on one line; null otherwise.
    const char* exceptionType = nullptr;
    const char* exceptionMessage = nullptr;
};

using CrashCallback = void (*)(const CrashEvent& event);

// Installs the handler for every fault signal and the terminate handler
// (which hands on to the one it replaces). The callback runs at most once:
// a fault inside it, or after it, takes the system's default action. It must
// not return; if it does, the process ends with the system's default action.
void installCrashHandler(CrashCallback callback);
// Gives every fault signal back to the system's default action and puts back
// the terminate handler that installCrashHandler replaced.
void removeCrashHandler();

// Executes a breakpoint trap: a debugger stops here, otherwise the crash
// handler reports it.
void breakpointTrap();

}  // namespace platform
