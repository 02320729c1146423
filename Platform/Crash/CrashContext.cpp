// Reading the registers of a fault's context and memory around it, without
// faulting, for the crash report.
#include "Platform/Crash/CrashContext.h"

#include <cerrno>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

Registers registersOf(const void* context)
{
    Registers r;
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (!uc)
        return r;
    const greg_t* g = uc->uc_mcontext.gregs;
    r.valid = true;
    r.rax = g[REG_RAX]; r.rbx = g[REG_RBX]; r.rcx = g[REG_RCX]; r.rdx = g[REG_RDX];
    r.rsi = g[REG_RSI]; r.rdi = g[REG_RDI]; r.rbp = g[REG_RBP]; r.rsp = g[REG_RSP];
    r.r8 = g[REG_R8]; r.r9 = g[REG_R9]; r.r10 = g[REG_R10]; r.r11 = g[REG_R11];
    r.r12 = g[REG_R12]; r.r13 = g[REG_R13]; r.r14 = g[REG_R14]; r.r15 = g[REG_R15];
    r.rip = g[REG_RIP];
    r.eflags = static_cast<std::uint32_t>(g[REG_EFL]);
    // REG_CSGSFS packs cs, gs, fs and, when the kernel says so, ss.
    const auto packed = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    r.cs = static_cast<std::uint16_t>(packed);
    r.gs = static_cast<std::uint16_t>(packed >> 16);
    r.fs = static_cast<std::uint16_t>(packed >> 32);
    constexpr unsigned long savedSs = 0x2;  // UC_SIGCONTEXT_SS
    std::uint16_t selector;
    if (uc->uc_flags & savedSs) {
        r.ss = static_cast<std::uint16_t>(packed >> 48);
    } else {
        __asm__("mov %%ss, %0" : "=r"(selector));
        r.ss = selector;
    }
    __asm__("mov %%ds, %0" : "=r"(selector));
    r.ds = selector;
    __asm__("mov %%es, %0" : "=r"(selector));
    r.es = selector;
#else
    (void)context;
#endif
    return r;
}

std::uintptr_t instructionAddressOf(const void* context)
{
#if defined(__x86_64__)
    if (const auto* uc = static_cast<const ucontext_t*>(context))
        return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    return 0;
}

std::size_t readMemory(std::uintptr_t address, void* out, std::size_t count)
{
    // The kernel checks the source of a write into a pipe and answers EFAULT
    // instead of faulting, so memory is copied through one.
    int probe[2];
    if (pipe2(probe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 0;
    const int saved = errno;
    std::size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(out);
    while (done < count) {
        const ssize_t put = write(probe[1], reinterpret_cast<const void*>(address + done), 1);
        if (put != 1 || read(probe[0], bytes + done, 1) != 1)
            break;
        ++done;
    }
    close(probe[0]);
    close(probe[1]);
    errno = saved;
    return done;
}

}  // namespace platform
