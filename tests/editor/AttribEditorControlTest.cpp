// The control's window, its style bits, how a person opens branches, the
// hooks a host overrides, the value cell's drawing and the item queries.

#include "tests/editor/AttribEditorFixture.h"

#include "AttribEditor/attribcombobox.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "Platform/Window/WindowSystem.h"
#include "Util/Serialization/Factory.h"
#include "tests/platform/WindowTestSupport.h"

#include <QImage>
#include <QTest>
#include <QTreeView>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace attrib_editor_testing;
using Rows = std::vector<std::string>;

TEST_F(AttribEditorTest, TheColumnsStartInHalvesAndOnlyTheEqualColumnsBitMakesThemFollowTheWidth)
{
    const int arrow = platform::scrollBarArrowWidth();
    // The line and button bits show nothing: the columns are the same with them.
    for (const unsigned style : {0u, 8u, 0x40u, 8u | 0x40u}) {
        SCOPED_TRACE(style);
        editor.destroy();
        createEditor(style);
        CTreeListCtrl& tree = editor.tree();
        EXPECT_EQ(tree.columnHeading(0), "Параметр"_cp1251);
        EXPECT_EQ(tree.columnHeading(1), "Значение"_cp1251);
        const int width = 400 - arrow - 2;
        EXPECT_EQ(tree.columnWidth(0), width / 2);
        EXPECT_EQ(tree.columnWidth(1), width - width / 2);
    }

    // Only with bit 0x10 do the columns follow the width, in equal halves.
    for (const unsigned style : {0u, 0x10u}) {
        SCOPED_TRACE(style);
        editor.destroy();
        createEditor(style);
        CTreeListCtrl& tree = editor.tree();
        const int before = tree.columnWidth(0);
        editor.move(platform::Rect{0, 0, 301, 200});
        EXPECT_EQ(tree.windowRect().width(), 301) << "the tree fills the control";
        if (style) {
            const int column = (301 - arrow - 2) / 2;
            EXPECT_EQ(tree.columnWidth(0), column);
            EXPECT_EQ(tree.columnWidth(1), 301 - arrow - column - 2);
        } else {
            EXPECT_EQ(tree.columnWidth(0), before);
        }
    }
}

TEST_F(AttribEditorTest, WithTheFitBitTheNameColumnWidensForTheLongestLabelAsFarAsTheValuesLeaveRoom)
{
    createEditor(CAttribEditorCtrl::FIT_NAME_COLUMN);
    CTreeListCtrl& tree = editor.tree();
    const std::string longer(24, 'w');
    const std::string longest(200, 'w');
    enum Expect { half, names, allButValues };
    const struct {
        std::string label, value;
        Expect expect;
    } cases[] = {
        {"short", "1", half},
        {longer, "1", names},
        {longest, "1", allButValues},
        {longest, longest, half},  // never narrower than made
    };
    const auto show = [&](const std::string& label, const std::string& value) {
        TreeNode::Handle root = node("root");
        add(add(root.get(), node("group")), node(label.c_str(), NODE_COMBO, value, value + "|2"));
        editor.attachTree(root.get());
    };
    const auto columns = [&] { return editor.clientRect().width() - platform::scrollBarArrowWidth() - 2; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.substr(0, 8) + " = " + c.value.substr(0, 8));
        show(c.label, c.value);
        const int values = tree.widthForTexts(1, true) + 16;  // with the drop-down mark
        const int expected = c.expect == half    ? columns() / 2
                             : c.expect == names ? tree.widthForTexts(0)
                                                 : columns() - values;
        if (c.expect == names) {
            ASSERT_TRUE(expected > columns() / 2 && expected < columns() - values) << expected;
        }
        EXPECT_EQ(tree.columnWidth(0), expected);
        EXPECT_EQ(tree.columnWidth(0) + tree.columnWidth(1), columns());
    }

    // A resize fits the columns again: wide enough, the control gives the
    // names their half.
    show(longer, "1");
    editor.move(platform::Rect{0, 0, 800, 300});
    ASSERT_LT(tree.widthForTexts(0), columns() / 2);
    EXPECT_EQ(tree.columnWidth(0), columns() / 2);
    EXPECT_EQ(tree.columnWidth(0) + tree.columnWidth(1), columns());
}

