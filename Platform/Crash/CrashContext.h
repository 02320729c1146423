#pragma once
// What the crash handler reads from the context of a fault. Everything here is
// safe inside a signal handler: no allocation, no locks, and memory is read in
// a way that cannot fault.

#include <cstddef>
#include <cstdint>

namespace platform {

// The integer and control registers of an x86-64 fault. The segment
// registers are the selectors: CS, FS and GS from the context, SS from it
// when the kernel saved it, DS and ES as the thread has them (user mode on
// x86-64 never changes them).
struct Registers {
    bool valid = false;  // false on processors other than x86-64
    std::uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0, rbp = 0, rsp = 0;
    std::uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    std::uint64_t rip = 0;
    std::uint32_t eflags = 0;
    std::uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
};

Registers registersOf(const void* context);

// The instruction address of the fault.
std::uintptr_t instructionAddressOf(const void* context);

// Copies up to count bytes from address; returns how many could be read
// (reading stops at the first byte that is not readable).
std::size_t readMemory(std::uintptr_t address, void* out, std::size_t count);

}  // namespace platform
