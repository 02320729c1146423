#pragma once
// For tests and benchmarks only: what CTreeListCtrl counts of its own work,
// and its toolkit view. A rebuild that reuses its rows makes and deletes none.

#include "Platform/Window/TreeListCtrl.h"

namespace platform {

struct TreeListCtrlTestAccess {
    static long insertedRowCount(const CTreeListCtrl& tree) { return tree.insertedRows_; }
    static long deletedRowCount(const CTreeListCtrl& tree) { return tree.deletedRows_; }
    // The view behind the control (Platform/Window/Qt/TreeListWidget.h); none before create.
    static TreeListWidget* widget(const CTreeListCtrl& tree) { return tree.widget(); }
};

}  // namespace platform
