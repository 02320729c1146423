// The structural commands of the attribute editor control: pointers, value
// clearing, container elements, and the keys that reach them.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorTreeEdit.h"

#include "Diagnostics/Assert.h"
#include "Platform/Window/WindowSystem.h"
#include "Util/Serialization/ClassRegistry.h"

#include <algorithm>

using attrib_editor::childPosition;
using attrib_editor::copyOf;
using attrib_editor::insertChild;
using attrib_editor::removeChild;
using platform::TreeListNotification;

namespace {

// A copy of the container's default element, labelled as the elements the
// writer makes, so that its row shows its position at once.
TreeNode::Handle newElement(const TreeNode& container)
{
    TreeNode::Handle element = copyOf(*container.defaultNode_);
    element->name_ = "@";
    return element;
}

}  // namespace

// --- rows and nodes

TreeNode* CAttribEditorCtrl::topNode() const
{
    if (!rootNode_)
        return nullptr;
    if (style_ & HIDE_ROOT_NODE)
        return rootNode_->empty() ? nullptr : rootNode_->children().front().get();
    return rootNode_.get();
}

void CAttribEditorCtrl::rebuildChildRows(CTreeListItem* row)
{
    if (!row || !treeList_->exists())
        return;
    if (row == treeList_->rootItem()) {
        populate();
        return;
    }
    TreeNode* node = itemNode(row);
    treeList_->deleteChildItems(row);
    if (node)
        addChildItems(node, row, false);
    updateItemTexts(row);
}