// object > branch > inner > leaf: how far opening "branch" goes.
TEST_F(AttribEditorTest, OpeningABranchGoesDeeperWithShiftOrStyleBitThirtyTwoButNotWithControl)
{
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("object"));
    TreeNode* branch = add(object, node("branch"));
    TreeNode* inner = add(branch, node("inner"));
    add(inner, node("leaf", NODE_EDIT, "1"));
    const Rows oneLevel{"object", "  branch", "    inner"};
    const Rows subtree{"object", "  branch", "    inner", "      leaf = 1"};
    const struct {
        unsigned style;
        Qt::KeyboardModifiers keys;
        Rows rows;
    } cases[] = {
        {0, {}, oneLevel},
        {0, Qt::ShiftModifier, subtree},
        {0x20, {}, subtree},
        {0x20, Qt::ControlModifier, oneLevel},
        {0x20, Qt::ShiftModifier | Qt::ControlModifier, subtree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", keys " << c.keys.toInt());
        editor.destroy();
        createEditor(c.style);
        editor.attachTree(root.get());
        CTreeListCtrl& tree = editor.tree();
        CTreeListItem* row = findRow(tree, "branch");
        ASSERT_EQ(shownRows(tree), (Rows{"object", "  branch"}));
        // A click on the row's branch mark, the keys held.
        const platform::Rect cell = tree.itemRect(row, 0);
        const QPoint mark = window_testing::toViewport(tree, {cell.left, (cell.top + cell.bottom - 1) / 2}) -
                            QPoint(window_testing::treeViewOf(tree)->indentation() / 2, 0);
        QTest::mouseClick(viewport(), Qt::LeftButton, c.keys, mark);
        EXPECT_EQ(shownRows(tree), c.rows);
        // Let go of the keys: a plain click below the rows.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(5, viewport()->height() - 5));
        EXPECT_FALSE(platform::keyHeld(platform::Key::shift));
    }
}

// Refuses every edit and records what it was asked.
class RefusingEditor : public CAttribEditorCtrl {
public:
    std::vector<std::pair<CTreeListItem*, bool>> asked;
    int selectionChanges = 0;

protected:
    bool canEditItem(CTreeListItem* item, bool middleButton) override
    {
        asked.emplace_back(item, middleButton);
        return false;
    }
    void onSelectionChanged() override { ++selectionChanges; }
};

TEST_F(AttribEditorTest, AHostThatRefusesAnEditGetsTheRowSelectedAndNoEditor)
{
    RefusingEditor refusing;
    ASSERT_TRUE(refusing.create(CAttribEditorCtrl::className, "", platform::style::child | platform::style::visible,
                                platform::Rect{0, 0, 400, 400}, &host, 1001));
    TreeNode::Handle root = node("root");
    add(root.get(), node("text", NODE_EDIT, "t"));
    add(root.get(), node("other", NODE_EDIT, "o"));
    refusing.attachTree(root.get());
    CTreeListCtrl& tree = refusing.tree();
    CTreeListItem* text = findRow(tree, "text");
    QWidget* view = window_testing::treeViewOf(tree)->viewport();
    auto point = [&](CTreeListItem* item, int column) {
        const platform::Rect cell = tree.itemRect(item, column);
        return window_testing::centreInViewport(tree, cell);
    };

    QTest::mouseClick(view, Qt::LeftButton, {}, point(findRow(tree, "other"), 0));
    EXPECT_TRUE(refusing.asked.empty()) << "a name is no value";
    EXPECT_EQ(refusing.selectionChanges, 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, point(text, 1));
    QTest::mouseClick(view, Qt::MiddleButton, {}, point(text, 1));
    EXPECT_EQ(refusing.asked, (std::vector<std::pair<CTreeListItem*, bool>>{{text, false}, {text, true}}));
    EXPECT_FALSE(tree.isEditing());
    EXPECT_FALSE(refusing.editWindow());
    EXPECT_EQ(tree.selectedItems(), std::vector<CTreeListItem*>{text});
    EXPECT_EQ(refusing.selectionChanges, 2);
    refusing.destroy();
}

