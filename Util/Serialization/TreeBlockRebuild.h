#pragma once
// Blocks of the edit tree in which one field decides what the others are: an
// option record's type decides whether its value is a phase, a flag or a
// choice. When such a field changes in the editor, the block's type writes
// the block anew from its fields, as its object would, so the other rows get
// their new editors at once, also in an editor that holds only a tree.
//
//   bool rebuildRecord(TreeNode& record, const TreeNode& changed);
//   const bool registered = registerTreeBlockRebuild(typeName<Record>(), rebuildRecord);

#include "Util/Serialization/TreeInterface.h"

// Writes block's fields anew after its child changed; false when that change
// leaves the block's shape as it is.
using TreeBlockRebuild = bool (*)(TreeNode& block, const TreeNode& changed);
// The block a new one of block's kind would be (a record of the same type at
// that type's default value): the defaults of its fields. Null when its kind
// has no default (a type this program does not know). The node lives as long
// as the program.
using TreeBlockDefault = const TreeNode* (*)(const TreeNode& block);

// For the blocks whose node has typeName; true, so that it can initialise a
// static. A later registration for the same type replaces the earlier.
bool registerTreeBlockRebuild(const char* typeName, TreeBlockRebuild rebuild, TreeBlockDefault byDefault = nullptr);

// The rebuild of blocks of typeName, or null.
TreeBlockRebuild treeBlockRebuild(const char* typeName);
// Whether blocks of typeName have their defaults by kind, and byDefault then.
TreeBlockDefault treeBlockDefault(const char* typeName);
