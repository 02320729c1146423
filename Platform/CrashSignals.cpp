#include "Platform/CrashSignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

CrashCallback crashCallback = nullptr;
std::atomic<bool> handlerRunning{false};
std::atomic<pthread_t> handlerThread{};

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
}

void removeCrashHandler()
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : crashSignals)
        sigaction(signal, &action, nullptr);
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