// A plug-in that edits on its own: its invoke sets the value to "picked".
class PickingPlugin : public TreeEditor {
public:
    bool invoke(TreeNode* node, platform::Window*) override
    {
        node->value_ = "picked";
        return true;
    }
    std::string valueText() const override { return "<" + value_ + ">"; }
    void load(TreeNode* node) override { value_ = node->value_; }

private:
    std::string value_;
};

const TreeEditorFactory::Creator<PickingPlugin> pickingPluginCreator{"AttribEditorTestPicking"};

TEST_F(AttribEditorTest, APluginsOwnEditShowsTheNewValueAndClearsTheStatusLine)
{
    createEditor();
    platform::Window status;
    ASSERT_TRUE(status.create("AttribEditorTestHost", "", platform::style::child, platform::Rect{0, 0, 10, 10}, &host, 2));
    status.setText("working");
    editor.statusWnd_ = &status;
    TreeNode::Handle root = node("root");
    TreeNode* record = add(root.get(), node("record"));
    add(record, node("&picked", NODE_EDIT, "old", "", "AttribEditorTestPicking"));
    editor.attachTree(root.get());
    CTreeListCtrl& tree = editor.tree();
    EXPECT_EQ(shownRows(tree), (Rows{"record: {<old>}", "  picked = <old>"}));

    click(findRow(tree, "picked"), 1);
    EXPECT_FALSE(tree.isEditing()) << "the plug-in edited on its own";
    EXPECT_EQ(editor.itemChanges, 1);
    EXPECT_EQ(shownRows(tree), (Rows{"record: {<picked>}", "  picked = <picked>"}));
    EXPECT_EQ(status.text(), "");
    editor.statusWnd_ = nullptr;
}

// Draws its own cell or its own icon, as told.
class PaintingPlugin : public TreeEditor {
public:
    int iconIndex() const override { return 10; }
    bool postPaint(platform::PaintContext&, int, int, int, int) override { return paintsItself; }
    std::string valueText() const override { return "v"; }
    static inline bool paintsItself = false;
};

const TreeEditorFactory::Creator<PaintingPlugin> paintingPluginCreator{"AttribEditorTestPainting"};

TEST_F(AttribEditorTest, DropDownValuesAndPluginIconsAreMarkedAtTheRightOfTheValue)
{
    createEditor();
    TreeNode::Handle root = node("root");
    add(root.get(), node("choice", NODE_COMBO, "v", "v|w"));
    add(root.get(), node("flags", NODE_CHECK_COMBO, "v", "v|w"));
    add(root.get(), node("text", NODE_EDIT, "v"));
    add(root.get(), node("icon", NODE_EDIT, "v", "", "AttribEditorTestPainting"));
    editor.attachTree(root.get());
    CTreeListCtrl& tree = editor.tree();

    // Whether the 16 pixels at the right of the row's value cell show anything.
    auto marked = [&](const char* label) {
        const QImage shot = window_testing::treeViewOf(tree)->viewport()->grab().toImage();
        const platform::Rect cell = tree.itemRect(findRow(tree, label), 1);
        const QPoint topLeft = window_testing::toViewport(tree, {cell.right - 17, cell.top + 1});
        const QColor background = shot.pixelColor(topLeft.x() - 4, topLeft.y() + 8);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (shot.pixelColor(topLeft + QPoint(x, y)) != background)
                    return true;
        return false;
    };
    EXPECT_TRUE(marked("choice"));
    EXPECT_TRUE(marked("flags"));
    EXPECT_FALSE(marked("text"));
    EXPECT_TRUE(marked("icon"));
    PaintingPlugin::paintsItself = true;
    EXPECT_FALSE(marked("icon")) << "the plug-in painted the cell itself";
    PaintingPlugin::paintsItself = false;

    // The value text keeps clear of the mark.
    platform::CustomDrawRecord record;
    record.item = findRow(tree, "choice");
    record.column = 1;
    record.cell = record.text = platform::Rect{10, 0, 110, 18};
    EXPECT_EQ(tree.customDrawNotifyListener().onPreDrawCell(tree, &record), 0);
    EXPECT_EQ(record.cell.right, 94);
    EXPECT_EQ(record.text.right, 94);
    record.item = findRow(tree, "text");
    record.cell = record.text = platform::Rect{10, 0, 110, 18};
    tree.customDrawNotifyListener().onPreDrawCell(tree, &record);
    EXPECT_EQ(record.cell.right, 110);
}

