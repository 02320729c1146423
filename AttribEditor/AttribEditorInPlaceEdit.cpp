// In-place editing of the value column: the edit's life in the control, from
// the click to the commit. What the editor is and how its text becomes the
// node's value is the node's part's (CellEditor.h).

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/CellEditor.h"

#include "Diagnostics/Assert.h"
#include "Platform/MessageBox.h"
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
    ctrlWnd_->selectItem(item, 1, true);
    if (!canEditItem(item, middleButton))
        return true;

    if (TreeEditor* editor = node->editor()) {
        TreeNode::Handle copy(new TreeNode);
        copy->assign(*node);
        if (editor->invoke(copy.get(), this)) {
            ctrlWnd_->deleteChildItems(item);
            node->assign(*copy);
            node->setEditor(TreeEditorFactory::instance().create(node->typeName_, true));
            addChildItems(node, item, false);
            // A rebuild from the object or of the block has given every row
            // its texts. Without one the row still shows the text of the
            // fresh value editor, which has not seen the node yet.
            if (!valueChanged(item) && data_.size() != 1)
                updateItemTexts(item);
            ctrlWnd_->invalidate();
            return true;
        }
    }
    ctrlWnd_->beginEdit(item, 1);
    return true;
}

std::unique_ptr<platform::Window> CAttribEditorCtrl::createEditor(CTreeListItem* item)
{
    xassertText(item, "pItem");
    TreeNode* node = itemNode(item);
    xassert(node);
    if (!node)
        return nullptr;
    platform::Rect cell = ctrlWnd_->itemTextRect(item, 1);
    cell.right -= 1;
    cell.bottom -= 1;

    const CellEditor& part = cellEditorFor(*node);
    std::unique_ptr<platform::Window> editor = part.createEditor(*node, *ctrlWnd_, part.geometry(cell));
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
    if (ctrlWnd_->exists() && rootNode_ && item && item != ctrlWnd_->rootItem()) {
        if (TreeNode::Handle node{itemNode(item)}) {
            if (cellEditorFor(*node).finishEditor(*node, editWnd_.get())) {
                ctrlWnd_->deleteChildItems(item);
                addChildItems(node.get(), item, false);
                valueChanged(item);
                ctrlWnd_->invalidate();
            }
        }
    }
    xassertText(editWnd_.get() == notification.editControl, "ctrlWnd_ == pNM->pEditControl");
    if (notification.editControl) {
        if (editWnd_.get() == notification.editControl) {
            editWnd_->destroy();
            editWnd_.reset();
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
    if (!ctrlWnd_ || !ctrlWnd_->exists() || !ctrlWnd_->isEditing())
        return true;
    textRefused_ = false;
    // At once: a later end, as the focus leaving the editor asks for, sees
    // no open edit any more and does nothing.
    ctrlWnd_->endEdit();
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
    xassertText(item, "pNM->pItem");
    TreeNode* node = item ? itemNode(item) : nullptr;
    xassert(node);
    if (!node)
        return;
    const TextCommit commit = cellEditorFor(*node).setModelData(*node, ctrlWnd_->itemText(item, 1));
    switch (commit.outcome) {
    case TextCommit::taken: valueChanged(item); return;
    case TextCommit::refused:
        ctrlWnd_->setItemText(item, 1, valueText(node));
        textRefused_ = true;
        reportRefusedText(commit.notice);
        return;
    case TextCommit::adjusted:
        ctrlWnd_->setItemText(item, 1, node->value_);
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
    CTreeListItem* blockItem = ctrlWnd_->parentItem(item);
    if (!block || !treeBlockRebuild(block->typeName_) || !blockItem || itemNode(blockItem) != block)
        return false;
    int position = 0;
    for (CTreeListItem* row = ctrlWnd_->firstChild(blockItem); row && row != item; row = ctrlWnd_->nextSibling(row))
        ++position;
    if (!rebuildBlockNodes(*node))
        return false;
    ctrlWnd_->deleteChildItems(blockItem);
    addChildItems(block, blockItem, false);
    updateItemTexts(blockItem);
    if (CTreeListItem* row = ctrlWnd_->childAt(blockItem, position))
        ctrlWnd_->selectItem(row, 1, true);
    onItemChanged(blockItem);
    return true;
}
