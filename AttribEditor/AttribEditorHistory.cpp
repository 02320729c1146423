// The attribute editor control's history: every commit of a command keeps the
// tree as it was before, and undo and redo bring such a tree back through the
// commit cycle with the rows opened and selected as they were.

#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorTreeEdit.h"

#include <unordered_map>

using attrib_editor::copyOf;

CAttribEditorCtrl::UndoStep::UndoStep(CAttribEditorCtrl& control) : control_(control)
{
    if (control_.stepDepth_++ == 0) {
        control_.stepRecorded_ = false;
        control_.stepView_ = control_.captureView();
    }
}

CAttribEditorCtrl::UndoStep::~UndoStep() { --control_.stepDepth_; }

void CAttribEditorCtrl::startHistory()
{
    undo_.clear();
    redo_.clear();
    stepSerial_ = lastSerial_ = savedSerial_ = 0;
    committedTree_ = rootNode_ ? copyOf(*rootNode_) : TreeNode::Handle();
}

void CAttribEditorCtrl::recordStep()
{
    if (restoring_ || !committedTree_)
        return;
    const bool inStep = stepDepth_ > 0;
    if (inStep && stepRecorded_)
        return;
    undo_.push_back({committedTree_, inStep ? stepView_ : captureView(), stepSerial_});
    redo_.clear();
    stepSerial_ = ++lastSerial_;
    stepRecorded_ = inStep;
}

void CAttribEditorCtrl::undo() { restoreStep(undo_, redo_); }

void CAttribEditorCtrl::redo() { restoreStep(redo_, undo_); }

void CAttribEditorCtrl::restoreStep(std::vector<HistoryEntry>& from, std::vector<HistoryEntry>& to)
{
    if (from.empty() || !rootNode_ || !ctrlWnd_->exists())
        return;
    HistoryEntry entry = std::move(from.back());
    from.pop_back();
    ctrlWnd_->cancelEdit();
    to.push_back({committedTree_, captureView(), stepSerial_});

    previousRoot_ = rootNode_;
    rootNode_ = copyOf(*entry.tree);
    populate();
    // Before the commit, so that onChanged finds modified() as it will be.
    stepSerial_ = entry.serial;
    restoring_ = true;
    onItemChanged(nullptr);
    restoring_ = false;
    applyView(entry.view);
}

// --- the view

namespace attrib_editor {

// The positions from a root down to many nodes of its tree (see nodePath),
// each parent's children looked up once: a big open tree is noted in one pass.
class NodePaths {
public:
    explicit NodePaths(const TreeNode* root) : root_(root) {}

    std::vector<int> of(const TreeNode* node)
    {
        if (node == root_)
            return {};
        const TreeNode* parent = node ? node->parent() : nullptr;
        if (!parent)
            return {-1};  // not in the tree: found nowhere
        std::unordered_map<const TreeNode*, int>& positions = positions_[parent];
        if (positions.empty())
            for (std::size_t i = 0; i < parent->children().size(); ++i)
                positions[parent->children()[i].get()] = static_cast<int>(i);
        const auto found = positions.find(node);
        std::vector<int> path = found == positions.end() ? std::vector<int>{-1} : of(parent);
        if (found != positions.end())
            path.push_back(found->second);
        return path;
    }

private:
    const TreeNode* root_;
    std::unordered_map<const TreeNode*, std::unordered_map<const TreeNode*, int>> positions_;
};

}  // namespace attrib_editor

using attrib_editor::NodePaths;

CAttribEditorCtrl::ViewState CAttribEditorCtrl::captureView() const
{
    ViewState view;
    if (!ctrlWnd_->exists() || !rootNode_)
        return view;
    NodePaths paths(rootNode_.get());
    captureExpanded(ctrlWnd_->rootItem(), paths, view);
    for (CTreeListItem* row : ctrlWnd_->selectedItems())
        if (const TreeNode* node = static_cast<const TreeNode*>(ctrlWnd_->itemData(row)))
            view.selected.push_back(paths.of(node));
    return view;
}

void CAttribEditorCtrl::captureExpanded(CTreeListItem* parent, NodePaths& paths, ViewState& view) const
{
    for (CTreeListItem* row = ctrlWnd_->firstChild(parent); row; row = ctrlWnd_->nextSibling(row)) {
        const TreeNode* node = static_cast<const TreeNode*>(ctrlWnd_->itemData(row));
        if (!node || !ctrlWnd_->itemState(row, platform::TLIS_EXPANDED))
            continue;
        view.expanded.insert(paths.of(node));
        captureExpanded(row, paths, view);
    }
}

void CAttribEditorCtrl::applyView(const ViewState& view)
{
    NodePaths paths(rootNode_.get());
    applyExpanded(ctrlWnd_->rootItem(), paths, view);
    ctrlWnd_->selectItem(nullptr);
    bool first = true;
    for (const std::vector<int>& path : view.selected) {
        if (CTreeListItem* row = revealNode(nodeAt(path))) {
            ctrlWnd_->selectItem(row, 0, first);
            first = false;
        }
    }
}

void CAttribEditorCtrl::applyExpanded(CTreeListItem* parent, NodePaths& paths, const ViewState& view)
{
    for (CTreeListItem* row = ctrlWnd_->firstChild(parent); row; row = ctrlWnd_->nextSibling(row)) {
        const TreeNode* node = static_cast<const TreeNode*>(ctrlWnd_->itemData(row));
        if (!node)
            continue;
        const bool wanted = view.expanded.count(paths.of(node)) != 0;
        const bool expanded = ctrlWnd_->itemState(row, platform::TLIS_EXPANDED) != 0;
        if (wanted != expanded)
            ctrlWnd_->expand(row, wanted ? platform::TLE_EXPAND : platform::TLE_COLLAPSE);
        if (wanted)
            applyExpanded(row, paths, view);
    }
}
