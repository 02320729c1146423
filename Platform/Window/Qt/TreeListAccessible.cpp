// The tree-list control's interface for screen readers: the toolkit's own
// interface of the tree, which knows the cells and their numbering, with the
// open editor as one more child.
#include "Platform/Window/Qt/TreeListAccessible.h"

#include "Platform/Window/Qt/AccessibleFactory.h"
#include "Platform/Window/Qt/TreeListWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>

namespace platform {
namespace {

// Set while the toolkit makes the interface the control's one stands in front of.
bool makingToolkitInterface = false;

class TreeListAccessible final : public QAccessibleInterface, public LayerAccessible {
public:
    TreeListAccessible(TreeListWidget* tree, QAccessibleInterface* toolkit)
        : tree_(tree), toolkit_(toolkit), toolkitId_(QAccessible::uniqueId(toolkit))
    {
    }

    ~TreeListAccessible() override
    {
        // Both go with the tree; at the end of the program the cache may
        // have deleted the toolkit's one first.
        if (QAccessible::accessibleInterface(toolkitId_) == toolkit_)
            QAccessible::deleteAccessibleInterface(toolkitId_);
    }

    bool isValid() const override { return tree_ && toolkit() && toolkit()->isValid(); }
    QObject* object() const override { return tree_; }
    QWindow* window() const override { return toolkit() ? toolkit()->window() : nullptr; }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return toolkit() ? toolkit()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
    }

    QAccessibleInterface* focusChild() const override
    {
        const QWidget* focus = QApplication::focusWidget();
        if (QWidget* shown = editor(); shown && focus && (focus == shown || shown->isAncestorOf(focus)))
            return QAccessible::queryAccessibleInterface(shown);
        return toolkit() ? toolkit()->focusChild() : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QWidget* shown = editor(); shown && QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(shown);
        return toolkit() ? toolkit()->childAt(x, y) : nullptr;
    }

    QAccessibleInterface* parent() const override { return toolkit() ? toolkit()->parent() : nullptr; }

    QAccessibleInterface* child(int index) const override
    {
        const int cells = cellCount();
        if (index == cells)
            if (QWidget* shown = editor())
                return QAccessible::queryAccessibleInterface(shown);
        return index >= 0 && index < cells ? toolkit()->child(index) : nullptr;
    }

    int childCount() const override { return cellCount() + (editor() ? 1 : 0); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (QWidget* shown = editor(); shown && child->object() == shown)
            return cellCount();
        return toolkit() ? toolkit()->indexOfChild(child) : -1;
    }

    QString text(QAccessible::Text which) const override { return toolkit() ? toolkit()->text(which) : QString(); }
    void setText(QAccessible::Text which, const QString& text) override
    {
        if (toolkit())
            toolkit()->setText(which, text);
    }
    QRect rect() const override { return toolkit() ? toolkit()->rect() : QRect(); }
    QAccessible::Role role() const override { return toolkit() ? toolkit()->role() : QAccessible::Tree; }
    QAccessible::State state() const override { return toolkit() ? toolkit()->state() : QAccessible::State(); }
    QColor foregroundColor() const override { return toolkit() ? toolkit()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return toolkit() ? toolkit()->backgroundColor() : QColor(); }

    // The table and the other interfaces are the toolkit's: the cells, and
    // the changes of the rows they follow, stay as it numbers them.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return toolkit() ? toolkit()->interface_cast(type) : nullptr;
    }
    void virtual_hook(int id, void* data) override
    {
        if (toolkit())
            toolkit()->virtual_hook(id, data);
    }

private:
    QAccessibleInterface* toolkit() const
    {
        QAccessibleInterface* found = QAccessible::accessibleInterface(toolkitId_);
        return found == toolkit_ ? found : nullptr;
    }
    int cellCount() const { return toolkit() ? toolkit()->childCount() : 0; }
    // The editor open over a cell, while it shows.
    QWidget* editor() const
    {
        QWidget* shown = tree_ ? tree_->openEditor() : nullptr;
        return shown && shown->isVisible() ? shown : nullptr;
    }

    QPointer<TreeListWidget> tree_;
    QAccessibleInterface* toolkit_;
    QAccessible::Id toolkitId_;
};

}  // namespace

QAccessibleInterface* makeTreeListAccessible(QObject* widget)
{
    auto* tree = dynamic_cast<TreeListWidget*>(widget);
    // The toolkit's interface, made first, stays in its cache behind this
    // one under the same widget. Release builds of the toolkit answer with
    // the later one (newer ones are made to hold several for a widget);
    // debug builds assert that a widget has one, and keep the toolkit's.
    if (!tree || makingToolkitInterface || QLibraryInfo::isDebugBuild())
        return nullptr;
    makingToolkitInterface = true;
    QAccessibleInterface* toolkit = QAccessible::queryAccessibleInterface(tree);
    makingToolkitInterface = false;
    return toolkit ? new TreeListAccessible(tree, toolkit) : nullptr;
}

QAccessibleInterface* accessibleCell(TreeListWidget& tree, const QModelIndex& index)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&tree);
    const QRect cell = tree.visualRect(index);
    if (!view || !index.isValid() || cell.isEmpty())
        return nullptr;
    // By the place the cell is shown at: the numbering of the cells is the
    // toolkit's own.
    const QPoint middle = tree.viewport()->mapToGlobal(cell.center());
    QAccessibleInterface* found = view->childAt(middle.x(), middle.y());
    // The editor lies over its cell.
    const QWidget* editor = tree.openEditor();
    return found && !(editor && found->object() == editor) ? found : nullptr;
}

QAccessibleInterface* accessibleLabelOf(const QWidget* editor)
{
    auto* tree = editor ? dynamic_cast<TreeListWidget*>(editor->parentWidget()) : nullptr;
    if (!tree || tree->openEditor() != editor || !tree->editRow())
        return nullptr;
    return accessibleCell(*tree, tree->indexOf(tree->editRow(), 0));
}

void announceCurrentCell(TreeListWidget& tree)
{
    if (!QAccessible::isActive() || !tree.hasFocus())
        return;
    if (QAccessibleInterface* cell = accessibleCell(tree, tree.currentIndex())) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace platform
