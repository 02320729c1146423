// The message box service: the echo on standard error, the responder tests
// install, the real dialog, and the default answer without a window system.
#include "Platform/Window/MessageBox.h"

#include "Platform/System/Process.h"
#include "Platform/Window/Qt/QtMessageBox.h"
#include "Platform/System/TextCodec.h"


namespace platform {
namespace {

MessageResponder& responderStore()
{
    static MessageResponder responder;
    return responder;
}

MessageEcho& echoStore()
{
    static MessageEcho echo;
    return echo;
}

}  // namespace

void setMessageEcho(MessageEcho echo) { echoStore() = std::move(echo); }

void setMessageResponder(MessageResponder responder) { responderStore() = std::move(responder); }

bool hasMessageResponder() { return static_cast<bool>(responderStore()); }

MessageAnswer askMessageResponder(const MessageBoxRequest& request)
{
    return hasMessageResponder() ? responderStore()(request) : defaultAnswer(request.buttons);
}

MessageAnswer defaultAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::abortRetryIgnore: return MessageAnswer::retry;
    case MessageButtons::retryCancel: return MessageAnswer::cancel;
    case MessageButtons::yesNo: return MessageAnswer::no;
    case MessageButtons::saveDiscardCancel: return MessageAnswer::cancel;
    case MessageButtons::ok: break;
    }
    return MessageAnswer::ok;
}

void echoMessageBox(const MessageBoxRequest& request)
{
    const unsigned codePage = currentCodePage();
    const std::string text = decodeToUtf8(request.caption, codePage) + "\n" +
                             decodeToUtf8(request.text, codePage) + "\n";
    debugOutput(text.c_str());
}

MessageAnswer showMessageBox(const MessageBoxRequest& request)
{
    if (echoStore())
        echoStore()(request);
    else
        echoMessageBox(request);
    if (hasMessageResponder())
        return responderStore()(request);
    if (!windowSystemAvailable())
        return defaultAnswer(request.buttons);
    return runQtMessageBox(request);
}

}  // namespace platform
