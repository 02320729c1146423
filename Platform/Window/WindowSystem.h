#pragma once
// Whether there is a window system to show windows on, and what the process
// says when there is none.

#include "Platform/Window/Geometry.h"

namespace platform {

// True when a display is named and reachable and the toolkit is not told to
// draw off screen.
bool windowSystemAvailable();

// Makes the toolkit's application object now, not at the first window or
// message box, for a program that sets up more before it shows any.
void startWindowToolkit();

// The exit code of a program that found no window system.
inline constexpr int exitCodeNoWindowSystem = 2;

// True when a window system is available; otherwise writes the one line that
// says so to standard error and answers false.
bool requireWindowSystem();

enum class Key { shift, control, alt };
// Whether the key is held down now.
bool keyHeld(Key key);

// The width of the arrow button at the end of a horizontal scroll bar.
int scrollBarArrowWidth();

// The part of a screen that windows may use (without panels and docks), in
// screen coordinates: of the screen showing the most of near, or of the
// primary screen when near is on none. Empty without any screen.
Rect availableScreenArea(const Rect& near);

}  // namespace platform
