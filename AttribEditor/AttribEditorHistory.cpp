// The attribute editor control's side of its history (EditHistory): undo and
// redo bring a step's tree back through the commit cycle with the rows opened
// and selected as they were, by the positions of their nodes.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorTreeEdit.h"

#include <algorithm>
#include <unordered_map>

using attrib_editor::copyOf;

CAttribEditorCtrl::CommandStep::CommandStep(CAttribEditorCtrl& control) : control_(control)
{
    if (control_.history_.beginCommand())
        control_.history_.setCommandView(control_.captureView(&control_.keptRowStates_));
}

CAttribEditorCtrl::CommandStep::~CommandStep()
{
    if (control_.history_.endCommand())
        control_.keptRowStates_.clear();
}

void CAttribEditorCtrl::recordStep()
{
    history_.recordStep([this] { return captureView(); });
}

void CAttribEditorCtrl::undo()
{
    if (history_.canUndo() && rootNode_ && treeList_->exists()) {
        treeList_->cancelEdit();
        restoreStep(history_.undo(captureView()));
    }
}

void CAttribEditorCtrl::redo()
{
    if (history_.canRedo() && rootNode_ && treeList_->exists()) {
        treeList_->cancelEdit();
        restoreStep(history_.redo(captureView()));
    }
}

void CAttribEditorCtrl::restoreStep(const EditHistory::Entry& entry)
{
    previousRoot_ = rootNode_;
    rootNode_ = copyOf(*entry.tree);
    populate();
    // onChanged finds modified() as it is after the step.
    onItemChanged(nullptr);
    history_.endRestore();
    applyView(entry.view);
    // The rows show the restored tree: the one they showed before may go.
    previousRoot_ = TreeNode::Handle();
}

// --- the view

void CAttribEditorCtrl::walkRows(CTreeListItem* parent, const TreeNode* parentNode, std::vector<int>& path,
                                 const RowVisitor& visit)
{
    const std::vector<int> base = path;
    std::size_t cursor = 0;
    for (CTreeListItem* row = treeList_->firstChild(parent); row; row = treeList_->nextSibling(row)) {
        const TreeNode* node = static_cast<const TreeNode*>(treeList_->itemData(row));
        if (!node)
            continue;  // a placeholder
        // The rows show their parent node's children in order, so a cursor
        // finds each one; the top rows (of hidden levels) are looked up.
        const TreeNode::Children* children = parentNode ? &parentNode->children() : nullptr;
        while (children && cursor < children->size() && (*children)[cursor].get() != node)
            ++cursor;
        if (children && cursor < children->size()) {
            path = base;
            path.push_back(static_cast<int>(cursor));
        } else {
            path = nodePath(node);
            cursor = 0;
        }
        if (visit(row, path))
            walkRows(row, node, path, visit);
    }
    path = base;
}

CAttribEditorCtrl::ViewState CAttribEditorCtrl::captureView(KeptRowStates* kept)
{
    ViewState view;
    if (!treeList_->exists() || !rootNode_)
        return view;
    std::unordered_map<CTreeListItem*, std::vector<int>> selected;
    std::vector<int> path;
    // The walk meets the rows in the order of their paths: expanded stays sorted.
    walkRows(treeList_->rootItem(), nullptr, path, [&](CTreeListItem* row, const std::vector<int>& at) {
        if (treeList_->itemState(row, platform::TLIS_SELECTED))
            selected[row] = at;
        const bool expanded = treeList_->itemState(row, platform::TLIS_EXPANDED) != 0;
        if (kept) {
            auto* node = static_cast<TreeNode*>(treeList_->itemData(row));
            (*kept)[node] = {TreeNode::Handle(node), expanded};
        }
        if (!expanded)
            return false;
        view.expanded.push_back(at);
        return true;
    });
    std::sort(view.expanded.begin(), view.expanded.end());
    for (CTreeListItem* row : treeList_->selectedItems()) {
        if (const auto found = selected.find(row); found != selected.end())
            view.selected.push_back(found->second);
        else if (const TreeNode* node = static_cast<const TreeNode*>(treeList_->itemData(row)))
            view.selected.push_back(nodePath(node));
    }
    return view;
}

void CAttribEditorCtrl::applyView(const ViewState& view)
{
    std::vector<int> at;
    walkRows(treeList_->rootItem(), nullptr, at, [&](CTreeListItem* row, const std::vector<int>& path) {
        const bool wanted = std::binary_search(view.expanded.begin(), view.expanded.end(), path);
        if (wanted != (treeList_->itemState(row, platform::TLIS_EXPANDED) != 0))
            treeList_->expand(row, wanted ? platform::TLE_EXPAND : platform::TLE_COLLAPSE);
        return wanted;
    });
    treeList_->selectItem(nullptr);
    bool first = true;
    for (const std::vector<int>& path : view.selected) {
        if (CTreeListItem* row = revealNode(nodeAt(path))) {
            treeList_->selectItem(row, 0, first);
            first = false;
        }
    }
}
