// The factory of the layer's interfaces for screen readers.
#include "Platform/Window/Qt/AccessibleFactory.h"

#include "Platform/Window/Qt/ComboBoxAccessible.h"
#include "Platform/Window/Qt/TreeListAccessible.h"

#include <QAccessible>
#include <QWidget>

namespace platform {
namespace {

// The toolkit asks for the most derived class first; the layer's widgets
// have no class names of their own.
QAccessibleInterface* layerInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("QTreeWidget"))
        return makeTreeListAccessible(object);
    if (className == QLatin1String("QComboBox"))
        return makeComboBoxAccessible(object);
    return nullptr;
}

}  // namespace

void useLayerAccessible(QWidget* widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(layerInterface);
        return true;
    }();
    (void)installed;
    // An interface asked for while the widget was being made is the
    // toolkit's for one of its base classes, and the cache would keep
    // answering with it.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<LayerAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace platform
