// Every commit of a step keeps the tree as it was before, as a snapshot
// sharing what did not change with the next.
#include "AttribEditor/EditHistory.h"

#include <utility>

void EditHistory::start(const TreeNode* root, TreeNode::ConstHandle given)
{
    undo_.clear();
    redo_.clear();
    stepSerial_ = lastSerial_ = savedSerial_ = 0;
    shared_ = sharedWanted_;
    if (given && root && shared_)
        committedTree_ = std::move(given);
    else
        committedTree_ = root ? TreeNode::snapshot(*root, nullptr) : TreeNode::ConstHandle();
}

void EditHistory::recordStep(const std::function<ViewState()>& currentView)
{
    if (restoring_ || !committedTree_)
        return;
    const bool inCommand = commandDepth_ > 0;
    if (inCommand && commandRecorded_)
        return;
    undo_.push_back({committedTree_, inCommand ? commandView_ : currentView(), stepSerial_});
    redo_.clear();
    stepSerial_ = ++lastSerial_;
    commandRecorded_ = inCommand;
}

void EditHistory::committed(const TreeNode* root)
{
    committedTree_ = root ? TreeNode::snapshot(*root, shared_ ? committedTree_.get() : nullptr)
                          : TreeNode::ConstHandle();
}

EditHistory::Entry EditHistory::restore(std::vector<Entry>& from, std::vector<Entry>& to, ViewState currentView)
{
    Entry entry = std::move(from.back());
    from.pop_back();
    to.push_back({committedTree_, std::move(currentView), stepSerial_});
    // The commit that follows then finds the tree as the entry kept it, and
    // keeps the entry's snapshot instead of making one.
    if (shared_)
        committedTree_ = entry.tree;
    stepSerial_ = entry.serial;
    restoring_ = true;
    return entry;
}
