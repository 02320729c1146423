#pragma once
// Helpers of the window tests: a dialog template shaped like the program's
// main dialog, a way to act inside a modal loop, and waiting for events.

#include "Platform/Dialog.h"
#include "Platform/DialogTemplate.h"

#include <functional>

class QWidget;

namespace window_testing {

// Registered once by sampleTemplate(); draws nothing itself.
inline constexpr const char* customClass = "TestAttribCtrl";

// 332 x 350 dialog units, "DejaVu Sans" 8 point, Save (1002, default), Close
// (1001) and the custom control 1000, in that tab order.
platform::DialogTemplate sampleTemplate();

// Runs the dialog modally; act gets the dialog's window once it is shown and
// active. A dialog that act leaves open ends with -99 after a while, so a
// failing test does not hang.
int runModalWith(platform::Dialog& dialog, const std::function<void(QWidget*)>& act);

// Processes events until done() holds or the time is up; answers done().
bool waitUntil(const std::function<bool()>& done, int milliseconds = 2000);

}  // namespace window_testing
