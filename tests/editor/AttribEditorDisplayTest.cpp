// Tests of what the attribute editor shows: names of elements, placeholders of
// collapsed branches, the style bits, images, what a screen reader hears of a
// row, and the expansion record.
#include "tests/editor/AttribEditorFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/TreeListWidget.h"
#include "Util/Serialization/TypeName.h"
#include "Xbuffer/FileStream.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace attrib_editor_testing;
using Rows = std::vector<std::string>;

TEST_F(AttribEditorTest, NameColumnShowsPositionsOfElementsAndTheSummaryOfMarkedChildren)
{
    // root > list (container of "@") and a record with '&'-marked children.
    TreeNode::Handle root = node("root");
    TreeNode* list = add(root.get(), node("list", NODE_CONTAINER));
    add(list, node("@", NODE_EDIT, "10"));
    add(list, node("@", NODE_EDIT, "11"));
    TreeNode* group = add(root.get(), node("group"));
    add(group, node("@", NODE_EDIT, "x"));
    TreeNode* one = add(root.get(), node("one"));
    add(one, node("&type", NODE_EDIT, "Int"));
    add(one, node("plain", NODE_EDIT, "7"));
    TreeNode* two = add(root.get(), node("two"));
    add(two, node("&a", NODE_EDIT, "1"));
    add(two, node("&b", NODE_COMBO, "Yes", "Yes|No"));

    struct Case {
        unsigned style;
        Rows rows;
    } cases[] = {
        {1, {"list", "  [0] = 10", "  [1] = 11", "group", "  @ = x", "one: {Int}", "  type = Int", "  plain = 7",
             "two: {1, Yes}", "  a = 1", "  b = Yes"}},
        {1 | 4, {"list", "  [0] = 10", "  [1] = 11", "group", "  @ = x", "one", "  type = Int", "  plain = 7", "two",
                 "  a = 1", "  b = Yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        editor.destroy();
        createEditor(c.style);
        editor.attachTree(root.get());
        EXPECT_EQ(shownRows(editor.tree()), c.rows);
    }
}

TEST_F(AttribEditorTest, ACollapsedBranchHoldsOnePlaceholderUntilOpened)
{
    createEditor();
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("root"));
    TreeNode* branch = add(object, node("branch"));
    add(branch, node("leaf", NODE_EDIT, "1"));
    add(branch, node("other", NODE_EDIT, "2"));
    add(object, node("value", NODE_EDIT, "3"));
    editor.attachTree(root.get());
    CTreeListCtrl& tree = editor.tree();

    EXPECT_EQ(shownRows(tree), (Rows{"root", "  branch", "  value = 3"}));
    CTreeListItem* row = findRow(tree, "branch");
    EXPECT_EQ(childTexts(tree, row), Rows{"[ Empty ]"});
    EXPECT_EQ(editor.itemNode(tree.firstChild(row)), nullptr);

    ASSERT_TRUE(tree.expand(row, platform::TLE_EXPAND));
    EXPECT_EQ(childTexts(tree, row), (Rows{"leaf = 1", "other = 2"}));
    ASSERT_TRUE(tree.expand(row, platform::TLE_COLLAPSE));
    EXPECT_EQ(childTexts(tree, row), Rows{"[ Empty ]"});
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(AttribEditorTest, StyleThreeHidesTheObjectLevelAndOpensEveryBranch)
{
    createEditor();
    editor.style_ = 3;
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("object"));
    TreeNode* group = add(object, node("Graphics"));
    TreeNode* inner = add(group, node("Shadows"));
    add(inner, node("kind", NODE_COMBO, "Big", "Small|Big"));
    add(object, node("Volume", NODE_EDIT, "5"));
    editor.attachTree(root.get());
    EXPECT_EQ(shownRows(editor.tree()), (Rows{"Graphics", "  Shadows", "    kind = Big", "Volume = 5"}));
}

TEST_F(AttribEditorTest, ImagesFollowTheKindOfNode)
{
    createEditor();
    TreeNode::Handle root = node("root");
    TreeNode* box = add(root.get(), node("box"));
    add(box, node("x", NODE_EDIT, "1"));
    TreeNode* list = add(root.get(), node("list", NODE_CONTAINER));
    add(list, node("@", NODE_EDIT, "1"));
    add(root.get(), node("choice", NODE_COMBO, "a", "a|b"));
    add(root.get(), node("pointer", NODE_POINTER));
    add(root.get(), node("text", NODE_EDIT));
    editor.attachTree(root.get());
    CTreeListCtrl& tree = editor.tree();
    const struct {
        const char* row;
        int collapsed, expanded;
    } cases[] = {{"box", 0, 1}, {"list", 4, 5}, {"choice", 8, 8}, {"pointer", 9, 9}, {"text", 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CTreeListItem* row = findRow(tree, c.row);
        ASSERT_TRUE(row);
        EXPECT_EQ(tree.itemImage(row, platform::TLI_COLLAPSED), c.collapsed);
        EXPECT_EQ(tree.itemImage(row, platform::TLI_EXPANDED), c.expanded);
        EXPECT_EQ(tree.itemImage(row, platform::TLI_EXPANDED_CURRENT), c.expanded);
    }
}

// The kind of value, its choices or its range: what a sighted player reads
// from the arrow and the status line.
TEST_F(AttribEditorTest, ARowDescribesItsKindAndItsChoicesOrRange)
{
    createEditor();
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("object"));
    TreeNode* ratio = add(object, node("ratio", NODE_EDIT, "0.25", "", typeName<float>()));
    ratio->range_ = TreeNodeRange{0, 1};
    TreeNode* scale = add(object, node("scale", NODE_EDIT, "1", "", typeName<float>()));
    scale->range_ = TreeNodeRange{0.5f, 2.5f};
    add(object, node("count", NODE_EDIT, "3", "", typeName<int>()));
    add(object, node("title", NODE_EDIT, "x", "", typeName<std::string>()));
    add(object, node("mode", NODE_COMBO, "b", "a|b", typeName<int>()));
    add(object, node("shown", NODE_COMBO, "Yes", "Yes|No", typeName<bool>()));
    add(object, node("parts", NODE_CHECK_COMBO, "a", "a|b|c", typeName<int>()));
    add(object, node("group"));
    editor.attachTree(root.get());
    const struct {
        const char* row;
        const char* description;
    } cases[] = {
        {"ratio", "число, от 0 до 1"_cp1251},
        {"scale", "число, от 0.5 до 2.5"_cp1251},
        {"count", "число"_cp1251},
        {"title", "текст"_cp1251},
        {"mode", "выбор: a, b"_cp1251},
        {"shown", "флажок"_cp1251},
        {"parts", "набор флажков: a, b, c"_cp1251},
        {"group", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CTreeListItem* row = findRow(editor.tree(), c.row);
        ASSERT_TRUE(row);
        for (int column : {0, 1})
            EXPECT_EQ(row->data(column, Qt::AccessibleDescriptionRole).toString(), platform::shownText(c.description));
    }
}

TEST_F(AttribEditorTest, ExpansionRecordRoundTrip)
{
    testing_support::ScratchDirectory scratch;
    createEditor();
    TreeNode::Handle root = node("");
    TreeNode* object = add(root.get(), node("root"));
    for (const char* name : {"a", "b", "c"}) {
        TreeNode* branch = add(object, node(name));
        TreeNode* inner = add(branch, node("inner"));
        add(inner, node("leaf", NODE_EDIT, "1"));
    }
    editor.attachTree(root.get());
    CTreeListCtrl& tree = editor.tree();
    tree.expand(findRow(tree, "b"), platform::TLE_EXPAND);
    tree.expand(tree.firstChild(findRow(tree, "b")), platform::TLE_EXPAND);
    const Rows opened = shownRows(tree);
    {
        FileStream out("expansion", FileStream::MODE_WRITE);
        editor.saveExpansion(out);
    }
    EXPECT_EQ(std::filesystem::file_size("expansion"), 4u + opened.size());

    editor.attachTree(root.get());
    tree.expand(findRow(tree, "b"), platform::TLE_COLLAPSE);
    ASSERT_NE(shownRows(tree), opened);
    {
        FileStream in("expansion", FileStream::MODE_READ);
        editor.loadExpansion(in);
    }
    EXPECT_EQ(shownRows(tree), opened);

    // An empty record changes nothing.
    { FileStream out("empty", FileStream::MODE_WRITE); }
    FileStream in("empty", FileStream::MODE_READ, false);
    editor.loadExpansion(in);
    EXPECT_EQ(shownRows(tree), opened);
}

}  // namespace
