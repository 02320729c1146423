// The modal editor dialog: its controls and layout, OK and Cancel, the
// question before edits are dropped, and reading and writing the state file
// with the window's place and the open branches.
#include "AttribEditor/AttribEditorDlg.h"

#include "AttribEditor/EditorStateFile.h"
#include "AttribEditor/SaveChangesQuestion.h"
#include "Diagnostics/Assert.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/RectFit.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/AttribEditorInterfaceImpl.h"
#include "Util/Serialization/Dictionary.h"
#include "Xbuffer/FileStream.h"

#include <cstdint>
#include <optional>

namespace {

using namespace platform;

// The editor interface shows this dialog for as long as the editor layer is loaded.
const bool editDialogInstalled = (AttribEditorInterfaceImpl::setEditDialog(&runAttribEditorDlg), true);

constexpr int stateRectBytes = 16;

// The buttons' texts in the player's language, each with its access key.
const char* const okText = "О&К"_cp1251;
const char* const cancelText = "&Отмена"_cp1251;
const char* const sourceTexts[] = {okText, cancelText};

void putInt32(unsigned char* bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t getInt32(const unsigned char* bytes)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

DialogTemplate attribEditorDialogTemplate()
{
    DialogTemplate dialog;
    dialog.caption = "Editing";  // replaced when the dialog starts
    dialog.width = 228;
    dialog.height = 161;
    dialog.fontFace = "MS Shell Dlg";
    dialog.fontPoints = 8;
    dialog.style = style::popup | style::caption | style::systemMenu | style::resizable | style::setFont;
    dialog.controls = {
        {commandOk, buttonClass, "OK", 117, 142, 50, 14, style::defaultPushButton | style::tabStop, 0},
        {commandCancel, buttonClass, "Cancel", 173, 142, 50, 14, style::tabStop, 0},
        {CAttribEditorDlg::IDC_TREE_CONTROL, CAttribEditorCtrl::className, "", 5, 5, 218, 126, style::tabStop, 0},
        {CAttribEditorDlg::IDC_SEPARATOR, staticClass, "", 5, 136, 218, 1, style::sunken, 0},
        {CAttribEditorDlg::IDC_STATUS, staticClass, "-----", 5, 144, 107, 8, 0, 0},
    };
    return dialog;
}

CAttribEditorDlg::CAttribEditorDlg(Window* parent) : Dialog(attribEditorDialogTemplate(), parent) {}

void CAttribEditorDlg::setTree(const TreeNode& root)
{
    TreeNode::Handle copy(new TreeNode);
    copy->assign(root);
    node_ = std::move(copy);
}

bool CAttribEditorDlg::modified() const { return editor_.modified(); }

std::string CAttribEditorDlg::caption() const { return "Editing \"" + setup_.configName_ + "\""; }

void CAttribEditorDlg::updateTitle()
{
    if (exists())
        setText(markedCaption(caption(), modified()));
}

TreeNode::Handle CAttribEditorDlg::editedTree() const
{
    // The control shares its tree by the node's own count.
    return TreeNode::Handle(const_cast<TreeNode*>(editor_.rootNode()));
}

void CAttribEditorDlg::setStatusText(std::string_view text)
{
    if (Window* status = control(IDC_STATUS))
        status->setText(text);
}

std::string CAttribEditorDlg::statusText() const
{
    const Window* status = control(IDC_STATUS);
    return status ? status->text() : std::string();
}

bool CAttribEditorDlg::onInitDialog()
{
    Dialog::onInitDialog();
    bindControl(IDC_TREE_CONTROL, editor_);

    editor_.style_ = setup_.showRootNode_ ? CAttribEditorCtrl::EQUAL_COLUMNS
                                          : CAttribEditorCtrl::EQUAL_COLUMNS | CAttribEditorCtrl::HIDE_ROOT_NODE;
    editor_.createContents();
    xassertText(node_, "0");
    if (node_)
        editor_.attachTree(node_);
    editor_.statusWnd_ = control(IDC_STATUS);

    if (!layoutManager_.initialized()) {
        layoutManager_.initialize(this);
        // The tree stretches both ways, the separator and the status line
        // across and down with the bottom edge, OK and Cancel with the bottom
        // right corner.
        layoutManager_.add(true, true, true, true, IDC_TREE_CONTROL);
        layoutManager_.add(true, false, true, true, IDC_STATUS);
        layoutManager_.add(true, false, true, true, IDC_SEPARATOR);
        layoutManager_.add(false, false, true, true, commandOk);
        layoutManager_.add(false, false, true, true, commandCancel);
    }

    setText(caption());
    retranslateButtons();
    const TreeControlSetup::WindowRect& rect = setup_.windowRect_;
    // OK, Cancel and the status line stay in view however small it is made.
    setMinimumClientSize(minimumClientSize());
    moveOnScreen({rect.left, rect.top, rect.right, rect.bottom}, minimumClientSize());
    invalidate();

    readState();
    // The first key in the tree acts on a row: End goes to the last one.
    CTreeListCtrl& tree = editor_.tree();
    if (!tree.currentItem())
        tree.selectItem(tree.firstVisible());
    return true;
}

void CAttribEditorDlg::retranslateButtons()
{
    const Dictionary& dictionary = Dictionary::instance();
    if (Window* ok = control(commandOk))
        ok->setText(dictionary.translate(okText));
    if (Window* cancel = control(commandCancel))
        cancel->setText(dictionary.translate(cancelText));
}

std::span<const char* const> attribEditorDlgSourceTexts() { return sourceTexts; }

Size CAttribEditorDlg::minimumClientSize() const { return layoutManager_.minimumClientSize(); }

void CAttribEditorDlg::onSize(int width, int height)
{
    if (!layoutManager_.initialized())
        return;
    layoutManager_.onSize(width, height);
    invalidate();
}

void CAttribEditorDlg::onOk()
{
    // A refused text keeps the dialog open, its status line saying why.
    if (!editor_.commitPendingEdit())
        return;
    state_ = currentState();
    endDialog(commandOk);
}

void CAttribEditorDlg::onCommand(int id, int code)
{
    if (id == commandCancel && code == commandCodeEscape)
        leaveAsking();
    else
        Dialog::onCommand(id, code);
}

void CAttribEditorDlg::onSystemCommand(unsigned command)
{
    if ((command & 0xFFF0u) == systemCommandClose)
        leaveAsking();
    else
        Dialog::onSystemCommand(command);
}

void CAttribEditorDlg::leaveAsking()
{
    // The question sees a value still being typed as an edit.
    if (!editor_.commitPendingEdit())
        return;
    // Saving here is ending with OK, which waits until the question is answered.
    bool saveChosen = false;
    const auto chooseSave = [&saveChosen] {
        saveChosen = true;
        return true;
    };
    if (!mayLeaveAfterAsking(modified(), caption(), chooseSave))
        return;
    if (saveChosen)
        onOk();
    else
        onCancel();
}

void CAttribEditorDlg::readState()
{
    FileStream stream(false);
    if (!stream.open(setup_.configName_.c_str(), FileStream::MODE_READ))
        return;
    unsigned char bytes[stateRectBytes];
    if (stream.read(bytes, stateRectBytes) == stateRectBytes) {
        const Rect saved{getInt32(bytes), getInt32(bytes + 4), getInt32(bytes + 8), getInt32(bytes + 12)};
        // Any other rectangle is garbage (empty, inverted, or its width or
        // height wraps in 32 bits) or too small for the controls: the window
        // stays where the setup put it.
        const Rect frame = windowRect();
        const Rect client = clientRect();
        const Size least = minimumClientSize();
        if (isSaneRect(saved, {least.width + frame.width() - client.width(), least.height + frame.height() - client.height()}))
            moveOnScreen(saved, least);
    }
    editor_.loadExpansion(stream);
}

std::string CAttribEditorDlg::currentState() const
{
    const Rect rect = windowRect();
    unsigned char bytes[stateRectBytes];
    putInt32(bytes, rect.left);
    putInt32(bytes + 4, rect.top);
    putInt32(bytes + 8, rect.right);
    putInt32(bytes + 12, rect.bottom);
    return std::string(reinterpret_cast<const char*>(bytes), stateRectBytes) + editor_.expansionRecord();
}

void writeEditorState(const std::string& configName, const std::string& state)
{
    if (const std::optional<FileFailure> failure = writeEditorStateFile(configName, state))
        reportFileFailure(*failure);
}

AttribEditorInterfaceImpl::EditDialogResult runAttribEditorDlg(const TreeNode::ConstHandle& root, Window* parent,
                                                               const TreeControlSetup& setup)
{
    CAttribEditorDlg dialog(parent);
    dialog.setSetup(setup);
    dialog.setTree(root);
    if (dialog.runModal() != commandOk)
        return {};
    // The caller writes the state once it has saved what was edited.
    return {dialog.editedTree(), [name = setup.configName_, state = dialog.state()] { writeEditorState(name, state); }};
}
