// One edit in the attribute editor dialog: the writing half's tree goes to the
// dialog, and the edited copy it returns is the reading half's tree until the
// next edit or the archive's end.
#include "Util/Serialization/EditArchive.h"

#include "Util/AttribEditorInterface.h"

EditArchive::EditArchive(platform::Window* parent, const TreeControlSetup& setup)
    : parent_(parent), treeControlSetup_(setup)
{
}

EditArchive::~EditArchive()
{
    if (outputNode_)
        attribEditorInterface().free(outputNode_);
}

bool EditArchive::edit()
{
    // rootNode reports an item left open.
    const TreeNode::Handle& root = rootNode();
    if (outputNode_) {
        attribEditorInterface().free(outputNode_);
        outputNode_ = nullptr;
    }
    outputNode_ = attribEditorInterface().edit(root.get(), parent_, treeControlSetup_);
    if (!outputNode_)
        return false;
    setRoot(outputNode_);
    return true;
}

void EditArchive::writeDialogState()
{
    if (outputNode_)
        attribEditorInterface().writeDialogState(outputNode_);
}
