#pragma once
// What a screen reader sees of the tree-list control. The toolkit's own
// interface of a tree lists its header and cells only, so an editor open
// over a cell would be a child nobody finds by walking down from the
// application. The control's interface is the toolkit's one with the open
// editor added as its last child.

#include <QAccessibleInterface>
#include <QModelIndex>

namespace platform {

class TreeListWidget;

// The interface for widget when it is a tree-list control's view, else none;
// for the accessibility factory (Platform/Window/Qt/AccessibleFactory.h).
QAccessibleInterface* makeTreeListAccessible(QObject* widget);

// The interface of the cell at index, none when the screen reader cannot see
// the cell.
QAccessibleInterface* accessibleCell(TreeListWidget& tree, const QModelIndex& index);

// The cell that names the row an editor open over the tree edits, none for
// any other window: a screen reader's label of the editor.
QAccessibleInterface* accessibleLabelOf(const QWidget* editor);

// Tells a screen reader that the current cell has the focus, as moving to it
// from the keyboard does; for the focus coming back from an editor, which
// the toolkit reports as the focus of the whole tree.
void announceCurrentCell(TreeListWidget& tree);

}  // namespace platform
