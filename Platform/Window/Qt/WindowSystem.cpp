// Finding out whether a window system is reachable, and the screen area a
// window may use.
#include "Platform/Window/WindowSystem.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/System/Process.h"
#include "Platform/Window/Qt/QtGeometry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace platform {

void startWindowToolkit() { application(); }

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A local X display (":N" or ":N.S") is reachable when its socket is there;
// a display on another host is trusted, the toolkit will say why it fails.
bool x11DisplayReachable(const std::string& display)
{
    if (display.empty())
        return false;
    const auto colon = display.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix")
        return true;
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    std::error_code error;
    return !number.empty() && std::filesystem::exists("/tmp/.X11-unix/X" + number, error);
}

bool waylandDisplayReachable(const std::string& display)
{
    if (display.empty())
        return false;
    std::filesystem::path socket = display;
    if (socket.is_relative()) {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        socket = std::filesystem::path(runtime) / socket;
    }
    std::error_code error;
    return std::filesystem::exists(socket, error);
}

// In 64 bits: near may be any four values.
std::int64_t overlapArea(const Rect& a, const Rect& b)
{
    const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

bool windowSystemAvailable()
{
    const std::string qpa = environment("QT_QPA_PLATFORM");
    if (qpa.starts_with("offscreen") || qpa.starts_with("minimal"))
        return false;
    return x11DisplayReachable(environment("DISPLAY")) || waylandDisplayReachable(environment("WAYLAND_DISPLAY"));
}

bool requireWindowSystem()
{
    if (windowSystemAvailable())
        return true;
    const char* path = programPath();
    const std::string name = path ? std::filesystem::path(path).filename().string() : "drelvane-config";
    debugOutput((name + ": no window system to show the dialog on; set DISPLAY to a running X server or WAYLAND_DISPLAY to a Wayland compositor\n").c_str());
    return false;
}

bool keyHeld(Key key)
{
    application();
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    switch (key) {
    case Key::shift: return held.testFlag(Qt::ShiftModifier);
    case Key::control: return held.testFlag(Qt::ControlModifier);
    case Key::alt: return held.testFlag(Qt::AltModifier);
    }
    return false;
}

int scrollBarArrowWidth()
{
    application();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

Rect availableScreenArea(const Rect& near)
{
    application();
    const QScreen* primary = QGuiApplication::primaryScreen();
    Rect best = primary ? rectOf(primary->availableGeometry()) : Rect{};
    std::int64_t bestOverlap = overlapArea(best, near);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const Rect area = rectOf(screen->availableGeometry());
        const std::int64_t overlap = overlapArea(area, near);
        if (overlap > bestOverlap) {
            best = area;
            bestOverlap = overlap;
        }
    }
    return best;
}

}  // namespace platform
