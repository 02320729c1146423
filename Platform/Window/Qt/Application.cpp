// The toolkit's application object, made on first need.
#include "Platform/Window/Qt/Application.h"

#include "Platform/System/Process.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {
namespace {

constexpr const char* desktopEntryId = "io.drelvane.Config";

}  // namespace

QApplication& application()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // The toolkit keeps references to argc and argv for the application's life.
    static int argc = 1;
    static std::string name = arguments().empty() ? std::string("drelvane") : arguments().front();
    static char* argv[] = {name.data(), nullptr};
    static QApplication* made = new QApplication(argc, argv);
    // The desktop entry's id names the window's class on X11 and its
    // application id on Wayland, so that task bars find its name and icon.
    QGuiApplication::setApplicationName(QString::fromLatin1(desktopEntryId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntryId));
    return *made;
}

}  // namespace platform
