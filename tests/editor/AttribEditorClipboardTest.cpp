// Copy and paste through the clipboard that all controls share:
// replacing by type, appending to a list, replacing by place, the targets with nothing selected and the status line.

#include "tests/editor/ContainerEditFixture.h"
#include "tests/platform/WindowTestSupport.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/TreeBlockRebuild.h"

#include <QTest>
#include <QTreeView>

namespace {

using namespace container_edit_testing;
using attrib_editor_testing::childTexts;
using attrib_editor_testing::RecordingEditor;

const std::string copyEntry = "Копировать\tCtrl+C"_cp1251;
const std::string pasteEntry = "Вставить\tCtrl+V"_cp1251;

TEST_F(ContainerEditTest, PasteOntoAnElementOfTheSameTypeReplacesItsContentAndKeepsItsLabel)
{
    start();
    select({"Sample/Blocks/[0]"});
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(status(), "Copy operation completed...");
    ASSERT_EQ(CAttribEditorCtrl::clipboard().children().size(), 1u);
    EXPECT_EQ(CAttribEditorCtrl::clipboard().children()[0]->name_, "@");

    select({"Sample/Blocks/[2]"});
    const int commits = editor.itemChanges;
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{7, 2}, {3, 4}, {7, 2}}));
    EXPECT_EQ(editor.itemChanges, commits + 1);
    EXPECT_EQ(childRows("Sample/Blocks"), (Rows{"[0]", "[1]", "[2]"})) << "the target keeps its position text";
    EXPECT_EQ(childRows("Sample/Blocks/[2]"), (Rows{"A = 7", "B = 2"}));
    EXPECT_EQ(status(), "") << "the commit clears the status line";

    // Control+Insert copies too.
    select({"Sample/Values/[2]"});
    press(Qt::Key_Insert, Qt::ControlModifier);
    select({"Sample/Values/[0]"});
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{30, 20, 30}));
}

TEST_F(ContainerEditTest, PasteOnSeveralRowsOfTheCopiedTypeReplacesEachOfThem)
{
    start();
    select({"Sample/Values/[0]"});
    press(Qt::Key_C, Qt::ControlModifier);
    select({"Sample/Values/[1]", "Sample/Values/[2]"});
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(childRows("Sample/Values"), (Rows{"[0] = 10", "[1] = 10", "[2] = 10"}));
}

TEST_F(ContainerEditTest, PasteWithTheContainerSelectedAppendsACopyThatTheRebuildNumbers)
{
    start();
    select({"Sample/Blocks/[1]"});
    press(Qt::Key_C, Qt::ControlModifier);
    select({"Sample/Blocks"});
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{7, 2}, {3, 4}, {5, 6}, {3, 4}}));
    EXPECT_EQ(childRows("Sample/Blocks"), (Rows{"[0]", "[1]", "[2]", "[3]"}))
        << "rebuilt from the object, the new element shows its position";
    EXPECT_EQ(childRows("Sample/Blocks/[3]"), (Rows{"A = 3", "B = 4"}));

    // A copied block is no element of a list of numbers: nothing happens.
    select({"Sample/Values"});
    const int commits = editor.itemChanges;
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.values.size(), 3u);
    EXPECT_EQ(editor.itemChanges, commits + 1) << "a paste that found no place commits the row all the same";
}

TEST_F(ContainerEditTest, WithoutAnObjectThePastedElementKeepsItsLabel)
{
    start(0, false);
    EditOArchive archive;
    Serializeable(sample, "sample", "Sample").serialize(archive);
    editor.attachTree(archive.rootNode().get());
    select({"Sample/Blocks/[1]"});
    press(Qt::Key_C, Qt::ControlModifier);
    select({"Sample/Blocks"});
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(childRows("Sample/Blocks"), (Rows{"[0]", "[1]", "[2]", "[+]"}));
    EXPECT_EQ(sample.blocks.size(), 3u) << "no object attached";
    EXPECT_EQ(editor.itemNode(row("Sample/Blocks"))->children().size(), 4u);
}

TEST_F(ContainerEditTest, WithNothingSelectedCopyTakesTheTopNode)
{
    start();
    select({"Sample/Values/[0]"});
    const Entries entries = rightClick(emptySpace(), [&](QMenu* menu) { choose(menu, copyEntry); });
    EXPECT_EQ(entries, withHistory({copyEntry, pasteEntry}));
    EXPECT_TRUE(selectedRows().empty()) << "a right click on empty space clears the selection";
    EXPECT_EQ(status(), "Copy operation completed...");
    const TreeNode& clipboard = CAttribEditorCtrl::clipboard();
    ASSERT_EQ(clipboard.children().size(), 1u);
    const TreeNode& top = *clipboard.children()[0];
    EXPECT_EQ(top.name_, "") << "the root itself";
    ASSERT_EQ(top.children().size(), 1u);
    EXPECT_EQ(top.children()[0]->name_, "Sample");

    // The root is no container: pasting it with nothing selected does nothing.
    const int commits = editor.itemChanges;
    rightClick(emptySpace(), [&](QMenu* menu) { choose(menu, pasteEntry); });
    EXPECT_EQ(editor.itemChanges, commits);
    EXPECT_EQ(sample.values.size(), 3u);
}

struct Numbers {
    std::vector<int> values = {1, 2, 3};
    void serialize(Archive& ar) { ar.serialize(values, "values", "Values"); }
};

