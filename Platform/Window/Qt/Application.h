#pragma once
// The one application object of the window toolkit, made on first need, so
// that a message box can be shown before the program made any window.

class QApplication;

namespace platform {

QApplication& application();

}  // namespace platform
