// In-place editing of the value column: the edit's life in the control, from
// the click to the commit. What the editor is and how its text becomes the
// node's value is the node's part's (CellEditor.h).

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/CellEditor.h"

#include "Diagnostics/Assert.h"
#include "Platform/Window/MessageBox.h"
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/TreeBlockRebuild.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using attrib_editor::cellEditorFor;
using attrib_editor::CellEditor;
using attrib_editor::TextCommit;

bool CAttribEditorCtrl::beginEdit(CTreeListItem* item, int column, bool middleButton)
{
    TreeNode* node = item ? itemNode(item) : nullptr;
    if (!node || column != 1)
        return false;
    treeList_->selectItem(item, 1, true);
    if (!canEditItem(item, middleButton))
        return true;

    if (TreeEditor* editor = node->editor()) {
        TreeNode::Handle copy(new TreeNode);
        copy->assign(*node);
        if (editor->invoke(copy.get(), this)) {
            treeList_->deleteChildItems(item);
            node->assign(*copy);
            node->setEditor(TreeEditorFactory::instance().create(node->typeName_, true));
            addChildItems(node, item, false);
            // A rebuild from the object or of the block has given every row
            // its texts. Without one the row still shows the text of the
            // fresh value editor, which has not seen the node yet.
            if (!valueChanged(item) && attachedObjects_.size() != 1)
                updateItemTexts(item);
            treeList_->invalidate();
            return true;
        }
    }
    treeList_->beginEdit(item, 1);
    return true;
}

std::unique_ptr<platform::Window> CAttribEditorCtrl::createEditor(CTreeListItem* item)
{
    xassertText(item, "item");
    TreeNode* node = itemNode(item);
    xassert(node);
    if (!node)
        return nullptr;
    platform::Rect cell = treeList_->itemTextRect(item, 1);
    cell.right -= 1;
    cell.bottom -= 1;

    const CellEditor& part = cellEditorFor(*node);
    std::unique_ptr<platform::Window> editor = part.createEditor(*node, *treeList_, part.geometry(cell));
    if (!editor)
        return nullptr;
    editor->setFont(font_, true);
    part.setEditorData(*editor, *node);
    if (const std::optional<std::string> notice = part.rangeNotice(*node))
        sayRange(*notice);
    return editor;
}

void CAttribEditorCtrl::onEditorFinished(platform::TreeListNotification& notification)
{
    CTreeListItem* item = notification.item;
    if (treeList_->exists() && rootNode_ && item && item != treeList_->rootItem()) {
        if (TreeNode::Handle node{itemNode(item)}) {
            if (cellEditorFor(*node).finishEditor(*node, openEditor_.get())) {
                treeList_->deleteChildItems(item);
                addChildItems(node.get(), item, false);
                valueChanged(item);
                treeList_->invalidate();
            }
        }
    }
    xassertText(openEditor_.get() == notification.editControl, "openEditor_.get() == notification.editControl");
    if (notification.editControl) {
        if (openEditor_.get() == notification.editControl) {
            openEditor_->destroy();
            openEditor_.reset();
        }
        notification.editControl = nullptr;
    }
    editItem_ = nullptr;
    unsayRange();
}

// Screen readers hear the range from the editor's description, which is its
// row's; the line is for the eyes.
void CAttribEditorCtrl::sayRange(const std::string& said)
{
    platform::Window* line = rangeWnd_ ? rangeWnd_ : statusWnd_;
    if (line && line->exists()) {
        shownBeforeRange_ = line->text();
        line->setText(said);
        rangeShownOn_ = line;
    }
}

void CAttribEditorCtrl::unsayRange()
{
    // The line's window may be gone when an edit ends as its dialog closes.
    if (rangeShownOn_ && rangeShownOn_->exists())
        rangeShownOn_->setText(shownBeforeRange_);
    rangeShownOn_ = nullptr;
}

bool CAttribEditorCtrl::commitPendingEdit()
{
    if (!treeList_ || !treeList_->exists() || !treeList_->isEditing())
        return true;
    textRefused_ = false;
    // At once: a later end, as the focus leaving the editor asks for, sees
    // no open edit any more and does nothing.
    treeList_->endEdit();
    return !textRefused_;
}

void CAttribEditorCtrl::reportRefusedText(const std::string& text)
{
    if (statusWnd_) {
        showStatus(text);
        return;
    }
    const platform::Window* top = this;
    while (top->parent())
        top = top->parent();
    platform::MessageBoxRequest request;
    request.caption = top->text();
    request.text = text;
    request.icon = platform::MessageIcon::error;
    request.owner = platform::MessageOwner::activeWindowPopup;
    platform::showMessageBox(request);
}

void CAttribEditorCtrl::commitText(CTreeListItem* item)
{
    xassertText(item, "item");
    TreeNode* node = item ? itemNode(item) : nullptr;
    xassert(node);
    if (!node)
        return;
    const TextCommit commit = cellEditorFor(*node).setModelData(*node, treeList_->itemText(item, 1));
    switch (commit.outcome) {
    case TextCommit::taken: valueChanged(item); return;
    case TextCommit::refused:
        treeList_->setItemText(item, 1, valueText(node));
        textRefused_ = true;
        reportRefusedText(commit.notice);
        return;
    case TextCommit::adjusted:
        treeList_->setItemText(item, 1, node->value_);
        textRefused_ = true;
        // After the commit, which clears the status line.
        valueChanged(item);
        reportRefusedText(commit.notice);
        return;
    }
}

bool CAttribEditorCtrl::valueChanged(CTreeListItem* item)
{
    if (rebuildBlockOf(item))
        return true;
    onItemChanged(item);
    return false;
}

bool CAttribEditorCtrl::rebuildBlockNodes(const TreeNode& changed)
{
    TreeNode* block = changed.parent();
    const TreeBlockRebuild rebuild = block ? treeBlockRebuild(block->typeName_) : nullptr;
    return rebuild && rebuild(*block, changed);
}

bool CAttribEditorCtrl::rebuildBlockOf(CTreeListItem* item)
{
    // The rebuild replaces the node, and with it the row.
    const TreeNode::Handle node(itemNode(item));
    TreeNode* block = node ? node->parent() : nullptr;
    CTreeListItem* blockItem = treeList_->parentItem(item);
    if (!block || !treeBlockRebuild(block->typeName_) || !blockItem || itemNode(blockItem) != block)
        return false;
    int position = 0;
    for (CTreeListItem* row = treeList_->firstChild(blockItem); row && row != item; row = treeList_->nextSibling(row))
        ++position;
    if (!rebuildBlockNodes(*node))
        return false;
    treeList_->deleteChildItems(blockItem);
    addChildItems(block, blockItem, false);
    updateItemTexts(blockItem);
    if (CTreeListItem* row = treeList_->childAt(blockItem, position))
        treeList_->selectItem(row, 1, true);
    onItemChanged(blockItem);
    return true;
}
