// The edit tree's structural changes for the editor's commands: inserting,
// removing and moving children by position while every child keeps its handle.
#include "AttribEditor/AttribEditorTreeEdit.h"

#include <algorithm>
#include <cstring>

namespace attrib_editor {

int childPosition(const TreeNode& parent, const TreeNode* child)
{
    const TreeNode::Children& children = parent.children();
    const auto it = std::find_if(children.begin(), children.end(),
                                 [child](const TreeNode::Handle& handle) { return handle.get() == child; });
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

namespace {

// clearChildren resets every parent; addChild sets it again.
void setChildren(TreeNode& parent, const TreeNode::Children& children)
{
    parent.clearChildren();
    for (const TreeNode::Handle& child : children)
        parent.addChild(child);
}

}  // namespace

void insertChild(TreeNode& parent, int position, TreeNode::Handle child)
{
    if (!child)
        return;
    if (TreeNode* old = child->parent())
        removeChild(*old, child.get());
    TreeNode::Children children = parent.children();
    position = std::clamp(position, 0, static_cast<int>(children.size()));
    children.insert(children.begin() + position, child);
    setChildren(parent, children);
}

TreeNode::Handle removeChild(TreeNode& parent, const TreeNode* child)
{
    const int position = childPosition(parent, child);
    if (position < 0)
        return {};
    TreeNode::Children children = parent.children();
    TreeNode::Handle removed = children[static_cast<std::size_t>(position)];
    children.erase(children.begin() + position);
    setChildren(parent, children);
    return removed;
}

TreeNode::Handle copyOf(const TreeNode& source)
{
    TreeNode::Handle copy(new TreeNode);
    copy->assign(source);
    return copy;
}

bool isWithin(const TreeNode* node, const TreeNode* root)
{
    for (; node; node = node->parent())
        if (node == root)
            return true;
    return false;
}

bool sameTypeText(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

}  // namespace attrib_editor
