// Copy and paste of edit-tree nodes through the clipboard that all attribute
// editor controls of the process share.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorTreeEdit.h"

#include "Diagnostics/Assert.h"
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/TreeBlockRebuild.h"

#include <algorithm>
#include <cstring>
#include <string>

using attrib_editor::copyOf;
using attrib_editor::sameTypeText;

// Empty from the start of the program to its end.
TreeNode::Handle CAttribEditorCtrl::clipboard_(new TreeNode);

namespace {

// source's content in node, which keeps its own label and place, with a
// fresh value editor that has read it.
void pasteInto(TreeNode& node, const TreeNode& source)
{
    const std::string name = node.name_;
    node.assign(source);
    node.name_ = name;
    node.setEditor(TreeEditorFactory::instance().create(node.typeName_, true));
    if (TreeEditor* editor = node.editor())
        editor->load(&node);
}

// The first node of node's subtree, node itself first, that has source's
// label and type and whose parent has the recorded parent type.
TreeNode* findPlace(TreeNode* node, const TreeNode& source, const char* parentType)
{
    if (node->name_ == source.name_ && sameTypeText(node->typeName_, source.typeName_) && node->parent() &&
        node->parent()->typeName_ == parentType)
        return node;
    for (const TreeNode::Handle& child : node->children())
        if (TreeNode* found = findPlace(child.get(), source, parentType))
            return found;
    return nullptr;
}

}  // namespace

void CAttribEditorCtrl::copyNodes()
{
    TreeNode& clipboard = *clipboard_;
    const std::vector<CTreeListItem*>& rows = treeList_->selectedItems();
    auto copyOne = [&clipboard](const TreeNode* node) {
        clipboard.clearChildren();
        if (!node)
            return;  // a placeholder row: nothing to copy
        if (const TreeNode* parent = node->parent())
            clipboard.typeName_ = parent->typeName_;
        clipboard.addChild(copyOf(*node));
    };
    if (rows.size() == 1) {
        copyOne(itemNode(rows.front()));
    } else if (rows.size() > 1) {
        clipboard.clearChildren();
        for (CTreeListItem* row : rows) {
            const TreeNode* node = itemNode(row);
            xassertText(node, "clipboard_ && sourceNode");
            if (node)
                clipboard.addChild(copyOf(*node));
        }
    } else {
        copyOne(topNode());
    }
    showStatus("Copy operation completed...");
}

void CAttribEditorCtrl::pasteNodes()
{
    const CommandStep step(*this);
    TreeNode& clipboard = *clipboard_;
    if (clipboard.empty())
        return;
    // Only the first copied node is ever pasted.
    const TreeNode::Handle source = clipboard.children().front();
    const std::vector<CTreeListItem*> rows = treeList_->selectedItems();
    CTreeListItem* targetRow = nullptr;
    TreeNode* target = nullptr;
    if (rows.size() == 1) {
        targetRow = rows.front();
        target = itemNode(targetRow);
    } else if (rows.empty()) {
        targetRow = treeList_->rootItem();
        target = topNode();
    }

    // Commits the pasted row at index. A rebuild of its block makes the
    // block's rows anew: the later rows below it are gone, and nothing is
    // pasted on them.
    std::vector<CTreeListItem*> pending = rows;
    const auto commitPasted = [&](std::size_t index) {
        const TreeNode* node = itemNode(pending[index]);
        const bool mayRebuild = node && node->parent() && treeBlockRebuild(node->parent()->typeName_);
        CTreeListItem* block = treeList_->parentItem(pending[index]);
        std::vector<std::size_t> below;
        for (std::size_t later = index + 1; mayRebuild && later < pending.size(); ++later)
            for (CTreeListItem* up = pending[later] ? treeList_->parentItem(pending[later]) : nullptr; up;
                 up = treeList_->parentItem(up))
                if (up == block) {
                    below.push_back(later);
                    break;
                }
        if (valueChanged(pending[index]))
            for (const std::size_t later : below)
                pending[later] = nullptr;
    };

    // Nodes are taken from the rows afresh after every commit: with an object
    // attached, a commit rebinds the rows to a tree rebuilt from it.
    const bool sameType = !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](CTreeListItem* row) {
        const TreeNode* node = itemNode(row);
        return node && node->typeName_ == source->typeName_;
    });
    if (sameType) {
        for (std::size_t index = 0; index < pending.size(); ++index) {
            if (TreeNode* node = itemNode(pending[index])) {
                pasteInto(*node, *source);
                rebuildChildRows(pending[index]);
                commitPasted(index);
            }
        }
        treeList_->invalidate();
        return;
    }

    if (target && target->editType_ == NODE_CONTAINER && target->defaultNode_ &&
        target->defaultNode_->typeName_ == source->typeName_) {
        const TreeNode::Handle element(new TreeNode);
        pasteInto(*element, *source);
        element->name_ = "[+]";
        target->addChild(element);
        rebuildChildRows(targetRow);
        onItemChanged(targetRow);
        return;
    }

    int count = 0;
    for (std::size_t index = 0; index < pending.size(); ++index) {
        CTreeListItem* row = pending[index];
        if (!row)
            continue;
        TreeNode* node = itemNode(row);
        TreeNode* place = node ? findPlace(node, *source, clipboard.typeName_) : nullptr;
        if (place) {
            pasteInto(*place, *source);
            ++count;
            // A place below the row lies in a block whose rows are shown anew here.
            if (place != node)
                rebuildBlockNodes(*place);
            rebuildChildRows(row);
        }
        if (place && place == node)
            commitPasted(index);
        else
            onItemChanged(row);
    }
    if (count > 0) {
        treeList_->invalidate();
        showStatus(std::to_string(count) + " paste operations done.");
    }
}
