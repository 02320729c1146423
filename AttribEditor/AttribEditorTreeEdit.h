#pragma once
// Changes of an edit tree's child lists that TreeNode itself does not offer
// (it only appends and clears), for the attribute editor's structural
// commands. Children keep their handles throughout, so no node is freed on
// the way, and each child's parent is the node whose list holds it.

#include "Util/Serialization/TreeInterface.h"

namespace attrib_editor {

// The position of child among parent's children, or -1.
int childPosition(const TreeNode& parent, const TreeNode* child);
// Puts child at position (clamped to the end); it leaves its old parent first.
void insertChild(TreeNode& parent, int position, TreeNode::Handle child);
// Takes child out of parent's list; its parent becomes null. Returns its handle,
// null when it was not there.
TreeNode::Handle removeChild(TreeNode& parent, const TreeNode* child);
// A new node holding a copy of source's content and subtree.
TreeNode::Handle copyOf(const TreeNode& source);
// Whether node is root or lies in root's subtree.
bool isWithin(const TreeNode* node, const TreeNode* root);
// Type names compared as texts.
bool sameTypeText(const char* a, const char* b);

}  // namespace attrib_editor
