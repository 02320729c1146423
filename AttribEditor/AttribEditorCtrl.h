#pragma once
// The property tree: shows an object (or a ready edit tree) as Parameter /
// Value rows of a tree-list control, edits values in place, and after every
// accepted change writes the tree back into the object, rebuilds it from the
// object and re-shows it, keeping the rows whose label and type survive.
//
// Keys on the rows ("the row" is the first selected one):
//   Space, Enter         open the row's value editor (a plug-in may open its own dialog)
//   F2                   nothing: editing starts with Space, Enter or a click
//   Up, Down, PgUp/PgDn, Home, End
//                        move the current row; with Shift the selection grows,
//                        over rows of one parent only
//   Right / Left         open the row, then go to its first child /
//                        close the row, then go to its parent
//   + / -                open / close the row
//                        (any opening, by key or mouse: with Shift held the whole
//                        branch opens, with Control one level; EXPAND_SUBTREE
//                        decides without either)
//   Insert               insert a default element before the element row
//   Shift+Insert         append a default element to the container row
//   Delete               delete the selected elements
//   Shift+Delete         clear the row: a pointer becomes null, a plug-in clears its value
//   Ctrl+C, Ctrl+Insert  copy the selected rows' nodes
//   Ctrl+V               paste the copied nodes at the row (Ctrl+X cuts nothing)
//   Ctrl+Up / Ctrl+Down  move the element row up / down
//   Ctrl+Z               undo; Ctrl+Y and Ctrl+Shift+Z redo (also without a selection)
//   Menu, Shift+F10      the context menu of the current row
//   Escape               ends a drag; otherwise left to the dialog
//   Tab, Shift+Tab       move to the next / previous control of the dialog
//   F1                   left to the window's help, also while an editor is open
//
// Keys in an open editor:
//   Enter                accept the value; Ctrl+Enter starts a new line in a text
//   Tab, Shift+Tab       accept the value, as Enter does
//   Escape               abandon the edit (a list of flags accepts as it closes)
//   Space                in a list of flags: check or uncheck the entry, the list stays open
//   other keys           the editor's own; none reaches the rows or the dialog
// The focus leaving the editor, or a click on the column headings, accepts.
// An edit that ends with the keyboard in the editor gives it back to the rows.

#include "AttribEditor/EditHistory.h"
#include "AttribEditor/SiblingPositions.h"
#include "Platform/Window/Font.h"
#include "Platform/Window/ImageList.h"
#include "Platform/Window/TreeListCtrl.h"
#include "Platform/Window/Window.h"
#include "Util/Serialization/Serialization.h"
#include "Util/Serialization/TreeInterface.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FileStream;
class PopupMenu;
class PopupMenuItem;
class CAttribEditorCtrl;

using platform::CTreeListCtrl;
using platform::CTreeListItem;

class AttribEditorDrawNotifyListener;

class CAttribEditorCtrl : public platform::Window {
public:
    static constexpr const char* className = "HalvekAttribEditorCtrl";

    // style_ bits
    enum : unsigned {
        EXPAND_ALL = 1,            // new rows without a value editor open
        HIDE_ROOT_NODE = 2,        // the attached object's own level is not shown
        NO_SUMMARY = 4,            // no "{...}" of '&'-marked children in the name column
        TREE_WITHOUT_LINES = 8,    // kept for callers: only in the tree's style word, which does nothing
        EQUAL_COLUMNS = 0x10,      // on resize
        EXPAND_SUBTREE = 0x20,     // expanding opens the whole subtree
        TREE_WITHOUT_BUTTONS = 0x40,  // kept for callers, as TREE_WITHOUT_LINES
        // The name column widens for the longest label shown, as far as the
        // values' width allows, after every rebuild of the rows and resize.
        FIT_NAME_COLUMN = 0x80,
    };

    CAttribEditorCtrl();
    ~CAttribEditorCtrl() override;

    // 0, or -1 when the font, the tree-list window or the images cannot be made.
    int createContents();