TEST_F(ContainerEditTest, WithNothingSelectedPasteAppendsToATopContainer)
{
    // A nameless object under HIDE_ROOT_NODE: the top node is the list, whose
    // elements are the top-level rows.
    Numbers numbers;
    start(CAttribEditorCtrl::HIDE_ROOT_NODE, false);
    editor.attachData(Serializeable(numbers, nullptr, nullptr));
    EXPECT_EQ(childTexts(editor.tree()), (Rows{"[0] = 1", "[1] = 2", "[2] = 3"}));
    select({"[1]"});
    press(Qt::Key_C, Qt::ControlModifier);
    rightClick(emptySpace(), [&](QMenu* menu) { choose(menu, pasteEntry); });
    EXPECT_EQ(numbers.values, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(childTexts(editor.tree()), (Rows{"[0] = 1", "[1] = 2", "[2] = 3", "[3] = 2"}));
}

TEST_F(ContainerEditTest, PasteByPlaceFillsEveryMatchingFieldAndReportsTheCount)
{
    start();
    select({"Sample/Blocks/[0]/A"});
    press(Qt::Key_C, Qt::ControlModifier);
    select({"Sample/Blocks/[0]", "Sample/Blocks/[1]", "Sample/Blocks/[2]"});
    const int commits = editor.itemChanges;
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{7, 2}, {7, 4}, {7, 6}}));
    EXPECT_EQ(editor.itemChanges, commits + 3) << "one commit per selected row";
    EXPECT_EQ(status(), "3 paste operations done.");
    EXPECT_EQ(childRows("Sample/Blocks/[1]"), (Rows{"A = 7", "B = 4"}));

    // A field of a block has no place in the lists of numbers.
    select({"Sample/Values", "Sample/Grid"});
    statusLine.setText("-----");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(sample.grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));
    EXPECT_EQ(status(), "") << "committed, nothing reported";

    // Replacing by type comes first: numbers take a copied number whole, whatever its label.
    select({"Sample/Values/[0]", "Sample/Values/[1]"});
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{7, 7, 30}));
    EXPECT_EQ(childRows("Sample/Values"), (Rows{"[0] = 7", "[1] = 7", "[2] = 30"}));
}

TEST_F(ContainerEditTest, AnotherControlPastesWhatOneCopied)
{
    start();
    Sample other;
    RecordingEditor second;
    ASSERT_TRUE(second.create(CAttribEditorCtrl::className, "", platform::style::child | platform::style::visible,
                              platform::Rect{0, 0, 400, 370}, &host, 1001));
    second.attachData(Serializeable(other, "sample", "Sample"));

    select({"Sample/Values/[2]"});
    press(Qt::Key_C, Qt::ControlModifier);
    editor.show(false);
    CTreeListCtrl& tree = second.tree();
    CTreeListItem* values = tree.firstChild(tree.firstChild(tree.rootItem()));
    while (values && tree.itemText(values, 0) != "Values")
        values = tree.nextSibling(values);
    ASSERT_TRUE(values);
    tree.expand(values, platform::TLE_EXPAND);
    CTreeListItem* first = tree.firstChild(values);
    const platform::Rect cell = tree.itemRect(first, 0);
    QWidget* otherViewport = window_testing::treeViewOf(tree)->viewport();
    const QPoint centre = window_testing::centreInViewport(tree, cell);
    QTest::mouseClick(otherViewport, Qt::LeftButton, {}, centre);
    ASSERT_EQ(tree.selectedItems(), std::vector<CTreeListItem*>{first});
    QTest::keyClick(window_testing::treeViewOf(tree), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(other.values, (std::vector<int>{30, 20, 30}));
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
    second.destroy();
}

// A record whose kind decides what its value is, as an option record's type
// decides its value's editor.
bool rebuildKindedRecord(TreeNode& record, const TreeNode& changed)
{
    if (changed.name_ != "Kind" || record.children().size() != 2)
        return false;
    TreeNode& value = *record.children()[1];
    const bool flag = changed.value_ == "flag";
    value.editType_ = flag ? NODE_COMBO : NODE_EDIT;
    value.comboList_ = flag ? "Yes|No" : "";
    value.value_ = flag ? "No" : "0";
    return true;
}
const bool kindedRecordRebuild = registerTreeBlockRebuild("KindedRecord", rebuildKindedRecord);

TEST_F(ContainerEditTest, APastedKindGivesItsRecordTheValueOfThatKindWithoutAnObject)
{
    using attrib_editor_testing::add;
    using attrib_editor_testing::node;
    const struct {
        const char* what;
        std::initializer_list<std::string> targets;
    } cases[] = {
        {"onto the kind", {"Records/First/Kind"}},
        {"onto the record, by place", {"Records/First"}},
        {"onto the kind and the value that its rebuild replaces", {"Records/First/Kind", "Records/First/Value"}},
    };
    start(0, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TreeNode::Handle root = node("");
        TreeNode* records = add(root.get(), node("Records"));
        for (const auto& [label, kind, value] : {std::tuple{"First", "flag", "Yes"}, {"Second", "number", "5"}}) {
            TreeNode* record = add(records, node(label, NODE_STRUCT, "", "", "KindedRecord"));
            add(record, node("Kind", NODE_COMBO, kind, "flag|number", "Kind"));
            const bool flag = std::string(kind) == "flag";
            add(record, node("Value", flag ? NODE_COMBO : NODE_EDIT, value, flag ? "Yes|No" : "", "Value"));
        }
        editor.attachTree(root.get());
        select({"Records/Second/Kind"});
        press(Qt::Key_C, Qt::ControlModifier);
        select(c.targets);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(childRows("Records/First"), (Rows{"Kind = number", "Value = 0"}));
        const TreeNode* shown = editor.itemNode(row("Records/First/Value"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->editType_, NODE_EDIT);
        EXPECT_EQ(childRows("Records/Second"), (Rows{"Kind = number", "Value = 5"}));
    }
}

}  // namespace
