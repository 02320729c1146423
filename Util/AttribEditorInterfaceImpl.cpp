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
    if (found != results_.end())
        results_.erase(found);
}

TreeNode* AttribEditorInterfaceImpl::edit(const TreeNode* root, platform::Window* parent,
                                          const TreeControlSetup& setup)
{
    xassert(root);
    xassert(editDialog_ && "The attribute editor is not loaded");
    if (!root || !editDialog_)
        return nullptr;
    TreeNode::Handle result = editDialog_(*root, parent, setup);
    if (!result)
        return nullptr;
    results_.push_back(result);
    return result.get();
}

ClassRegistry& AttribEditorInterfaceImpl::classRegistry()
{
    if (!classRegistry_)
        classRegistry_ = std::make_unique<ClassRegistry>();
    return *classRegistry_;
}
