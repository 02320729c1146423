#pragma once
// What the attribute editor offers the rest of the program, through one
// process-wide object:
//
//   TreeControlSetup setup(0, 0, 200, 200, "Scripts\\TreeControlSetups\\Units");
//   if (TreeNode* edited = attribEditorInterface().edit(tree.get(), nullptr, setup)) {
//       ... read the edited copy ...
//       attribEditorInterface().free(edited);
//   }

#include "Util/Serialization/TreeInterface.h"

class ClassRegistry;

namespace platform {
class Window;
}

class AttribEditorInterface {
public:
    virtual ~AttribEditorInterface() = default;

    // A new value editor for the type name, owned by the caller, or null.
    virtual TreeEditor* createTreeEditor(const char* typeName) = 0;
    virtual bool isTreeEditorRegistered(const char* typeName) = 0;
    // Lets go of a tree that edit returned.
    virtual void free(TreeNode* result) = 0;
    // Edits a copy of root in the modal editor dialog; the edited copy on OK
    // (kept until free), null on Cancel. root itself is never changed.
    virtual TreeNode* edit(const TreeNode* root, platform::Window* parent, const TreeControlSetup& setup) = 0;
    // The polymorphic classes met in edit trees.
    virtual ClassRegistry& classRegistry() = 0;
};

// The one interface of the process, made on first use.
AttribEditorInterface& attribEditorInterface();