TEST_F(AttribEditorTest, ItemQueriesTellContainersTheirElementsAndPointers)
{
    createEditor(CAttribEditorCtrl::EXPAND_ALL);
    TreeNode::Handle root = node("root");
    TreeNode* editable = add(root.get(), node("editable", NODE_CONTAINER));
    editable->setDefaultNode(*node("@", NODE_EDIT, "0"));
    add(editable, node("@", NODE_EDIT, "1"));
    TreeNode* fixed = add(root.get(), node("fixed", NODE_CONTAINER));
    add(fixed, node("@", NODE_EDIT, "2"));
    add(root.get(), node("pointer", NODE_POINTER, "Class"));
    TreeNode* box = add(root.get(), node("box"));
    add(box, node("inside", NODE_EDIT));
    editor.attachTree(root.get());
    CTreeListCtrl& tree = editor.tree();

    const struct {
        const char* row;
        bool container, element, pointer;
    } cases[] = {
        {"editable", true, false, false}, {"[0] = 1", false, true, false}, {"fixed", false, false, false},
        {"[0] = 2", false, false, false},  {"pointer", false, false, true}, {"inside", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CTreeListItem* item = nullptr;
        for (CTreeListItem* r = tree.firstVisible(); r && !item; r = tree.nextVisible(r))
            if (rowText(tree, r) == c.row || tree.itemText(r, 0) == c.row)
                item = r;
        ASSERT_TRUE(item);
        EXPECT_EQ(editor.isEditableContainer(item), c.container);
        EXPECT_EQ(editor.isContainerElement(item), c.element);
        EXPECT_EQ(editor.isPointer(item), c.pointer);
    }
    EXPECT_FALSE(editor.isEditableContainer(tree.rootItem()));
    EXPECT_FALSE(editor.isPointer(tree.rootItem()));
    EXPECT_EQ(editor.itemNode(nullptr), nullptr);
    EXPECT_TRUE(responder.requests().empty());
}

// Shows its node as one value: no rows for the children.
class HidingPlugin : public TreeEditor {
public:
    bool hideContent() const override { return true; }
    std::string valueText() const override { return "whole"; }
};

const TreeEditorFactory::Creator<HidingPlugin> hidingPluginCreator{"AttribEditorTestHiding"};

TEST_F(AttribEditorTest, AValueEditorThatHidesTheContentShowsOnePlainRow)
{
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("object"));
    TreeNode* hidden = add(object, node("record", NODE_STRUCT, "", "", "AttribEditorTestHiding"));
    add(hidden, node("part", NODE_EDIT, "1"));
    TreeNode* open = add(object, node("open"));
    TreeNode* inner = add(open, node("inner", NODE_STRUCT, "", "", "AttribEditorTestHiding"));
    add(inner, node("part", NODE_EDIT, "2"));
    for (const unsigned style : {0u, unsigned(CAttribEditorCtrl::EXPAND_ALL)}) {
        SCOPED_TRACE(style);
        editor.destroy();
        createEditor(style);
        editor.attachTree(root.get());
        CTreeListCtrl& tree = editor.tree();
        CTreeListItem* row = findRow(tree, "record");
        ASSERT_TRUE(row);
        EXPECT_EQ(rowText(tree, row), "record = whole");
        EXPECT_EQ(tree.childCount(row), 0) << "no rows and no placeholder";
        EXPECT_EQ(tree.itemImage(row, platform::TLI_EXPANDED), 8);
        tree.expand(findRow(tree, "open"), platform::TLE_EXPAND);
        EXPECT_EQ(tree.childCount(findRow(tree, "inner")), 0);
    }
}

