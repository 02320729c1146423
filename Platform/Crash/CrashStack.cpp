// Walking the stack of a fault with libunwind, and having the crash helper
// describe each frame.
#include "Platform/Crash/CrashStack.h"

#include "Platform/Crash/CrashContext.h"
#include "Platform/Crash/CrashHelperProcess.h"
#include "Platform/System/Process.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <cstring>
#include <dlfcn.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {
namespace {

void copyText(char* out, std::size_t size, const char* text)
{
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < size; ++i)
        out[i] = text[i];
    out[i] = '\0';
}

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Without the helper, the dynamic loader still knows modules and exported symbols.
void describeWithLoader(std::uintptr_t address, FrameDescription& description)
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(address), &info) || !info.dli_fname)
        return;
    copyText(description.module, sizeof description.module, baseName(info.dli_fname));
    if (info.dli_sname) {
        copyText(description.symbol, sizeof description.symbol, info.dli_sname);
        description.symbolOffset = static_cast<long>(address - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
    }
}

void appendHex(char*& put, std::uintptr_t value)
{
    char digits[32];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    while (n)
        *put++ = digits[--n];
}

// Takes the next tab-separated field of a helper line.
const char* nextField(const char*& at)
{
    static char field[1024];
    std::size_t n = 0;
    while (*at && *at != '\t' && *at != '\n') {
        if (n + 1 < sizeof field)
            field[n++] = *at;
        ++at;
    }
    if (*at == '\t')
        ++at;
    field[n] = '\0';
    return field;
}

void parseHelperLine(const char* line, FrameDescription& d)
{
    copyText(d.module, sizeof d.module, nextField(line));
    copyText(d.symbol, sizeof d.symbol, nextField(line));
    d.symbolOffset = std::strtol(nextField(line), nullptr, 10);
    copyText(d.file, sizeof d.file, nextField(line));
    d.line = static_cast<int>(std::strtol(nextField(line), nullptr, 10));
    d.lineOffset = std::strtol(nextField(line), nullptr, 10);
}

}  // namespace

int walkStack(const void* context, StackFrame* frames, int maxFrames)
{
    auto* uc = static_cast<unw_context_t*>(const_cast<void*>(context));
    if (!uc || maxFrames <= 0)
        return 0;
    int count = 0;
    int initFlags = UNW_INIT_SIGNAL_FRAME;
#if defined(__x86_64__)
    // A call through a null function pointer faults at address 0, before the
    // callee pushed anything: the return address is at the stack pointer, so
    // after the frame of address 0 the walk goes on from the caller, whose
    // address is a return address like that of any later frame.
    static unw_context_t caller;
    if (uc->uc_mcontext.gregs[REG_RIP] == 0) {
        const auto sp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
        frames[count++] = StackFrame{0, sp};
        std::uint64_t returnAddress = 0;
        if (count == maxFrames || readMemory(sp, &returnAddress, sizeof returnAddress) != sizeof returnAddress)
            return count;
        caller = *uc;
        caller.uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(returnAddress);
        caller.uc_mcontext.gregs[REG_RSP] = static_cast<greg_t>(sp + sizeof returnAddress);
        uc = &caller;
        initFlags = 0;
    }
#endif
    unw_cursor_t cursor;
    if (unw_init_local2(&cursor, uc, initFlags) != 0)
        return count;
    do {
        unw_word_t ip = 0, sp = 0;
        if (unw_get_reg(&cursor, UNW_REG_IP, &ip) != 0 || ip == 0)
            break;
        unw_get_reg(&cursor, UNW_REG_SP, &sp);
        frames[count].address = ip;
        frames[count].stackPointer = sp;
        ++count;
    } while (count < maxFrames && unw_step(&cursor) > 0);
    return count;
}

void describeFrames(const StackFrame* frames, int count, FrameDescription* descriptions)
{
    // The request: one lookup address a line.
    static char request[100 * 24];
    char* put = request;
    for (int i = 0; i < count; ++i) {
        appendHex(put, frames[i].address - (i > 0 ? 1 : 0));
        *put++ = '\n';
    }
    static char answer[100 * 2200];
    const char* arguments[] = {"--describe", nullptr};
    const long got = runCrashHelper(arguments, request, static_cast<std::size_t>(put - request), answer,
                                    sizeof answer - 1, 20);
    answer[got > 0 ? got : 0] = '\0';
    const char* line = answer;
    for (int i = 0; i < count; ++i) {
        descriptions[i] = FrameDescription{};
        if (line && *line) {
            parseHelperLine(line, descriptions[i]);
            // The lookup was made one byte before a return address.
            if (i > 0) {
                if (descriptions[i].symbol[0])
                    ++descriptions[i].symbolOffset;
                if (descriptions[i].file[0])
                    ++descriptions[i].lineOffset;
            }
            line = std::strchr(line, '\n');
            if (line)
                ++line;
        } else {
            describeWithLoader(frames[i].address - (i > 0 ? 1 : 0), descriptions[i]);
        }
    }
}

void prepareCrashServices() { prepareCrashHelper(); }

void showCrashBoxInHelper(const char* caption, const char* text, unsigned codePage)
{
    char page[16];
    char* put = page;
    appendHex(put, codePage);
    *put = '\0';
    const char* arguments[] = {"--box", caption, page, nullptr};
    char none[1];
    runCrashHelper(arguments, text, std::strlen(text), none, 0, -1);
}

}  // namespace platform
