#pragma once
// The editor interface of the process. The dialog that edit shows belongs to
// the editor layer above; that layer hands it in while it is loaded
// (setEditDialog), so lower layers reach the dialog through this object only.

#include "Util/AttribEditorInterface.h"
#include "Util/Serialization/ClassRegistry.h"

#include <functional>
#include <memory>
#include <vector>

class AttribEditorInterfaceImpl : public AttribEditorInterface {
public:
    // What the editor dialog answers: the edited copy on OK, none on
    // Cancel, and with OK what writes the dialog's state.
    struct EditDialogResult {
        TreeNode::Handle tree;
        std::function<void()> writeState;
    };
    // Runs the editor dialog on a copy of root, which stays as it is.
    using EditDialog = EditDialogResult (*)(const TreeNode::ConstHandle& root, platform::Window* parent,
                                            const TreeControlSetup& setup);

    TreeEditor* createTreeEditor(const char* typeName) override;
    bool isTreeEditorRegistered(const char* typeName) override;
    void free(TreeNode* result) override;
    void writeDialogState(TreeNode* result) override;
    TreeNode* edit(const TreeNode* root, platform::Window* parent, const TreeControlSetup& setup) override;
    ClassRegistry& classRegistry() override;

    static void setEditDialog(EditDialog dialog) { editDialog_ = dialog; }

    // The trees handed out and not yet freed, oldest first.
    const std::vector<TreeNode::Handle>& results() const { return results_; }

private:
    struct PendingState {
        const TreeNode* result;
        std::function<void()> write;
    };

    std::vector<TreeNode::Handle> results_;
    std::vector<PendingState> pendingStates_;
    std::unique_ptr<ClassRegistry> classRegistry_;
    inline static EditDialog editDialog_ = nullptr;
};
