// The attribute editor control's defaults: where the default of a node is
// found, whether a value row differs from it, and the command that sets it back.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorTreeEdit.h"

#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/TreeBlockRebuild.h"

#include <algorithm>

using attrib_editor::copyOf;

namespace {

// A row whose value the person sets: not a list, a pointer or a block of fields.
bool isValueNode(const TreeNode& node)
{
    if (node.editType_ == NODE_CONTAINER || node.editType_ == NODE_POINTER)
        return false;
    return node.children().empty() || (node.editor() && node.editor()->hideContent());
}

// Keys repeat (groups have none), so a child is known by its key and by how
// many children of that key come before it.
int occurrence(const TreeNode& parent, const TreeNode* child)
{
    int count = 0;
    for (const TreeNode::Handle& sibling : parent.children()) {
        if (sibling.get() == child)
            return count;
        if (sibling->name_ == child->name_)
            ++count;
    }
    return -1;
}

const TreeNode* childNamed(const TreeNode& parent, const std::string& name, int occurrence)
{
    for (const TreeNode::Handle& child : parent.children())
        if (child->name_ == name && occurrence-- == 0)
            return child.get();
    return nullptr;
}

bool sameContent(const TreeNode& a, const TreeNode& b)
{
    if (a.value_ != b.value_ || a.children().size() != b.children().size())
        return false;
    return std::equal(a.children().begin(), a.children().end(), b.children().begin(),
                      [](const TreeNode::Handle& x, const TreeNode::Handle& y) { return sameContent(*x, *y); });
}

}  // namespace

TreeNode::Handle CAttribEditorCtrl::defaultTree() const
{
    if (attachedObjects_.empty())
        return {};
    EditOArchive archive;
    if (!attachedObjects_.front().serializeDefault(archive))
        return {};
    return archive.rootNode();
}

const TreeNode* CAttribEditorCtrl::defaultOf(const TreeNode* node) const
{
    if (!node || !rootNode_ || node == rootNode_.get())
        return nullptr;
    // The nodes from node up to the one whose default is known as a whole.
    std::vector<const TreeNode*> chain;
    const TreeNode* known = nullptr;
    for (const TreeNode* up = node; up != rootNode_.get(); up = up->parent()) {
        const TreeNode* parent = up->parent();
        if (!parent)
            return nullptr;  // not in the shown tree
        // A block whose kind decides its fields has the defaults of its kind.
        if (const TreeBlockDefault byKind = up != node ? treeBlockDefault(up->typeName_) : nullptr) {
            known = byKind(*up);
            if (!known)
                return nullptr;
            break;
        }
        if (parent->editType_ == NODE_CONTAINER) {
            // An element as a whole has no default: a default list is empty.
            if (up == node || !parent->defaultNode_)
                return nullptr;
            known = parent->defaultNode_.get();
            break;
        }
        chain.push_back(up);
    }
    if (!known)
        known = defaultTree_.get();
    for (auto it = chain.rbegin(); known && it != chain.rend(); ++it)
        known = childNamed(*known, (*it)->name_, occurrence(*(*it)->parent(), *it));
    return known;
}

bool CAttribEditorCtrl::differsFromDefault(const TreeNode* node) const
{
    if (!node || !isValueNode(*node))
        return false;
    const TreeNode* fallback = defaultOf(node);
    return fallback && !sameContent(*node, *fallback);
}

void CAttribEditorCtrl::resetToDefault()
{
    CTreeListItem* item = treeList_->firstSelected();
    TreeNode* node = itemNode(item);
    if (!differsFromDefault(node))
        return;
    const CommandStep step(*this);
    // A copy: the default may lie in a tree that the commit replaces.
    const TreeNode::Handle fallback = copyOf(*defaultOf(node));
    node->value_ = fallback->value_;
    node->origin_ = fallback->origin_;
    node->clearChildren();
    for (const TreeNode::Handle& child : fallback->children())
        node->addChild(copyOf(*child));
    updateItemTexts(item);
    valueChanged(item);
}
