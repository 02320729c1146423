// Tests of the drop-down list control: its size and list, the window text
// of the chosen entry, and what a screen reader sees of it.
#include "Platform/Window/ComboBox.h"

#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"

#include <QAbstractItemView>
#include <QAccessible>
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

// A field of its own, as a list of flags shows the checked entries.
class JoinedField : public ComboBox {
public:
    std::string fieldText() const override { return "first|third"; }
};

// On this desktop a combo box is named by its field; the window's own name
// stands in when the field is empty.
TEST_F(ComboBoxTest, AScreenReaderSeesAComboBoxNamedByItsFieldHoldingItsEntries)
{
    list.setAccessibleName("Label");
    list.setAccessibleDescription("choice");
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(platform::widgetOf(list));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    list.setCurSel(1);
    EXPECT_EQ(box->text(QAccessible::Name), "second");
    EXPECT_EQ(box->text(QAccessible::Value), "second");
    EXPECT_EQ(box->text(QAccessible::Description), "choice");
    list.setCurSel(-1);
    EXPECT_EQ(box->text(QAccessible::Name), "Label");

    ASSERT_EQ(box->childCount(), 1);
    QAccessibleInterface* entries = box->child(0);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->role(), QAccessible::List);
    EXPECT_EQ(entries->parent(), box);
    EXPECT_EQ(box->indexOfChild(entries), 0);
    ASSERT_EQ(entries->childCount(), 3);
    EXPECT_EQ(entries->child(2)->text(QAccessible::Name), "third");

    EXPECT_TRUE(box->state().collapsed);
    ASSERT_TRUE(box->actionInterface());
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(list.isDroppedDown());
    EXPECT_TRUE(box->state().expanded);
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(list.isDroppedDown());

    JoinedField flags;
    ASSERT_TRUE(flags.create(platform::style::child | platform::style::visible, {10, 80, 210, 300}, &owner, 8));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform::widgetOf(flags))->text(QAccessible::Name), "first|third");
}

// The check marks an owner draws are check boxes to a screen reader.
TEST_F(ComboBoxTest, MarkedEntriesAreCheckBoxesCheckedOrNot)
{
    list.setEntryChecked(0, true);
    list.setEntryChecked(1, true);
    list.setEntryChecked(1, false);
    QAccessibleInterface* entries = QAccessible::queryAccessibleInterface(platform::widgetOf(list))->child(0);
    ASSERT_TRUE(entries);
    const auto state = [&](int index) { return entries->child(index)->state(); };
    EXPECT_TRUE(state(0).checkable);
    EXPECT_TRUE(state(0).checked);
    EXPECT_TRUE(state(1).checkable);
    EXPECT_FALSE(state(1).checked);
    EXPECT_FALSE(state(2).checkable) << "an entry nobody marked is no check box";
    EXPECT_EQ(list.itemText(0), "first") << "the mark leaves the entry's text";
}

}  // namespace
