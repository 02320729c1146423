#pragma once
// The call stack of a fault: walked from the fault's context, then described
// (module, symbol, source line) by the crash helper, a program of its own
// beside ours, because reading debug information needs the heap, which a
// fault may have left locked or broken.

#include <cstddef>
#include <cstdint>

namespace platform {

struct StackFrame {
    std::uintptr_t address = 0;       // the frame's instruction address
    std::uintptr_t stackPointer = 0;  // the frame's stack pointer
};

// Walks from the context's frame outwards; returns the number of frames.
int walkStack(const void* context, StackFrame* frames, int maxFrames);

struct FrameDescription {
    char module[256] = "";     // base name of the module, empty when unknown
    char symbol[512] = "";     // demangled name without its parameter list, empty when unknown
    long symbolOffset = 0;
    char file[512] = "";       // source file, empty when unknown
    int line = 0;
    long lineOffset = 0;
};

// Fills descriptions[0..count). Frames after the first are looked up at their
// address less one, so a return address names the line of its call.
void describeFrames(const StackFrame* frames, int count, FrameDescription* descriptions);

// Prepares what the crash path needs before any fault (the helper's path);
// called when the crash handler is installed.
void prepareCrashServices();

// Shows the crash box in the helper process and waits until the person
// closed it; does nothing when no window system is there.
void showCrashBoxInHelper(const char* caption, const char* text, unsigned codePage);

}  // namespace platform
