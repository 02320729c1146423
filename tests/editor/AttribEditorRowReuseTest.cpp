// A commit on a large open tree rebuilds the tree from the object yet keeps
// every row: none is inserted or deleted, so the view neither flickers nor
// jumps (the timing is bench/AttribEditorCommitBench.cpp's).

#include "tests/editor/AttribEditorFixture.h"

#include "Util/Serialization/Serialization.h"
#include "tests/platform/WindowTestSupport.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

using namespace attrib_editor_testing;
using window_testing::waitUntil;

struct Block {
    int id = 0;
    float weight = 0.5f;
    bool active = true;
    std::string name = "block";
    ComboListString mode{"Hold|Patrol|Attack", "Patrol"};
    void serialize(Archive& ar)
    {
        ar.serialize(id, "id", "Id");
        ar.serialize(weight, "weight", "Weight");
        ar.serialize(active, "active", "Active");
        ar.serialize(name, "name", "Name");
        ar.serialize(mode, "mode", "Mode");
    }
};

struct Scene {
    std::string title = "scene";
    std::vector<Block> blocks = std::vector<Block>(1000);
    void serialize(Archive& ar)
    {
        ar.serialize(title, "title", "Title");
        ar.serialize(blocks, "blocks", "Blocks");
    }
};

std::vector<CTreeListItem*> rowsInDisplayOrder(CTreeListCtrl& tree)
{
    std::vector<CTreeListItem*> rows;
    for (CTreeListItem* row = tree.firstVisible(); row; row = tree.nextVisible(row))
        rows.push_back(row);
    return rows;
}

bool inTree(const TreeNode* node, const TreeNode* root)
{
    while (node && node != root)
        node = node->parent();
    return node == root;
}

TEST_F(AttribEditorTest, ACommitOnALargeOpenTreeInsertsAndDeletesNoRow)
{
    Scene scene;
    for (std::size_t i = 0; i < scene.blocks.size(); ++i)
        scene.blocks[i].id = static_cast<int>(i);
    createEditor(CAttribEditorCtrl::EXPAND_ALL);
    editor.attachData(Serializeable(scene, "scene", "Scene"));
    CTreeListCtrl& tree = editor.tree();
    const std::vector<CTreeListItem*> before = rowsInDisplayOrder(tree);
    ASSERT_EQ(before.size(), 3u + 1000 * 6) << "every block open";

    CTreeListItem* blocks = findRow(tree, "Blocks");
    CTreeListItem* block = tree.childAt(blocks, 600);
    ASSERT_EQ(tree.itemText(block, 0), "[600]");
    CTreeListItem* id = tree.firstChild(block);
    ASSERT_EQ(rowText(tree, id), "Id = 600");
    const TreeNode* treeBefore = editor.rootNode();
    const long inserted = window_testing::insertedRowCount(tree);
    const long deleted = window_testing::deletedRowCount(tree);

    ASSERT_TRUE(editor.beginEdit(id, 1, false));
    ASSERT_TRUE(editor.editWindow());
    auto* edit = qobject_cast<QPlainTextEdit*>(window_testing::widgetOf(*editor.editWindow()));
    ASSERT_TRUE(edit);
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    QScrollBar* scroll = window_testing::treeViewOf(tree)->verticalScrollBar();
    const int scrolled = scroll->value();
    ASSERT_GT(scrolled, 0) << "the edited row is far down";
    QTest::keyClicks(edit, "4242");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing() && !editor.editWindow(); }));

    EXPECT_EQ(scene.blocks[600].id, 4242);
    EXPECT_EQ(editor.itemChanges, 1);
    EXPECT_NE(editor.rootNode(), treeBefore) << "rebuilt from the object";
    EXPECT_EQ(window_testing::insertedRowCount(tree) - inserted, 0);
    EXPECT_EQ(window_testing::deletedRowCount(tree) - deleted, 0);
    EXPECT_TRUE(rowsInDisplayOrder(tree) == before) << "the same rows in the same order";
    EXPECT_EQ(scroll->value(), scrolled) << "the view stays where it was";
    EXPECT_EQ(tree.selectedItems(), std::vector<CTreeListItem*>{id});
    EXPECT_EQ(rowText(tree, id), "Id = 4242");
    EXPECT_EQ(tree.itemText(block, 0), "[600]");
    EXPECT_EQ(rowText(tree, tree.firstChild(tree.childAt(blocks, 999))), "Id = 999");
    for (CTreeListItem* row : before)
        ASSERT_TRUE(inTree(editor.itemNode(row), editor.rootNode())) << "rebound: " << tree.itemText(row, 0);
}

}  // namespace
