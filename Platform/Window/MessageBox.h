#pragma once
// The message box service. Every box is also written to standard error
// (caption, then text). A test installs a responder to answer boxes; without a
// responder the box is a real modal dialog when a window system is there, and
// otherwise takes its default answer at once, so nothing waits on a box that
// nobody can see.

#include "Platform/Window/WindowSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class MessageButtons { ok, abortRetryIgnore, retryCancel, yesNo, saveDiscardCancel };
enum class MessageIcon { none, error, question };
enum class MessageAnswer { ok, abort, retry, ignore, cancel, yes, no, save, discard };

// The text of one button in the caller's language, in place of the toolkit's own.
struct MessageButtonText {
    MessageAnswer button;
    std::string text;  // bytes of the current code page
};
enum class MessageOwner {
    none,              // no owner
    activeWindowPopup  // the last active pop-up of the active window, if any
};
enum class MessageModality { task, system };

struct MessageBoxRequest {
    std::string caption;  // bytes of the current code page
    std::string text;
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    MessageOwner owner = MessageOwner::none;
    MessageModality modality = MessageModality::task;
    bool topmost = false;
    bool foreground = false;
    std::vector<MessageButtonText> buttonTexts;
};

using MessageResponder = std::function<MessageAnswer(const MessageBoxRequest&)>;

// Installs the answerer of every later box; an empty responder removes it.
void setMessageResponder(MessageResponder responder);
bool hasMessageResponder();
// Asks the responder directly (for code that must not show a window itself).
MessageAnswer askMessageResponder(const MessageBoxRequest& request);

MessageAnswer showMessageBox(const MessageBoxRequest& request);

// The answer a box takes when nobody can be asked: Retry for
// Abort/Retry/Ignore (go on), Cancel for Retry/Cancel (nothing is tried
// again unasked), No for Yes/No and Cancel for Save/Don't save/Cancel
// (nothing is changed or lost unasked), OK otherwise.
MessageAnswer defaultAnswer(MessageButtons buttons);

// Writes the caption and text of a box to standard error.
void echoMessageBox(const MessageBoxRequest& request);
// Replaces that echo of every box shown, for a program that words its boxes
// itself on the error stream (the command line); an empty one restores it.
using MessageEcho = std::function<void(const MessageBoxRequest&)>;
void setMessageEcho(MessageEcho echo);

}  // namespace platform
