// The process's editor interface, which hands an edit to the dialog the editor
// layer registered.
#include "Util/AttribEditorInterfaceImpl.h"

#include "Diagnostics/Assert.h"
#include "Util/Serialization/Factory.h"

#include <algorithm>
#include <string>

AttribEditorInterface& attribEditorInterface()
{
    static AttribEditorInterfaceImpl instance;
    return instance;
}

TreeEditor* AttribEditorInterfaceImpl::createTreeEditor(const char* typeName)
{
    return TreeEditorFactory::instance().create(typeName ? typeName : "", true);
}

bool AttribEditorInterfaceImpl::isTreeEditorRegistered(const char* typeName)
{
    return TreeEditorFactory::instance().find(typeName ? typeName : "") != nullptr;
}

void AttribEditorInterfaceImpl::free(TreeNode* result)
{
    const auto found = std::find_if(results_.begin(), results_.end(),
                                    [result](const TreeNode::Handle& held) { return held.get() == result; });
    xassertText(found != results_.end(), "0");
    if (found == results_.end())
        return;
    writeDialogState(result);
    results_.erase(found);
}

void AttribEditorInterfaceImpl::writeDialogState(TreeNode* result)
{
    const auto found = std::find_if(pendingStates_.begin(), pendingStates_.end(),
                                    [result](const PendingState& pending) { return pending.result == result; });
    if (found == pendingStates_.end())
        return;
    // Taken out first: the report's box runs a loop that may end another edit.
    const std::function<void()> write = std::move(found->write);
    pendingStates_.erase(found);
    write();
}

TreeNode* AttribEditorInterfaceImpl::edit(const TreeNode* root, platform::Window* parent,
                                          const TreeControlSetup& setup)
{
    xassert(root);
    xassert(editDialog_ && "The attribute editor is not loaded");
    if (!root || !editDialog_)
        return nullptr;
    // The caller's tree is shared while the dialog runs: the caller waits
    // and changes nothing. A node that no handle holds is copied, as a
    // handle to it would free it.
    TreeNode::ConstHandle given;
    if (root->references() > 0) {
        given = TreeNode::ConstHandle(root);
    } else {
        TreeNode::Handle copy(new TreeNode);
        copy->assign(*root);
        given = std::move(copy);
    }
    EditDialogResult result = editDialog_(given, parent, setup);
    if (!result.tree)
        return nullptr;
    results_.push_back(result.tree);
    if (result.writeState)
        pendingStates_.push_back({result.tree.get(), std::move(result.writeState)});
    return result.tree.get();
}

ClassRegistry& AttribEditorInterfaceImpl::classRegistry()
{
    if (!classRegistry_)
        classRegistry_ = std::make_unique<ClassRegistry>();
    return *classRegistry_;
}