TEST_F(AttribEditorTest, LabelsAndChoicesAreShownTranslatedButTypedValuesAndSummariesAreNot)
{
    TestLanguage language;
    createEditor();
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("Yes"));
    add(object, node("No", NODE_EDIT, "Yes"));
    add(object, node("choice", NODE_COMBO, "Yes", "Yes|No"));
    add(object, node("pointer", NODE_POINTER, "No"));
    add(object, node("flags", NODE_CHECK_COMBO, "Yes|No", "Yes|No"));
    add(object, node("&marked", NODE_COMBO, "No", "Yes|No"));
    editor.attachTree(root.get());
    EXPECT_EQ(shownRows(editor.tree()), (Rows{"Ja: {No}", "  Nein = Yes", "  choice = Ja", "  pointer = Nein",
                                              "  flags = Ja|Nein", "  marked = Nein"}));
}

TEST_F(AttribEditorTest, AFlagListFindsTheStoredFlagsWhateverTheirSpacesAndLetterCase)
{
    createEditor();
    TreeNode::Handle root = node("root");
    add(root.get(), node("flags", NODE_CHECK_COMBO, " A | c", "a|b|c"));
    editor.attachTree(root.get());
    click(findRow(editor.tree(), "flags"), 1);
    auto* box = dynamic_cast<CCheckComboBox*>(editor.editWindow());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->checked(0));
    EXPECT_FALSE(box->checked(1));
    EXPECT_TRUE(box->checked(2));
    EXPECT_EQ(box->text(), "a|c");
    editor.tree().cancelEdit();
    EXPECT_TRUE(window_testing::waitUntil([&] { return !editor.editWindow(); }));
}

struct Counter {
    int number = 5;
    void serialize(Archive& ar) { ar.serialize(number, "number", "Number"); }
};

TEST_F(AttribEditorTest, DetachingEndsTheEditDropsTheRowsAndLetsGoOfTheObject)
{
    createEditor();
    Counter counter;
    editor.attachData(Serializeable(counter, "counter", "Counter"));
    CTreeListCtrl& tree = editor.tree();
    click(findRow(tree, "Number"), 1);
    ASSERT_TRUE(editor.editWindow());

    editor.detachData();
    EXPECT_FALSE(tree.isEditing());
    EXPECT_FALSE(editor.editWindow());
    EXPECT_EQ(tree.firstVisible(), nullptr);
    EXPECT_TRUE(editor.isDataAttached()) << "the tree stays";
    EXPECT_EQ(editor.itemChanges, 0);

    // A tree shown now is edited on its own; the object is no longer written.
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("Counter"));
    add(object, node("Number", NODE_EDIT, "9"));
    editor.attachTree(root.get());
    CTreeListItem* number = findRow(tree, "Number");
    ASSERT_TRUE(number);
    click(number, 1);
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(window_testing::waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(window_testing::waitUntil([&] { return !tree.isEditing() && !editor.editWindow(); }));
    EXPECT_EQ(editor.itemNode(number)->value_, "7");
    EXPECT_EQ(editor.itemChanges, 1);
    EXPECT_EQ(counter.number, 5);
}

}  // namespace
