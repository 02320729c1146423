#pragma once
// The message box as a real modal dialog of the window toolkit.

#include "Platform/MessageBox.h"

class QMessageBox;
class QWidget;

namespace platform {

// Builds the dialog of a request, owned by owner (may be null).
QMessageBox* makeQtMessageBox(const MessageBoxRequest& request, QWidget* owner);
// Shows it modally and returns the answer.
MessageAnswer runQtMessageBox(const MessageBoxRequest& request);

}  // namespace platform
