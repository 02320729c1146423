// Moving container elements with the mouse: before another
// element of a container of the same type, to the end of such a container,
// and the targets that refuse the drop.

#include "tests/editor/ContainerEditFixture.h"

namespace {

using namespace container_edit_testing;

TEST_F(ContainerEditTest, AnElementDroppedOnAnotherGoesBeforeIt)
{
    start();
    CTreeListItem* target = row("Sample/Values/[2]");
    const int commits = editor.itemChanges;
    EXPECT_EQ(drag(row("Sample/Values/[0]"), target), target) << "highlighted as the drop target";
    EXPECT_EQ(sample.values, (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(editor.itemChanges, commits + 1) << "one container: one rebuild";
    EXPECT_EQ(childRows("Sample/Values"), (Rows{"[0] = 20", "[1] = 10", "[2] = 30"}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 10"}) << "the moved element";

    // Blocks of one list move with their fields.
    drag(row("Sample/Blocks/[2]"), row("Sample/Blocks/[0]"));
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{5, 6}, {7, 2}, {3, 4}}));
    EXPECT_EQ(selectedRows(), Rows{"[0]"});
}

TEST_F(ContainerEditTest, AnElementDroppedOnAContainerRowOfItsTypeGoesToItsEnd)
{
    start();
    // The inner lists of the grid are lists of numbers, as Values is.
    CTreeListItem* inner = row("Sample/Grid/[0]");
    EXPECT_EQ(drag(row("Sample/Values/[0]"), inner), inner);
    EXPECT_EQ(sample.values, (std::vector<int>{20, 30}));
    EXPECT_EQ(sample.grid, (std::vector<std::vector<int>>{{1, 10}, {2, 3}}));
    EXPECT_EQ(childRows("Sample/Grid/[0]"), (Rows{"[0] = 1", "[1] = 10"}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 10"});
    EXPECT_EQ(editor.tree().parentItem(editor.tree().firstSelected()), row("Sample/Grid/[0]"));

    // Onto its own list: to its end.
    drag(row("Sample/Values/[0]"), row("Sample/Values"));
    EXPECT_EQ(sample.values, (std::vector<int>{30, 20}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 20"});

    // A collapsed list is opened to show the element that came.
    CTreeListItem* second = row("Sample/Grid/[1]");
    editor.tree().expand(second, platform::TLE_COLLAPSE);
    drag(row("Sample/Values/[0]"), second);
    EXPECT_EQ(sample.grid[1], (std::vector<int>{2, 3, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[2] = 30"});
}

TEST_F(ContainerEditTest, OtherTargetsRefuseTheDrop)
{
    start();
    const int commits = editor.itemChanges;
    const struct {
        const char* from;
        const char* to;
    } refused[] = {
        {"Sample/Values/[0]", "Sample/Blocks/[1]"},  // an element of another type of list
        {"Sample/Values/[0]", "Sample/Shape"},
        {"Sample/Values/[0]", "Sample/Blocks/[1]/A"},  // a number, but no element
        {"Sample/Grid/[1]", "Sample/Values/[0]"},    // a list is no element of a list of numbers
        {"Sample/Grid/[1]", "Sample/Values"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        CTreeListItem* from = row(c.from);
        CTreeListItem* to = row(c.to);
        EXPECT_EQ(drag(from, to), nullptr) << "no drop highlight";
    }
    EXPECT_EQ(editor.itemChanges, commits);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(sample.blocks.size(), 3u);
    EXPECT_EQ(sample.grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));

    // Only elements are dragged at all.
    EXPECT_EQ(drag(row("Sample/Values"), row("Sample/Grid/[0]")), nullptr);
    EXPECT_EQ(sample.grid.size(), 2u);
}

// A shelf of folders whose folders hold folders again, as a tree given to
// attachTree may be (such a type cannot be written by EditOArchive, whose
// default element of a list would hold a list with a default element, and so
// on): every list of folders has the same type name.
const char* const folderList = "FolderList";
const char* const folderType = "Folder";

TreeNode::Handle folder(const char* size, std::vector<TreeNode::Handle> inner = {})
{
    using attrib_editor_testing::add;
    using attrib_editor_testing::node;
    TreeNode::Handle result = node("@", NODE_STRUCT, "", "", folderType);
    add(result.get(), node("Size", NODE_EDIT, size, "", "int"));
    TreeNode* list = add(result.get(), node("Folders", NODE_CONTAINER, "", "", folderList));
    TreeNode::Handle prototype = node("[+]", NODE_STRUCT, "", "", folderType);
    add(prototype.get(), node("Size", NODE_EDIT, "0", "", "int"));
    list->setDefaultNode(*prototype);
    for (TreeNode::Handle& child : inner)
        add(list, child);
    return result;
}

// Sizes of the folders of a list, each followed by its own in braces.
std::string shape(const TreeNode* list)
{
    std::string text;
    for (const TreeNode::Handle& element : list->children()) {
        const TreeNode* inner = element->find("Folders");
        text += element->find("Size")->value_ + (inner->empty() ? "" : "{" + shape(inner) + "}") + " ";
    }
    return text;
}

TEST_F(ContainerEditTest, AnElementCannotBeDroppedIntoItsOwnBranch)
{
    using attrib_editor_testing::add;
    using attrib_editor_testing::node;
    start(0, false);
    TreeNode::Handle root = node("");
    TreeNode* shelf = add(root.get(), node("Shelf"));
    TreeNode* list = add(shelf, node("Folders", NODE_CONTAINER, "", "", folderList));
    list->setDefaultNode(*folder("0"));
    add(list, folder("1", {folder("11")}));
    add(list, folder("2"));
    editor.attachTree(root.get());
    const auto shown = [this] { return shape(editor.rootNode()->children()[0]->children()[0].get()); };
    ASSERT_EQ(shown(), "1{11 } 2 ");

    // The folder's own lists are lists of folders, but it cannot go into itself.
    EXPECT_EQ(drag(row("Shelf/Folders/[0]"), row("Shelf/Folders/[0]/Folders")), nullptr);
    EXPECT_EQ(drag(row("Shelf/Folders/[0]"), row("Shelf/Folders/[0]/Folders/[0]")), nullptr);
    EXPECT_EQ(editor.itemChanges, 0);
    EXPECT_EQ(shown(), "1{11 } 2 ");

    // Into a list inside a neighbour's branch it goes, and both places are shown.
    CTreeListItem* target = row("Shelf/Folders/[0]/Folders/[0]");
    EXPECT_EQ(drag(row("Shelf/Folders/[1]"), target), target);
    EXPECT_EQ(shown(), "1{2 11 } ");
    EXPECT_EQ(childRows("Shelf/Folders"), Rows{"[0]"});
    EXPECT_EQ(childRows("Shelf/Folders/[0]/Folders"), (Rows{"[0]", "[1]"}));
    ASSERT_EQ(editor.tree().selectedCount(), 1);
    EXPECT_EQ(editor.tree().firstSelected(), row("Shelf/Folders/[0]/Folders/[0]"));
    EXPECT_EQ(childRows("Shelf/Folders/[0]/Folders/[0]"), (Rows{"Size = 2", "Folders"}));
}

}  // namespace
