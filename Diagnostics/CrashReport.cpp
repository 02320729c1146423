// The crash handler's body: the crash text with registers, stack and call
// stack, the crash log "XErrH.log", then the fatal exit.
//
// The log keeps the layout of the original 32-bit report line for line. On
// x86-64 the register lines name the 64-bit registers, with 16 hex digits:
//   EAX CS EIP EFLAGS  ->  RAX CS RIP EFLAGS
//   EBX SS ESP EBP     ->  RBX SS RSP RBP
//   ECX DS ESI FS      ->  RCX DS RSI FS
//   EDX ES EDI GS      ->  RDX ES RDI GS
// and R8 to R15 follow on two lines of their own. The stack dump shows 64-bit
// words, and a call stack line's four parameter words are the four stack words
// at the frame's stack pointer (x86-64 passes parameters in registers, so
// these are what the frame left on its stack).

#include "Diagnostics/Assert.h"
#include "Diagnostics/BoundedText.h"
#include "Diagnostics/ErrorHandler.h"
#include "Platform/Crash/CrashContext.h"
#include "Platform/Crash/CrashSignals.h"
#include "Platform/Crash/CrashStack.h"
#include "Xbuffer/FileStream.h"
#include "Xbuffer/Xbcore.h"

#include <cfenv>
#include <csignal>
#include <unistd.h>

namespace diagnostics {
namespace {

constexpr int maxCallStackLines = 99;
constexpr unsigned crashReportSeconds = 60;
constexpr int callStackLineLength = 1023;

// Named by the signal and its code alone: the floating-point status words keep
// flags of earlier operations, so they cannot tell what this fault was.
const char* exceptionText(int signal, int code)
{
    switch (signal) {
    case SIGSEGV: return "MEMORY ACCESS VIOLATION";
    case SIGBUS: return code == BUS_ADRALN ? "DATA TYPE MISALIGNMENT" : "MEMORY ACCESS VIOLATION";
    case SIGTRAP:
        return code == TRAP_TRACE || code == TRAP_BRANCH ? "TRACE TRAP" : "A BREAKPOINT WAS ENCOUNTERED";
    case SIGILL: return code == ILL_PRVOPC || code == ILL_PRVREG ? "PRIVILEGED INSTRUCTION" : "UNKNOWN ERROR TYPE";
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return "INTEGER DIVIDE ERROR";
        case FPE_INTOVF: return "INTEGER OVERFLOW";
        case FPE_FLTDIV: return "FLOATING POINT DIVIDE BY ZERO";
        case FPE_FLTOVF: return "FLOATING POINT OVERFLOW";
        case FPE_FLTUND: return "FLOATING POINT UNDERFLOW";
        case FPE_FLTRES: return "FLOATING POINT INEXACT RESULT";
        case FPE_FLTINV: return "FLOATING POINT INVALID OPERATION";
        case FPE_FLTSUB: return "OUT OF BOUNDS FOR ARRAY";
        default: return "UNKNOWN ERROR TYPE";
        }
    default: return "UNKNOWN ERROR TYPE";
    }
}

// An exception that nothing caught is named by its type and, for a standard
// exception, its message; other crashes by the table.
void appendExceptionText(BoundedText& text, const platform::CrashEvent& event)
{
    if (!event.exceptionType) {
        text.add(exceptionText(event.signal, event.code));
        return;
    }
    text.add("UNCAUGHT EXCEPTION ").add(event.exceptionType);
    if (event.exceptionMessage)
        text.add(": \"").add(event.exceptionMessage).add("\"");
}

// The address the report names: for a trap instruction the instruction
// itself, not the one after it.
std::uintptr_t exceptionAddress(const platform::CrashEvent& event)
{
    const std::uintptr_t address = platform::instructionAddressOf(event.context);
    return event.signal == SIGTRAP && event.code == SI_KERNEL && address ? address - 1 : address;
}

void appendRegisters(BoundedText& text, const platform::Registers& r)
{
    text.add("\r\n\r\nRegisters:\r\n");
    text.add("RAX=").hex(r.rax, 16, false).add("  CS=").hex(r.cs, 4, false);
    text.add("  RIP=").hex(r.rip, 16, false).add("  EFLAGS=").hex(r.eflags, 8, false);
    text.add("\r\nRBX=").hex(r.rbx, 16, false).add("  SS=").hex(r.ss, 4, false);
    text.add("  RSP=").hex(r.rsp, 16, false).add("  RBP=").hex(r.rbp, 16, false);
    text.add("\r\nRCX=").hex(r.rcx, 16, false).add("  DS=").hex(r.ds, 4, false);
    text.add("  RSI=").hex(r.rsi, 16, false).add("  FS=").hex(r.fs, 4, false);
    text.add("\r\nRDX=").hex(r.rdx, 16, false).add("  ES=").hex(r.es, 4, false);
    text.add("  RDI=").hex(r.rdi, 16, false).add("  GS=").hex(r.gs, 4, false);
    text.add("\r\nR8=").hex(r.r8, 16, false).add("  R9=").hex(r.r9, 16, false);
    text.add("  R10=").hex(r.r10, 16, false).add("  R11=").hex(r.r11, 16, false);
    text.add("\r\nR12=").hex(r.r12, 16, false).add("  R13=").hex(r.r13, 16, false);
    text.add("  R14=").hex(r.r14, 16, false).add("  R15=").hex(r.r15, 16, false);
}

void appendBytes(BoundedText& text, std::uintptr_t address)
{
    text.add("\r\n\r\nBytes at CS::RIP:\r\n");
    unsigned char bytes[16];
    const std::size_t readable = platform::readMemory(address, bytes, sizeof bytes);
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        if (i < readable)
            text.hex(bytes[i], 2, false);
        else
            text.add("??");
        text.add(" ");
    }
}

