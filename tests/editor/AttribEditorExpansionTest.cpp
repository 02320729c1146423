// Which branches are open is the person's choice: a commit or a structure
// command leaves every row open or closed as it was, by node.

#include "tests/editor/ContainerEditFixture.h"

#include "Util/Serialization/EditArchive.h"

#include <QTest>

#include <functional>

namespace {

using namespace container_edit_testing;
using attrib_editor_testing::rowText;

class ExpansionTest : public ContainerEditTest {
protected:
    bool isOpen(const std::string& path)
    {
        CTreeListItem* item = row(path);
        return item && editor.tree().itemState(item, platform::TLIS_EXPANDED) != 0;
    }

    // The element rows below the row at path: "[1]" when closed, "[0] {A = 7, B = 2}" when open.
    Rows elementRows(const std::string& path)
    {
        CTreeListCtrl& tree = editor.tree();
        Rows rows;
        for (CTreeListItem* element = tree.firstChild(row(path)); element; element = tree.nextSibling(element)) {
            std::string text = tree.itemText(element, 0);
            if (tree.itemState(element, platform::TLIS_EXPANDED)) {
                const char* separator = " {";
                for (CTreeListItem* field = tree.firstChild(element); field; field = tree.nextSibling(field)) {
                    text += separator + rowText(tree, field);
                    separator = ", ";
                }
                text += "}";
            }
            rows.push_back(text);
        }
        return rows;
    }

};

TEST_F(ExpansionTest, ABranchClosedInTheMainDialogStaysClosedAfterAnEditElsewhere)
{
    // The main dialog's style opens every branch as it is made.
    start(CAttribEditorCtrl::EXPAND_ALL | CAttribEditorCtrl::HIDE_ROOT_NODE);
    ASSERT_TRUE(isOpen("Blocks") && isOpen("Grid/[1]"));
    editor.tree().expand(row("Blocks"), platform::TLE_COLLAPSE);
    editor.tree().expand(row("Grid/[1]"), platform::TLE_COLLAPSE);

    typeValue(row("Values/[1]"), "25");
    EXPECT_EQ(sample.values[1], 25);
    EXPECT_FALSE(isOpen("Blocks"));
    EXPECT_FALSE(isOpen("Grid/[1]"));
    EXPECT_TRUE(isOpen("Grid/[0]"));
    EXPECT_TRUE(isOpen("Values"));
}

TEST_F(ExpansionTest, OpenSiblingsStayOpenOverTheStructureCommands)
{
    start();
    const struct {
        const char* command;
        std::function<void()> run;
        Rows rows;
    } cases[] = {
        {"Insert on [1]",
         [&] {
             select({"Sample/Blocks/[1]"});
             press(Qt::Key_Insert);
         },
         {"[0] {A = 7, B = 2}", "[1]", "[2]", "[3] {A = 5, B = 6}"}},
        {"Shift+Insert",
         [&] {
             select({"Sample/Blocks"});
             press(Qt::Key_Insert, Qt::ShiftModifier);
         },
         {"[0] {A = 7, B = 2}", "[1]", "[2] {A = 5, B = 6}", "[3]"}},
        {"Delete on [1]",
         [&] {
             select({"Sample/Blocks/[1]"});
             press(Qt::Key_Delete);
         },
         {"[0] {A = 7, B = 2}", "[1] {A = 5, B = 6}"}},
        {"Control+Up on [2]",
         [&] {
             select({"Sample/Blocks/[2]"});
             press(Qt::Key_Up, Qt::ControlModifier);
         },
         {"[0] {A = 7, B = 2}", "[1] {A = 5, B = 6}", "[2]"}},
        {"dragging [2] onto [0]", [&] { drag(row("Sample/Blocks/[2]"), row("Sample/Blocks/[0]")); },
         {"[0] {A = 5, B = 6}", "[1] {A = 7, B = 2}", "[2]"}},
    };
    for (const auto& c : cases) {
        sample = Sample();
        editor.attachData(Serializeable(sample, "sample", "Sample"));
        // The toolkit keeps the modifiers of the last key until the next input:
        // Shift would open whole subtrees below.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, emptySpace());
        editor.tree().expand(row("Sample/Blocks/[0]"), platform::TLE_EXPAND);
        editor.tree().expand(row("Sample/Blocks/[2]"), platform::TLE_EXPAND);
        ASSERT_EQ(elementRows("Sample/Blocks"), (Rows{"[0] {A = 7, B = 2}", "[1]", "[2] {A = 5, B = 6}"}));
        c.run();
        EXPECT_EQ(elementRows("Sample/Blocks"), c.rows) << c.command;
    }
}

TEST_F(ExpansionTest, NewElementsShowTheirPositionsAtOnce)
{
    // Without an object no rebuild follows the command: the rows show the edited tree itself.
    start(0, false);
    EditOArchive archive;
    Serializeable(sample, "sample", "Sample").serialize(archive);
    editor.attachTree(archive.rootNode().get());
    select({"Sample/Values/[1]"});
    press(Qt::Key_Insert);
    select({"Sample/Values"});
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(childRows("Sample/Values"), (Rows{"[0] = 10", "[1] = 0", "[2] = 20", "[3] = 30", "[4] = 0"}));

    Sample read;
    EditIArchive(const_cast<TreeNode*>(editor.rootNode())).serialize(read, "sample", "Sample");
    EXPECT_EQ(read.values, (std::vector<int>{10, 0, 20, 30, 0}));
}

}  // namespace
