// The toolkit's application object, made on first need.
#include "Platform/Application.h"

#include "Platform/Process.h"

#include <QApplication>

namespace platform {

QApplication& application()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // The toolkit keeps references to argc and argv for the application's life.
    static int argc = 1;
    static std::string name = arguments().empty() ? std::string("drelvane") : arguments().front();
    static char* argv[] = {name.data(), nullptr};
    static QApplication* made = new QApplication(argc, argv);
    return *made;
}

}  // namespace platform
