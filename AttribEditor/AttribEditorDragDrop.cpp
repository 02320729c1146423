// Moving container elements by drag and drop: before another
// element of a container of the same type, or to the end of such a container.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorTreeEdit.h"

#include "Diagnostics/Assert.h"

using attrib_editor::childPosition;
using attrib_editor::insertChild;
using attrib_editor::isWithin;
using attrib_editor::removeChild;
using attrib_editor::sameTypeText;
using platform::TreeListNotification;

namespace {

enum class DropKind { none, beforeElement, intoContainer };

// What dropping dragged on target does. Both containers are compared by their
// type names' texts; a target inside the dragged element's own subtree is
// refused, as the element would become its own ancestor and leave the tree.
DropKind dropKind(const TreeNode* target, const TreeNode* dragged)
{
    if (!target || !dragged || !dragged->parent())
        return DropKind::none;
    const TreeNode* from = dragged->parent();
    if (target != dragged && isWithin(target, dragged))
        return DropKind::none;
    const TreeNode* to = target->parent();
    if (to && to->editType_ == NODE_CONTAINER && sameTypeText(to->typeName_, from->typeName_))
        return DropKind::beforeElement;
    if (target->editType_ == NODE_CONTAINER && sameTypeText(target->typeName_, from->typeName_))
        return DropKind::intoContainer;
    return DropKind::none;
}

}  // namespace

long CAttribEditorCtrl::onBeginDrag(TreeListNotification& notification)
{
    const std::vector<CTreeListItem*>& rows = treeList_->selectedItems();
    CTreeListItem* row = rows.size() == 1 ? rows.front() : nullptr;
    const TreeNode* node = itemNode(row);
    // The row pressed is the one selected; a Control+press that deselected it
    // leaves another row selected, which is not the one being dragged.
    if (!node || row != notification.item || !node->parent() || node->parent()->editType_ != NODE_CONTAINER)
        return 1;
    dragItem_ = row;
    return 0;
}

long CAttribEditorCtrl::onDragOver(TreeListNotification& notification)
{
    if (!notification.item || !dragItem_ || notification.dragItem != dragItem_)
        return 1;
    return dropKind(itemNode(notification.item), itemNode(dragItem_)) == DropKind::none ? 1 : 0;
}

void CAttribEditorCtrl::onDrop(TreeListNotification& notification)
{
    CTreeListItem* draggedRow = notification.dragItem == dragItem_ ? dragItem_ : nullptr;
    CTreeListItem* targetRow = notification.item;
    dragItem_ = nullptr;
    TreeNode* target = itemNode(targetRow);
    TreeNode* dragged = itemNode(draggedRow);
    if (!target || !dragged || !target->parent() || !dragged->parent() || target == dragged)
        return;
    const DropKind kind = dropKind(target, dragged);
    if (kind == DropKind::none)
        return;
    // All that a drop commits is one step.
    const CommandStep step(*this);

    CTreeListItem* root = treeList_->rootItem();
    const auto rowAbove = [&](CTreeListItem* row) {
        CTreeListItem* parent = treeList_->parentItem(row);
        return parent ? parent : root;
    };
    CTreeListItem* fromRow = rowAbove(draggedRow);
    CTreeListItem* toRow = nullptr;
    TreeNode* from = dragged->parent();
    const TreeNode::Handle element = removeChild(*from, dragged);
    if (kind == DropKind::beforeElement) {
        TreeNode* container = target->parent();
        int position = childPosition(*container, target);
        xassertText(position >= 0, "it != container->end()");
        if (position < 0)
            position = static_cast<int>(container->children().size());
        insertChild(*container, position, element);
        toRow = rowAbove(targetRow);
    } else {
        target->addChild(element);
        toRow = targetRow;
    }
    const std::vector<int> path = nodePath(element.get());

    const auto rebuild = [this](CTreeListItem* row) {
        rebuildChildRows(row);
        onItemChanged(row);
    };
    // A row inside the other one's rebuilt branch would be gone by the time
    // its own turn came; rebuilding the outer row shows both places.
    const auto contains = [&](CTreeListItem* outer, CTreeListItem* inner) {
        if (outer == root)
            return true;
        for (CTreeListItem* row = inner; row; row = treeList_->parentItem(row))
            if (row == outer)
                return true;
        return false;
    };
    if (contains(fromRow, toRow)) {
        rebuild(fromRow);
    } else {
        rebuild(fromRow);
        rebuild(toRow);
    }
    if (CTreeListItem* row = revealNode(nodeAt(path)))
        treeList_->selectItem(row, 0, true);
}
