// Tests of the drop-down list control: its size and list, and the window text
// of the chosen entry.
#include "Platform/ComboBox.h"

#include "Platform/QtBridge.h"
#include "Platform/WindowClass.h"
#include "Platform/WindowStyles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::ComboBox;

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::registerWindowClass({"ComboBoxTestOwner", platform::WindowBackground::dialog});
        ASSERT_TRUE(owner.create("ComboBoxTestOwner", "Owner", platform::style::popup | platform::style::visible,
                                 platform::Rect{40, 40, 340, 340}, nullptr, 0));
        ASSERT_TRUE(list.create(platform::style::child | platform::style::visible, {10, 20, 210, 240}, &owner, 7));
        for (const char* entry : {"first", "second", "third"})
            list.addString(entry);
    }

    platform::Window owner;
    ComboBox list;
};

TEST_F(ComboBoxTest, IsAChildWhoseFieldKeepsItsHeightAndWhoseListTakesTheRest)
{
    EXPECT_EQ(owner.child(7), &list);
    EXPECT_FALSE(list.create(platform::style::child, {0, 0, 10, 10}, &owner, 8));
    const platform::Rect shown = list.windowRect();
    EXPECT_EQ(owner.screenToClient({shown.left, shown.top}), (platform::Point{10, 20}));
    EXPECT_EQ(shown.width(), 200);
    EXPECT_LT(shown.height(), 60);
    EXPECT_GE(list.visibleItems(), 5);
    EXPECT_FALSE(qobject_cast<QComboBox*>(platform::widgetOf(list))->isEditable());
}

TEST_F(ComboBoxTest, TheWindowTextIsTheEntryChosenByProgramOrKeyboard)
{
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(1), "second");
    EXPECT_EQ(list.itemText(3), "");
    list.setCurSel(-1);
    EXPECT_EQ(list.curSel(), -1);
    EXPECT_EQ(list.text(), "");
    list.setCurSel(0);
    EXPECT_EQ(list.text(), "first");
    QTest::keyClick(platform::widgetOf(list), Qt::Key_Down);
    EXPECT_EQ(list.curSel(), 1);
    EXPECT_EQ(list.text(), "second");
    QTest::keyClick(platform::widgetOf(list), Qt::Key_End);
    EXPECT_EQ(list.text(), "third");
    list.setCurSel(9);
    EXPECT_EQ(list.curSel(), -1);
}

TEST_F(ComboBoxTest, TheOpenListHidesTheWholeField)
{
    // One entry gives a list lower than the field; the last entry chosen
    // puts the list's end at the field's middle when the list lies over it.
    ComboBox single;
    ASSERT_TRUE(single.create(platform::style::child | platform::style::visible, {10, 120, 210, 240}, &owner, 8));
    single.addString("only");
    single.setCurSel(0);
    list.setCurSel(2);
    auto* ownerWidget = platform::widgetOf(owner);
    ownerWidget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ownerWidget));
    for (ComboBox* box : {&single, &list}) {
        auto* widget = qobject_cast<QComboBox*>(platform::widgetOf(*box));
        box->showDropDown(true);
        ASSERT_TRUE(box->isDroppedDown());
        const QRect popup = widget->view()->window()->geometry();
        const QRect field(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(!popup.intersects(field) || popup.contains(field))
            << box->count() << " entries: the list at " << popup.top() << ".." << popup.bottom() << ", the field at "
            << field.top() << ".." << field.bottom();
        box->showDropDown(false);
    }
}

}  // namespace
