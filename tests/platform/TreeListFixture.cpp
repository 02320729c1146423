// The tree-list fixture's window, its recording parent and its helpers.
#include "tests/platform/TreeListFixture.h"

#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "tests/platform/WindowTestSupport.h"

#include <QTest>

namespace tree_list_testing {

using namespace platform;

std::vector<int> RecordingParent::codes() const
{
    std::vector<int> result;
    for (const Event& event : events)
        result.push_back(event.code);
    return result;
}

std::vector<Event> RecordingParent::eventsOf(int code) const
{
    std::vector<Event> result;
    for (const Event& event : events)
        if (event.code == code)
            result.push_back(event);
    return result;
}

long RecordingParent::onNotify(Notification& notification)
{
    auto& tree = static_cast<TreeListNotification&>(notification);
    events.push_back({tree.code, tree.item, tree.column, tree.action, tree.selected, tree.key, tree.dragItem});
    return answer ? answer(tree) : 0;
}

void TreeListTest::SetUp()
{
    registerWindowClass({"TreeListTestParent", WindowBackground::dialog});
    ASSERT_TRUE(parent.create("TreeListTestParent", "Tree", style::popup | style::visible | style::caption,
                              Rect{50, 50, 550, 450}, nullptr, 0));
    ASSERT_TRUE(tree.create(style::child | style::visible | style::border, Rect{0, 0, 420, 360}, &parent, 7));
    EXPECT_EQ(tree.insertColumn(0, "Name", ColumnFormat::left, 200), 0);
    EXPECT_EQ(tree.insertColumn(1, "Value", ColumnFormat::left, 200), 1);
    tree.setColumnEditMode(1, ColumnEditMode::askParent);
    widgetOf(parent)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(parent)));
}

void TreeListTest::addSampleRows()
{
    CTreeListItem* root = tree.rootItem();
    a = tree.insertItem("a", root);
    b = tree.insertItem("b", root);
    c = tree.insertItem("c", root);
    a0 = tree.insertItem("a0", a);
    a1 = tree.insertItem("a1", a);
    for (CTreeListItem* item : {a, b, c, a0, a1})
        tree.setItemText(item, 1, tree.itemText(item, 0) + "=");
    parent.events.clear();
}

QPoint TreeListTest::cellPoint(CTreeListItem* item, int column) const
{
    return window_testing::centreInViewport(tree, tree.itemRect(item, column));
}

}  // namespace tree_list_testing
