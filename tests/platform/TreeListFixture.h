#pragma once
// A tree-list control in a window of its own whose parent records every
// notification and answers as the test says.

#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/TreeListCtrl.h"
#include "Platform/Window/TreeListCtrlTestAccess.h"
#include "Platform/Window/Qt/TreeListWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tree_list_testing {

struct Event {
    int code = 0;
    platform::CTreeListItem* item = nullptr;
    int column = -1;
    int action = 0;
    bool selected = false;
    int key = 0;
    platform::CTreeListItem* dragItem = nullptr;
};

class RecordingParent : public platform::Window {
public:
    std::vector<Event> events;
    // Answers a notification; none answers 0.
    std::function<long(platform::TreeListNotification&)> answer;

    std::vector<int> codes() const;
    std::vector<Event> eventsOf(int code) const;

protected:
    long onNotify(platform::Notification& notification) override;
};

class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Rows "a", "b", "c" at the top; "a" has children "a0" and "a1".
    void addSampleRows();
    // The centre of a row's cell, in viewport coordinates for QTest.
    QPoint cellPoint(platform::CTreeListItem* item, int column) const;
    QWidget* viewport() const { return platform::TreeListCtrlTestAccess::widget(tree)->viewport(); }

    RecordingParent parent;
    platform::CTreeListCtrl tree;
    platform::CTreeListItem* a = nullptr;
    platform::CTreeListItem* a0 = nullptr;
    platform::CTreeListItem* a1 = nullptr;
    platform::CTreeListItem* b = nullptr;
    platform::CTreeListItem* c = nullptr;
};

}  // namespace tree_list_testing