    void attachData(const Serializeable& serializeable);
    // Shows a private copy of node.
    void attachTree(const TreeNode* node);
    // Shows a private copy of given, which is not changed while it is
    // attached: the history starts from given itself instead of a copy.
    void attachTree(const TreeNode::ConstHandle& given);
    void detachData();
    bool isDataAttached() const;

    TreeNode* itemNode(CTreeListItem* item) const;
    bool isEditableContainer(CTreeListItem* item) const;
    bool isContainerElement(CTreeListItem* item) const;
    bool isPointer(CTreeListItem* item) const;

    // One byte per row in display order: 2 expanded, 0 not, after the count.
    void saveExpansion(FileStream& stream) const;
    // What saveExpansion writes.
    std::string expansionRecord() const;
    void loadExpansion(FileStream& stream);

    CTreeListCtrl& tree() const { return *treeList_; }
    const TreeNode* rootNode() const { return rootNode_.get(); }
    const platform::ImageList& imageList() const { return imageList_; }
    const platform::Font& font() const { return font_; }
    platform::Window* editWindow() const { return openEditor_.get(); }

    // Texts of a node as the columns show them.
    std::string nameText(const TreeNode* node) const;
    std::string valueText(const TreeNode* node) const;
    void updateItemTexts(CTreeListItem* item);
    // The row's kind of value, its choices and whether it is changed, for screen readers.
    void describeItem(CTreeListItem* item, const TreeNode* node);

    // In-place editing of column 1; true when the click was consumed.
    bool beginEdit(CTreeListItem* item, int column, bool middleButton);
    // Ends an open in-place edit as the focus leaving it would, so that what
    // the person typed counts before a command acts on the values. False
    // when the typed text was refused (no number where one belongs): the
    // value stays as it was and the person is told. True without an edit.
    bool commitPendingEdit();

    // --- structural commands. Each acts on the current selection;
    // "the item" is the first selected row. Every change ends in onItemChanged
    // (a change of a value through valueChanged). Each makes its own
    // CommandStep.
    // Reached by keys, the context menu and drag and drop: see
    // AttribEditorContainerEdit.cpp, AttribEditorClipboard.cpp,
    // AttribEditorContextMenu.cpp and AttribEditorDragDrop.cpp.
    void createObject(int classIndex);  // the class-th class of the item's pointer
    void clearContents();               // a pointer becomes null; a value its editor clears
    void editValue();
    void appendElement();
    // Inserts a copy of the default element before the element row item.
    void insertElement(CTreeListItem* item);
    void moveElementUp();
    void moveElementDown();
    void copyNodes();
    void pasteNodes();
    void deleteElements();
    void clearList();
    // Sets the first selected value row back to its default (see defaultOf).
    void resetToDefault();

    // --- history. Every value edit and every structure command is one step;
    // undo and redo swap the edit tree with the one kept before or after the
    // step, commit it and show the rows opened and selected as they were.
    // Attaching an object or a tree starts an empty history.
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    void undo();
    void redo();
    // Whether the attached object differs from how it was when attached or
    // at the last markSaved: steps undone back to that point count as no
    // change. The host calls markSaved after it wrote the object out. It is
    // up to date when onChanged runs, after a step and after an undo or redo.
    bool modified() const { return history_.modified(); }
    void markSaved() { history_.markSaved(); }
    // Set (the default): a step keeps a snapshot that shares what it did not
    // change with the step before, and a tree attached as given is itself
    // the first state. Cleared: every step keeps a whole copy of the tree,
    // the plain way, which the shared one is tested against. Takes effect
    // with the next attach.
    void setSharedHistory(bool shared) { history_.setShared(shared); }

    // --- defaults. The default of a node: for a node within a container
    // element, the node at its label path in the container's element
    // template; elsewhere the one in defaultTree. Null when not known.
    const TreeNode* defaultOf(const TreeNode* node) const;
    // Whether node is a value row whose value or content is not its default's.
    bool differsFromDefault(const TreeNode* node) const;

    // The clipboard shared by every control of the process: copies of the
    // nodes copied last; its type name is the recorded parent type.
    static const TreeNode& clipboard() { return *clipboard_; }

