#pragma once
// What the attribute editor offers the rest of the program, through one
// process-wide object:
//
//   TreeControlSetup setup(0, 0, 200, 200, "Scripts\\TreeControlSetups\\Units");
//   if (TreeNode* edited = attribEditorInterface().edit(tree.get(), nullptr, setup)) {
//       ... read the edited copy, save it ...
//       attribEditorInterface().writeDialogState(edited);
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
    // Lets go of a tree that edit returned, writing its dialog's state first
    // when nobody did.
    virtual void free(TreeNode* result) = 0;
    // Writes, once, the state the dialog that gave result keeps for the next
    // edit with the setup's configuration name: the window's place and the
    // open branches. A caller that saves what was edited saves first: a
    // state that cannot be written then costs nothing else. A failure is
    // told to the person, naming the file and the reason.
    virtual void writeDialogState(TreeNode* result) = 0;
    // Edits a copy of root in the modal editor dialog; the edited copy on OK
    // (kept until free), null on Cancel. root itself is never changed.
    virtual TreeNode* edit(const TreeNode* root, platform::Window* parent, const TreeControlSetup& setup) = 0;
    // The polymorphic classes met in edit trees.
    virtual ClassRegistry& classRegistry() = 0;
};

// The one interface of the process, made on first use.
AttribEditorInterface& attribEditorInterface();
