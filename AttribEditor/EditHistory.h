#pragma once
// The attribute editor's history: the trees that undo and redo bring back,
// the view each one comes back with, and which state was saved last. Every
// value edit and every structure command is one step; the control captures
// and applies the views, and brings a step's tree back through its commit
// cycle.

#include "Util/Serialization/TreeInterface.h"

#include <functional>
#include <vector>

class EditHistory {
public:
    // The view of the tree that a step brings back: the rows opened and
    // selected, as positions of their nodes from the root.
    struct ViewState {
        std::vector<std::vector<int>> expanded;  // sorted
        std::vector<std::vector<int>> selected;
    };
    struct Entry {
        TreeNode::ConstHandle tree;  // a snapshot (see TreeNode::snapshot)
        ViewState view;
        int serial = 0;
    };

    // An empty history over the tree as root holds it, or over given where
    // given is that tree (taken as it is when snapshots share).
    void start(const TreeNode* root, TreeNode::ConstHandle given = {});

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Whether the current state differs from the saved one: steps undone back
    // to it count as no change.
    bool modified() const { return stepSerial_ != savedSerial_; }
    void markSaved() { savedSerial_ = stepSerial_; }
    // Set (the default): a step keeps a snapshot that shares what it did not
    // change with the step before, and a tree given to start is itself the
    // first state. Cleared: every step keeps a whole copy, the plain way,
    // which the shared one is tested against. Takes effect at the next start.
    void setShared(bool shared) { sharedWanted_ = shared; }

    // A structure command's commits make one step, with the view as it was
    // when the outermost command began. True for the outermost, whose view
    // the caller then gives with setCommandView.
    bool beginCommand() { return commandDepth_++ == 0; }
    void setCommandView(ViewState view)
    {
        commandView_ = std::move(view);
        commandRecorded_ = false;
    }
    // True when the outermost command ended.
    bool endCommand() { return --commandDepth_ == 0; }

    // Before a commit writes: keeps the committed tree as a new step, with
    // the view currentView gives, unless a step of the open command is
    // already kept or a step is being brought back.
    void recordStep(const std::function<ViewState()>& currentView);
    // After a commit: the tree as root now holds it becomes the committed one.
    void committed(const TreeNode* root);

    // Takes the last step to undo (redo), keeping the committed tree with
    // currentView for redo (undo); the step's serial becomes current. Call
    // only when canUndo (canRedo). The commit that brings the step's tree
    // back then records nothing until endRestore.
    Entry undo(ViewState currentView) { return restore(undo_, redo_, std::move(currentView)); }
    Entry redo(ViewState currentView) { return restore(redo_, undo_, std::move(currentView)); }
    void endRestore() { restoring_ = false; }

private:
    Entry restore(std::vector<Entry>& from, std::vector<Entry>& to, ViewState currentView);

    // The tree as the last commit (or the start) left it: the state a new
    // step goes back to.
    TreeNode::ConstHandle committedTree_;
    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
    int commandDepth_ = 0;
    bool commandRecorded_ = false;
    ViewState commandView_;
    bool restoring_ = false;
    int stepSerial_ = 0;
    int lastSerial_ = 0;
    int savedSerial_ = 0;
    bool sharedWanted_ = true;
    bool shared_ = true;  // sharedWanted_ as the last start found it
};