    unsigned style_ = 0;
    // A host's status line (any window; the editor dialog's label 2002):
    // its text becomes "Copy operation completed..." after a copy, "N paste
    // operations done." after a paste by place, and empty at every commit.
    platform::Window* statusWnd_ = nullptr;
    // A host's line for the range of the number being edited (the main
    // dialog's, which has no status line): "Допустимые значения: от A до B."
    // from the moment the number's editor opens until the edit ends, when
    // the line shows again what it showed before. Without one the range
    // shows on the status line.
    platform::Window* rangeWnd_ = nullptr;

protected:
    // Hooks, in this order.
    virtual bool canEditItem(CTreeListItem* item, bool middleButton);
    // The commit cycle: tree to object, texts, onChanged, object to tree.
    virtual void onItemChanged(CTreeListItem* item);
    // An entry added here that changes the tree makes a CommandStep, as the
    // control's own commands do.
    virtual void extendContextMenu(CTreeListItem* item, PopupMenu& menu);
    virtual void onSelectionChanged() {}
    virtual void onChanged() {}
    // The edit tree of the attached object's type as a default-constructed
    // object holds it, for defaultOf; null when it cannot be made.
    virtual TreeNode::Handle defaultTree() const;

    // While one lives, all the commits of one structure command are one step
    // of the history, with the view as it was when the outermost began,
    // before the command moved any row; and every row made again for a node
    // that had a row then opens or stays closed as that row was: structure
    // commands delete and re-add rows, and a node keeps its place in the
    // person's view. Nested ones do nothing.
    class CommandStep {
    public:
        explicit CommandStep(CAttribEditorCtrl& control);
        ~CommandStep();
        CommandStep(const CommandStep&) = delete;
        CommandStep& operator=(const CommandStep&) = delete;

    private:
        CAttribEditorCtrl& control_;
    };

    int onCreate() override;
    void onSize(int width, int height) override;
    void onDestroy() override;
    void onCommand(int id, int code) override;
    long onNotify(platform::Notification& notification) override;

private:
    void rebuildFromObject();
    void populate();
    CTreeListItem* addItem(TreeNode* node, CTreeListItem* parent, CTreeListItem* after, bool expandAll,
                           std::vector<CTreeListItem*>* reusable);
    void addChildItems(TreeNode* node, CTreeListItem* parent, bool expandAll);
    // Rows of node's shown children under parent after previous, taken from
    // reusable where they match; returns the last of them (previous if there are none).
    CTreeListItem* addVisibleChildren(TreeNode* node, CTreeListItem* parent, CTreeListItem* previous, bool expandAll,
                                      std::vector<CTreeListItem*>& reusable);
    void addEmptyPlaceholder(CTreeListItem* item);
    // FIT_NAME_COLUMN: never narrower than half, as created; a label still
    // cut shows whole as the cell's tool tip.
    void fitNameColumn();
    void setItemImages(CTreeListItem* item, const TreeNode* node);
    long onItemExpanding(platform::TreeListNotification& notification);
    void onItemSelected(platform::TreeListNotification& notification);

    // The editor of item's value cell, from the part for its node (CellEditor.h).
    std::unique_ptr<platform::Window> createEditor(CTreeListItem* item);
    void onEditorFinished(platform::TreeListNotification& notification);
    void commitText(CTreeListItem* item);
    // On the host's status line, or in a box when the host has none.
    void reportRefusedText(const std::string& text);
    // The range of the number whose editor opens, said where the host shows
    // it and to screen readers; taken back when the edit ends.
    void sayRange(const std::string& said);
    void unsayRange();
    // Every change of a row's value ends here: when its block's type
    // rebuilds blocks (see TreeBlockRebuild.h) and the change reshapes it,
    // shows the block anew and commits it, otherwise commits item. True after
    // a rebuild, which has made every row below item's parent anew: item
    // itself is gone.
    bool valueChanged(CTreeListItem* item);
    bool rebuildBlockOf(CTreeListItem* item);
    // The rebuild of the nodes alone, for a change that rows shown anew
    // afterwards show: true when changed's block was written anew.
    bool rebuildBlockNodes(const TreeNode& changed);

