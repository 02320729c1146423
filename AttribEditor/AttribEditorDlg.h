#pragma once
// The modal editor dialog: one attribute editor control on a copy of a tree,
// OK and Cancel, a status line, and a small file named after the setup's
// configuration name that remembers the window's place and the open branches
// for the next time (written after OK, once the caller saved its edits). Escape and the close box ask before edits are dropped;
// Cancel drops them, as it is meant to; the title shows "*" while the tree
// differs from the one given.

#include "AttribEditor/AttribEditorCtrl.h"
#include "Platform/Window/Dialog.h"
#include "Util/AttribEditorInterfaceImpl.h"
#include "Util/MFC/SizeLayoutManager.h"
#include "Util/Serialization/TreeInterface.h"

#include <span>
#include <string>
#include <string_view>

class CAttribEditorDlg : public platform::Dialog {
public:
    // Controls of template 254.
    enum : int {
        IDC_TREE_CONTROL = 1000,
        IDC_SEPARATOR = 1001,
        IDC_STATUS = 2002,
    };

    explicit CAttribEditorDlg(platform::Window* parent = nullptr);

    // Before runModal: the tree to edit (the dialog edits a copy of its own)
    // and what comes with it.
    void setTree(const TreeNode& root);
    // The same for a tree held elsewhere, shared rather than copied: it must
    // not change while the dialog runs, and it is the history's first state.
    void setTree(TreeNode::ConstHandle root) { node_ = std::move(root); }
    void setSetup(const TreeControlSetup& setup) { setup_ = setup; }
    const TreeControlSetup& setup() const { return setup_; }

    CAttribEditorCtrl& editor() { return editor_; }
    // Whether the person changed the tree since it was given: an undo back
    // to the start counts as no change.
    bool modified() const;
    // The tree as the person left it: the control's own copy. Still there
    // once the dialog has ended.
    TreeNode::Handle editedTree() const;

    // The state file's bytes as OK left the dialog: its window rectangle,
    // then the control's expansion record. Empty before OK.
    const std::string& state() const { return state_; }

    // The one-line status label under the tree.
    void setStatusText(std::string_view text);
    std::string statusText() const;

    // Once the window exists: the smallest client area in which no control
    // gets a negative size or leaves it as the layout manager moves them. The
    // dialog never opens smaller.
    platform::Size minimumClientSize() const;

protected:
    bool onInitDialog() override;
    // Takes a value still being typed, remembers the window's place and the
    // open branches (state), then ends with OK.
    void onOk() override;
    void onCommand(int id, int code) override;
    void onSystemCommand(unsigned command) override;
    void onSize(int width, int height) override;

private:
    // The control, which tells the dialog of every commit.
    class Editor : public CAttribEditorCtrl {
    public:
        explicit Editor(CAttribEditorDlg& dialog) : dialog_(dialog) {}

    protected:
        void onChanged() override { dialog_.updateTitle(); }

    private:
        CAttribEditorDlg& dialog_;
    };

    void readState();
    std::string currentState() const;
    std::string caption() const;
    void updateTitle();
    // OK and Cancel in the interface language.
    void retranslateButtons();
    // Escape and the close box: asks first when there are edits to drop.
    void leaveAsking();

    TreeNode::ConstHandle node_;
    TreeControlSetup setup_;
    std::string state_;
    Editor editor_{*this};
    SizeLayoutManager layoutManager_;
};

// Template 254.
platform::DialogTemplate attribEditorDialogTemplate();

// The dialog on a copy of root, run modally: the edited copy on OK, null on
// Cancel; with OK what writes the dialog's state.
AttribEditorInterfaceImpl::EditDialogResult runAttribEditorDlg(const TreeNode::ConstHandle& root,
                                                               platform::Window* parent, const TreeControlSetup& setup);
// The Russian source texts of the dialog's buttons, for the translations.
std::span<const char* const> attribEditorDlgSourceTexts();

// Writes a state the dialog's OK took to the file named by configName; a
// failure is told in a box, naming the file and the reason.
void writeEditorState(const std::string& configName, const std::string& state);
