#pragma once
// The message box as a real modal dialog of the window toolkit.

#include "Platform/Window/MessageBox.h"

class QMessageBox;
class QWidget;

namespace platform {

// The owner a request names: the active modal dialog, else the active
// window; nullptr for MessageOwner::none or when no window is active.
QWidget* messageBoxOwner(MessageOwner owner);
// Builds the dialog of a request, owned by owner (may be null).
QMessageBox* makeQtMessageBox(const MessageBoxRequest& request, QWidget* owner);
// Shows it modally and returns the answer.
MessageAnswer runQtMessageBox(const MessageBoxRequest& request);

}  // namespace platform