// A stack word, or false when it cannot be read.
bool readWord(std::uintptr_t address, std::uint64_t& word)
{
    return platform::readMemory(address, &word, sizeof word) == sizeof word;
}

void appendWord(BoundedText& text, std::uintptr_t address)
{
    std::uint64_t word = 0;
    if (readWord(address, word))
        text.hex(word, 16, false);
    else
        text.add("????????????????");
}

void appendStackDump(BoundedText& text, std::uintptr_t stackPointer)
{
    text.add("\r\n\r\nStack dump:\r\n");
    for (int i = 0; i < 32; ++i) {
        appendWord(text, stackPointer + static_cast<std::uintptr_t>(i) * 8);
        text.add((i + 1) % 8 == 0 ? "\r\n" : " ");
    }
}

void appendCallStackLine(BoundedText& out, std::uint16_t cs, const platform::StackFrame& frame,
                         const platform::FrameDescription& description)
{
    static char lineMemory[callStackLineLength + 1];
    XBuffer lineBuffer(lineMemory, sizeof lineMemory);
    BoundedText line(lineBuffer);
    line.hex(cs, 4, true).add(":").hex(frame.address, 16, true).add(" (");
    for (int i = 0; i < 4; ++i) {
        line.add(i ? " 0x" : "0x");
        std::uint64_t word = 0;
        readWord(frame.stackPointer + static_cast<std::uintptr_t>(i) * 8, word);
        line.hex(word, 16, true);
    }
    line.add(") ").add(description.module[0] ? description.module : "<UNKNOWN>");
    if (description.symbol[0]) {
        line.add(", ").add(description.symbol);
        if (description.symbolOffset != 0)
            line.add("()+").decimal(description.symbolOffset).add(" byte(s)");
        if (description.file[0]) {
            line.add(", ").add(description.file).add(", line ").decimal(description.line);
            if (description.lineOffset != 0)
                line.add("+").decimal(description.lineOffset).add(" byte(s)");
        }
    }
    out.add(lineBuffer.data(), lineBuffer.position()).add("\r\n");
}

void appendCallStack(BoundedText& text, const platform::CrashEvent& event, std::uint16_t cs)
{
    text.add("\r\nCall stack:\r\n");
    static platform::StackFrame frames[maxCallStackLines];
    static platform::FrameDescription descriptions[maxCallStackLines];
    const int count = platform::walkStack(event.context, frames, maxCallStackLines);
    if (count > 0)
        frames[0].address = exceptionAddress(event);
    platform::describeFrames(frames, count, descriptions);
    for (int i = 0; i < count; ++i)
        appendCallStackLine(text, cs, frames[i], descriptions[i]);
}

void writeCrashLog(const char* caption, const XBuffer& crashText)
{
    FileStream log(false);
    if (!log.open("XErrH.log", FileStream::MODE_WRITE))
        return;
    log.write("--------------------------------\r\n");
    log.write(caption);
    log.write("\r\n\r\n\r\n");
    const XBuffer& assertions = assertionLog();
    if (assertions.position() > 0) {
        log.write(assertions.data(), assertions.position());
        log.write("\r\n");
    }
    log.write("EXCEPTION OCCURRED");
    log.write("\r\n");
    log.write(crashText.data(), crashText.position());
    log.write("\r\n");
    log.write("--------------------------------\r\n");
    log.close();
}

}  // namespace

void ErrorHandler::handleCrash(const platform::CrashEvent& event)
{
    inCrash_ = true;
    // Whatever happens below, the process ends: a report that cannot be
    // finished in time is cut short by the system's default alarm action.
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGALRM, &byDefault, nullptr);
    alarm(crashReportSeconds);
    std::feclearexcept(FE_ALL_EXCEPT);

    crashText_.setPosition(0);
    BoundedText text(crashText_);
    const platform::Registers registers = platform::registersOf(event.context);
    appendExceptionText(text, event);
    text.add(" AT LOCATION 0x").hex(exceptionAddress(event), 0, true);
    if (!registersDumped_ && registers.valid) {
        registersDumped_ = true;
        appendRegisters(text, registers);
        appendBytes(text, registers.rip);
        appendStackDump(text, registers.rsp);
        appendCallStack(text, event, registers.cs);
    }
    writeCrashLog(caption_, crashText_);
    fatalExit("EXCEPTION OCCURRED", 1, -1, crashText_.c_str());
}

}  // namespace diagnostics
