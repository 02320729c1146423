// The drop-down list's interface for screen readers.
#include "Platform/Window/Qt/ComboBoxAccessible.h"

#include "Platform/Window/Qt/AccessibleFactory.h"
#include "Platform/Window/Qt/ComboBoxWidget.h"
#include "Platform/Window/Qt/TreeListAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace platform {
namespace {

class ComboBoxAccessible final : public QAccessibleWidget, public LayerAccessible {
public:
    explicit ComboBoxAccessible(ComboBoxWidget* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return list() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && list() ? QAccessible::queryAccessibleInterface(list()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && list() && child->object() == list() ? 0 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAbstractItemView* shown = list();
        if (shown && shown->isVisible() && QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(shown);
        return nullptr;
    }

    // A combo box's name on this desktop is its value; its label comes
    // by relation. Empty, the field leaves the name to the window's own.
    QString text(QAccessible::Text which) const override
    {
        if (box() && (which == QAccessible::Name || which == QAccessible::Value)) {
            const QString field = shownText(box()->windowText());
            if (!field.isEmpty())
                return field;
        }
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!box())
            return state;
        state.expandable = true;
        state.hasPopup = true;
        state.expanded = box()->isOpen();
        state.collapsed = !box()->isOpen();
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label)
            if (QAccessibleInterface* label = accessibleLabelOf(box()))
                found.append({label, QAccessible::Label});
        return found;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (box() && (action == showMenuAction() || action == pressAction())) {
            if (box()->isOpen())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ComboBoxWidget* box() const { return static_cast<ComboBoxWidget*>(widget()); }
    QAbstractItemView* list() const { return box() ? box()->view() : nullptr; }
};

}  // namespace

QAccessibleInterface* makeComboBoxAccessible(QObject* widget)
{
    auto* box = dynamic_cast<ComboBoxWidget*>(widget);
    return box ? new ComboBoxAccessible(box) : nullptr;
}

}  // namespace platform
