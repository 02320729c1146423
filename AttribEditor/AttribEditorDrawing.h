#pragma once
// The value column's drawing: bold values that differ from their defaults,
// the drop-down mark and the value editors' own icons and painting.

#include "Platform/Window/TreeListCtrl.h"
#include "Util/Serialization/TreeInterface.h"

class CAttribEditorCtrl;

// The width an icon takes at the right end of a value cell.
constexpr int valueIconWidth = 16;

class AttribEditorDrawNotifyListener : public platform::NullCustomDrawNotifyListener {
public:
    explicit AttribEditorDrawNotifyListener(CAttribEditorCtrl& control) : control_(control) {}
    int onPreDrawCell(platform::CTreeListCtrl& tree, platform::CustomDrawRecord* record) override;
    int onPostDrawCell(platform::CTreeListCtrl& tree, platform::CustomDrawRecord* record) override;

private:
    // The node behind a value cell being drawn; nullptr for other cells.
    TreeNode* valueNode(const platform::CustomDrawRecord& record) const;

    CAttribEditorCtrl& control_;
};
