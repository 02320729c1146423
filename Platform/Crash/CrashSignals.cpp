// Installing the crash handler for the fault signals on its own stack, and for
// exceptions that nothing caught.
#include "Platform/Crash/CrashSignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <pthread.h>
#include <typeinfo>
#include <unistd.h>

namespace platform {
namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

CrashCallback crashCallback = nullptr;
std::atomic<bool> handlerRunning{false};
std::atomic<pthread_t> handlerThread{};

// The exception that ended in std::terminate, noted there because the signal
// handler can neither demangle nor call what().
struct UncaughtException {
    char type[256] = "";
    char message[1024] = "";
    bool hasMessage = false;
};
UncaughtException uncaught;
std::atomic<bool> uncaughtClaimed{false};
std::atomic<bool> uncaughtNoted{false};
std::terminate_handler previousTerminate = nullptr;

// Copies text on one line (control characters become blanks), cut with "..."
// when it does not fit.
void copyOneLine(char* out, std::size_t size, const char* text)
{
    std::size_t n = 0;
    for (; text[n] && n + 1 < size; ++n) {
        const auto c = static_cast<unsigned char>(text[n]);
        out[n] = c < 0x20 || c == 0x7f ? ' ' : text[n];
    }
    if (text[n] && n >= 3)
        out[n - 1] = out[n - 2] = out[n - 3] = '.';
    out[n] = '\0';
}

void noteUncaughtException()
{
    const std::exception_ptr current = std::current_exception();
    if (!current || uncaughtClaimed.exchange(true))
        return;
    const std::type_info* type = abi::__cxa_current_exception_type();
    const char* mangled = type ? type->name() : "";
    int status = -1;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    copyOneLine(uncaught.type, sizeof uncaught.type, status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        copyOneLine(uncaught.message, sizeof uncaught.message, error.what());
        uncaught.hasMessage = true;
    } catch (...) {
        // Not a standard exception: its type is all there is to say.
    }
    uncaughtNoted.store(true);
}

// Ends as the replaced handler (or the default one) would, in abort().
[[noreturn]] void onTerminate()
{
    noteUncaughtException();
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

void onCrashSignal(int signal, siginfo_t* info, void* context)
{
    if (handlerRunning.exchange(true)) {
        // A fault inside the handler goes to the system; a fault of another
        // thread waits for the handler to end the process.
        if (pthread_equal(handlerThread.load(), pthread_self())) {
            removeCrashHandler();
            return;
        }
        for (;;)
            pause();
    }
    handlerThread.store(pthread_self());
    removeCrashHandler();
    CrashEvent event;
    event.signal = signal;
    event.code = info ? info->si_code : 0;
    event.faultAddress = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    event.context = context;
    if (signal == SIGABRT && uncaughtNoted.load()) {
        event.exceptionType = uncaught.type;
        event.exceptionMessage = uncaught.hasMessage ? uncaught.message : nullptr;
    }
    if (crashCallback)
        crashCallback(event);
    // Returning re-runs the fault, which now takes the default action; a
    // signal that does not repeat by itself is raised again.
    if (signal == SIGABRT || signal == SIGTRAP)
        raise(signal);
}

void installAlternateStack()
{
    static char* stack = nullptr;
    const std::size_t size = 256 * 1024;
    if (!stack)
        stack = static_cast<char*>(std::malloc(size));
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = size;
    sigaltstack(&alternate, nullptr);
}

}  // namespace

void installCrashHandler(CrashCallback callback)
{
    crashCallback = callback;
    installAlternateStack();
    struct sigaction action{};
    action.sa_sigaction = onCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : crashSignals)
        sigaction(signal, &action, nullptr);
    const std::terminate_handler replaced = std::set_terminate(onTerminate);
    if (replaced != onTerminate)
        previousTerminate = replaced;
}

void removeCrashHandler()
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : crashSignals)
        sigaction(signal, &action, nullptr);
    // Only while ours is still the one installed: a handler set after it
    // stays.
    if (previousTerminate && std::get_terminate() == onTerminate)
        std::set_terminate(previousTerminate);
}

void breakpointTrap()
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("int3");
#else
    raise(SIGTRAP);
#endif
}

}  // namespace platform
