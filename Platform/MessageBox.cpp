#include "Platform/MessageBox.h"

#include "Platform/Process.h"
#include "Platform/QtMessageBox.h"
#include "Platform/TextCodec.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

MessageResponder& responderStore()
{
    static MessageResponder responder;
    return responder;
}

}  // namespace

void setMessageResponder(MessageResponder responder) { responderStore() = std::move(responder); }

bool hasMessageResponder() { return static_cast<bool>(responderStore()); }

MessageAnswer askMessageResponder(const MessageBoxRequest& request)
{
    return hasMessageResponder() ? responderStore()(request) : defaultAnswer(request.buttons);
}

MessageAnswer defaultAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::abortRetryIgnore ? MessageAnswer::retry : MessageAnswer::ok;
}

bool windowSystemAvailable()
{
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && (std::strncmp(qpa, "offscreen", 9) == 0 || std::strncmp(qpa, "minimal", 7) == 0))
        return false;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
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
    echoMessageBox(request);
    if (hasMessageResponder())
        return responderStore()(request);
    if (!windowSystemAvailable())
        return defaultAnswer(request.buttons);
    return runQtMessageBox(request);
}

}  // namespace platform