std::vector<int> CAttribEditorCtrl::nodePath(const TreeNode* node) const
{
    std::vector<int> path;
    for (; node && node != rootNode_.get(); node = node->parent()) {
        const TreeNode* parent = node->parent();
        const int position = parent ? childPosition(*parent, node) : -1;
        if (position < 0)
            return {-1};  // not in the shown tree: found nowhere
        path.push_back(position);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

TreeNode* CAttribEditorCtrl::nodeAt(const std::vector<int>& path) const
{
    TreeNode* node = rootNode_.get();
    for (const int position : path) {
        if (!node || position < 0 || position >= static_cast<int>(node->children().size()))
            return nullptr;
        node = node->children()[static_cast<std::size_t>(position)].get();
    }
    return node;
}

CTreeListItem* CAttribEditorCtrl::revealNode(const TreeNode* node)
{
    if (!node || !rootNode_ || !treeList_->exists() || !attrib_editor::isWithin(node, rootNode_.get()))
        return nullptr;
    std::vector<const TreeNode*> chain;
    for (const TreeNode* up = node; up != rootNode_.get(); up = up->parent())
        chain.push_back(up);
    // With HIDE_ROOT_NODE the root's children have no rows of their own.
    if ((style_ & HIDE_ROOT_NODE) && !chain.empty())
        chain.pop_back();
    if (chain.empty())
        return nullptr;
    CTreeListItem* row = treeList_->rootItem();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (row != treeList_->rootItem() && !treeList_->itemState(row, platform::TLIS_EXPANDED))
            treeList_->expand(row, platform::TLE_EXPAND);
        CTreeListItem* found = nullptr;
        for (CTreeListItem* child = treeList_->firstChild(row); child && !found; child = treeList_->nextSibling(child))
            if (treeList_->itemData(child) == *it)
                found = child;
        if (!found)
            return nullptr;
        row = found;
    }
    return row;
}

CTreeListItem* CAttribEditorCtrl::selectNodeAt(const std::vector<int>& path)
{
    CTreeListItem* row = revealNode(nodeAt(path));
    treeList_->selectItem(row, 0, true);
    return row;
}

void CAttribEditorCtrl::showStatus(const std::string& text)
{
    if (statusWnd_)
        statusWnd_->setText(text);
}

// --- pointers and values

void CAttribEditorCtrl::createObject(int classIndex)
{
    CTreeListItem* item = treeList_->firstSelected();
    TreeNode* node = itemNode(item);
    if (!node)
        return;
    // Looked up before the node is cleared: without a template (the registry
    // has reported it) the pointer keeps what it holds.
    const TreeNode* prototype = classRegistry().templateNode(node->typeName_, classIndex);
    if (!prototype)
        return;
    const CommandStep step(*this);
    const TreeNode::Handle keep = copyOf(*prototype);
    node->clearChildren();
    for (const TreeNode::Handle& child : keep->children())
        node->addChild(copyOf(*child));
    node->value_ = keep->value_;
    node->typeName_ = keep->typeName_;
    treeList_->deleteChildItems(item);
    addChildItems(node, item, false);
    updateItemTexts(item);
    onItemChanged(item);
}

void CAttribEditorCtrl::clearContents()
{
    const CommandStep step(*this);
    // The menu offers this for several selected pointers: each of them is
    // cleared, not only the first.
    std::vector<CTreeListItem*> rows = treeList_->selectedItems();
    if (rows.empty())
        return;
    if (!std::all_of(rows.begin(), rows.end(), [this](CTreeListItem* row) { return isPointer(row); }))
        rows.resize(1);
    for (CTreeListItem* row : rows) {
        TreeNode* node = itemNode(row);
        if (!node)
            continue;
        TreeEditor* editor = node->editType_ == NODE_POINTER ? nullptr : node->editor();
        if (node->editType_ == NODE_POINTER) {
            node->clearChildren();
            node->value_.clear();
        } else if (editor) {
            xassert(editor->canBeCleared());
            editor->clear(node);
        }
        rebuildChildRows(row);
        // A cleared value is the one row (see above), which a rebuild may take.
        if (editor)
            valueChanged(row);
        else
            onItemChanged(row);
    }
}

void CAttribEditorCtrl::clearItem(CTreeListItem* item)
{
    TreeNode* node = itemNode(item);
    if (!node)
        return;
    const CommandStep step(*this);
    if (node->editType_ == NODE_POINTER) {
        clearContents();  // commits itself
    } else if (TreeEditor* editor = node->editor()) {
        editor->clear(node);
        updateItemTexts(item);
        valueChanged(item);
    } else {
        return;
    }
    treeList_->invalidate();
}

void CAttribEditorCtrl::editValue() { beginEdit(treeList_->firstSelected(), 1, false); }

// --- container elements

void CAttribEditorCtrl::appendElement()
{
    CTreeListItem* item = treeList_->firstSelected();
    if (!isEditableContainer(item))
        return;
    TreeNode* container = itemNode(item);
    xassertText(container->defaultNode_, "0");
    if (!container->defaultNode_)
        return;
    const CommandStep step(*this);
    const TreeNode::Handle element = newElement(*container);
    container->addChild(element);
    const std::vector<int> path = nodePath(element.get());
    rebuildChildRows(item);
    onItemChanged(item);
    selectNodeAt(path);
}

void CAttribEditorCtrl::insertElement(CTreeListItem* item)
{
    if (!item || !isContainerElement(item))
        return;
    CTreeListItem* parent = treeList_->parentItem(item);
    TreeNode* container = itemNode(parent);
    TreeNode* element = itemNode(item);
    const int position = childPosition(*container, element);
    xassertText(position >= 0, "it != container.end()");
    if (position < 0)
        return;
    xassertText(container->defaultNode_, "defaultTreeNode");
    if (!container->defaultNode_)
        return;
    const CommandStep step(*this);
    insertChild(*container, position, newElement(*container));
    std::vector<int> path = nodePath(container);
    path.push_back(position);
    treeList_->deleteChildItems(parent);
    addChildItems(container, parent, false);
    updateItemTexts(parent);
    onItemChanged(parent);
    selectNodeAt(path);
}

void CAttribEditorCtrl::moveElementUp() { moveElement(-1); }

void CAttribEditorCtrl::moveElementDown() { moveElement(1); }

void CAttribEditorCtrl::moveElement(int step)
{
    CTreeListItem* item = treeList_->firstSelected();
    CTreeListItem* parent = item ? treeList_->parentItem(item) : nullptr;
    TreeNode* container = itemNode(parent);
    TreeNode* element = itemNode(item);
    if (!container || !element)
        return;
    const TreeNode::Children& children = container->children();
    const int position = childPosition(*container, element);
    int partnerPosition = position;
    if (position >= 0 && position + step >= 0 && position + step < static_cast<int>(children.size()))
        partnerPosition = position + step;
    const CommandStep commandStep(*this);
    if (partnerPosition != position) {
        // The node itself changes places, so that its rows stay as they were.
        const TreeNode::Handle moved = removeChild(*container, element);
        insertChild(*container, partnerPosition, moved);
    }
    std::vector<int> path = nodePath(container);
    path.push_back(partnerPosition);
    rebuildChildRows(parent);
    if (CTreeListItem* grandParent = treeList_->parentItem(parent))
        updateItemTexts(grandParent);
    onItemChanged(parent);
    if (partnerPosition >= 0)
        selectNodeAt(path);
}

void CAttribEditorCtrl::deleteElements()
{
    std::vector<TreeNode::Handle> elements;
    CTreeListItem* containerRow = nullptr;
    for (CTreeListItem* row : treeList_->selectedItems()) {
        CTreeListItem* parent = treeList_->parentItem(row);
        if (!parent || !isEditableContainer(parent) || !isContainerElement(row))
            continue;
        elements.emplace_back(itemNode(row));
        containerRow = parent;
    }
    if (elements.empty())
        return;
    TreeNode* container = itemNode(containerRow);
    const CommandStep step(*this);

    int focus = 0;
    for (const TreeNode::Handle& element : elements) {
        const int count = static_cast<int>(container->children().size());
        const int position = childPosition(*container, element.get());
        xassertText(position >= 0, "it != container->end()");
        if (position < 0)
            continue;
        const int next = position <= count - 2 ? position : count - 2;
        removeChild(*container, element.get());
        focus = std::max(next, focus - 1);
    }

    std::vector<int> path = nodePath(container);
    treeList_->deleteChildItems(containerRow);
    addChildItems(container, containerRow, false);
    updateItemTexts(containerRow);
    onItemChanged(containerRow);
    if (focus >= 0) {
        path.push_back(focus);
        CTreeListItem* focusItem = selectNodeAt(path);
        xassert(focusItem);
    }
}

void CAttribEditorCtrl::clearList()
{
    CTreeListItem* item = treeList_->firstSelected();
    xassert(isEditableContainer(item));
    if (!isEditableContainer(item))
        return;
    const CommandStep step(*this);
    itemNode(item)->clearChildren();
    rebuildChildRows(item);
    onItemChanged(item);
}

// --- keys

long CAttribEditorCtrl::onKeyDown(TreeListNotification& notification)
{
    const int key = notification.key;
    const bool shift = platform::keyHeld(platform::Key::shift);
    const bool control = platform::keyHeld(platform::Key::control);
    // The history needs no selection.
    if (control && (key == 'Z' || key == 'Y')) {
        if (key == 'Y' || shift)
            redo();
        else
            undo();
        return 1;
    }
    CTreeListItem* item = treeList_->firstSelected();
    if (!item)
        return 0;
    if (key == platform::TLK_SPACE || key == platform::TLK_RETURN) {
        // Consumed once it opened an edit: left to the tree-list control,
        // Enter would go on to the host dialog and press its default button.
        // No other key command is Space or Enter.
        return beginEdit(item, 1, false) ? 1 : 0;
    }
    if (control) {
        if (key == 'C' || key == platform::TLK_INSERT)
            copyNodes();
        else if (key == 'V')
            pasteNodes();
        else if (!shift && key == platform::TLK_UP) {
            moveElementUp();
            return 1;
        } else if (!shift && key == platform::TLK_DOWN) {
            moveElementDown();
            return 1;
        }
        return 0;
    }
    if (shift) {
        if (key == platform::TLK_DELETE)
            clearItem(item);
        else if (key == platform::TLK_INSERT)
            appendElement();
        return 0;
    }
    if (key == platform::TLK_INSERT)
        insertElement(item);
    else if (key == platform::TLK_DELETE)
        deleteElements();
    return 0;
}