    // Keys, the context menu, drag and drop.
    long onKeyDown(platform::TreeListNotification& notification);
    long onRightClick(platform::TreeListNotification& notification);
    void showContextMenu(platform::Point screen);
    // Undo and Redo, greyed when there is nothing to undo or redo, and a separator.
    void addHistoryEntries(PopupMenuItem& menu);
    void addCreateMenu(PopupMenuItem& menu, TreeNode* pointer);
    void clearItem(CTreeListItem* item);
    // Swaps the item's node with its neighbour step places away (-1 up, 1 down).
    void moveElement(int step);
    long onBeginDrag(platform::TreeListNotification& notification);
    long onDragOver(platform::TreeListNotification& notification);
    void onDrop(platform::TreeListNotification& notification);

    // The node the invisible root's rows show: the root, or with
    // HIDE_ROOT_NODE the root's first child.
    TreeNode* topNode() const;
    // Deletes row's child rows and shows its node's children again (for the
    // invisible root: every top-level row), then refreshes row's texts.
    void rebuildChildRows(CTreeListItem* row);
    // Positions from rootNode_ down to node, so that a node is found again in
    // the tree that a commit rebuilt from the object.
    std::vector<int> nodePath(const TreeNode* node) const;
    TreeNode* nodeAt(const std::vector<int>& path) const;
    // The row of node, expanding its ancestors' rows on the way; null when
    // the node has no row.
    CTreeListItem* revealNode(const TreeNode* node);
    // Selects the row of the node at path alone and shows it; with no such
    // row the selection is cleared. Returns the row, or null.
    CTreeListItem* selectNodeAt(const std::vector<int>& path);
    void showStatus(const std::string& text);

    // Whether the row of a node was open when the outermost CommandStep began.
    struct KeptRowState {
        TreeNode::Handle node;  // held, so that no new node takes its address
        bool expanded = false;
    };
    using KeptRowStates = std::unordered_map<const TreeNode*, KeptRowState>;

    // The rows opened and selected, by the positions of their nodes (see nodePath).
    using ViewState = EditHistory::ViewState;
    // The view as it is; with kept, also every shown row's state, by its node.
    ViewState captureView(KeptRowStates* kept = nullptr);
    void applyView(const ViewState& view);
    // Calls visit for each row below parent, whose node is parentNode at
    // path, with its node's path; goes into a row's rows when visit returns true.
    using RowVisitor = std::function<bool(CTreeListItem* row, const std::vector<int>& path)>;
    // path is left as it was given.
    void walkRows(CTreeListItem* parent, const TreeNode* parentNode, std::vector<int>& path, const RowVisitor& visit);
    // Called by the commit cycle before it writes: starts a step unless one
    // that already committed is open or the history itself commits.
    void recordStep();
    // Brings back the tree and view of a step that undo or redo took.
    void restoreStep(const EditHistory::Entry& entry);

    static TreeNode::Handle clipboard_;

    CTreeListItem* dragItem_ = nullptr;  // the row being dragged
    platform::Font font_;
    std::unique_ptr<platform::Window> openEditor_;  // over editItem_'s value cell
    CTreeListItem* editItem_ = nullptr;
    bool textRefused_ = false;  // by the last commitText
    platform::Window* rangeShownOn_ = nullptr;  // while an edit's range is said
    std::string shownBeforeRange_;              // on that line
    std::unique_ptr<PopupMenu> popupMenu_;
    std::unique_ptr<AttribEditorDrawNotifyListener> drawListener_;
    std::unique_ptr<CTreeListCtrl> treeList_;
    TreeNode::Handle rootNode_;
    // The tree the rows showed before the last rebuild, whose nodes they
    // still point at while they are matched to the new tree.
    TreeNode::Handle previousRoot_;
    platform::ImageList imageList_;
    std::vector<Serializeable> attachedObjects_;  // one, or none with a tree attached
    KeptRowStates keptRowStates_;
    EditHistory history_;
    TreeNode::Handle defaultTree_;
    // nameText is asked for while rows are made, in a const query.
    mutable SiblingPositions siblingPositions_;
};
