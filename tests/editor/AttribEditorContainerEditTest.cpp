// Container commands by key: delete, insert, append, move. Every
// edit is checked in the attached object as well as in the rows.

#include "tests/editor/ContainerEditFixture.h"

#include "tests/platform/WindowTestSupport.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTest>

namespace {

using namespace container_edit_testing;

TEST_F(ContainerEditTest, DeleteSelectsTheFollowingElementThenTheNewLastThenNothing)
{
    start();
    select({"Sample/Values/[1]"});
    int commits = editor.itemChanges;
    press(Qt::Key_Delete);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 30}));
    EXPECT_EQ(editor.itemChanges, commits + 1);
    EXPECT_EQ(childRows("Sample/Values"), (Rows{"[0] = 10", "[1] = 30"}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 30"}) << "the element that took its place";

    press(Qt::Key_Delete);
    EXPECT_EQ(sample.values, std::vector<int>{10});
    EXPECT_EQ(selectedRows(), Rows{"[0] = 10"}) << "the last one went: the new last";

    press(Qt::Key_Delete);
    EXPECT_TRUE(sample.values.empty());
    EXPECT_TRUE(childRows("Sample/Values").empty());
    EXPECT_TRUE(selectedRows().empty()) << "the only one went";

    // Blocks go the same way, their fields with them.
    select({"Sample/Blocks/[0]"});
    press(Qt::Key_Delete);
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{3, 4}, {5, 6}}));
    EXPECT_EQ(selectedRows(), Rows{"[0]"});
    EXPECT_EQ(editor.itemNode(editor.tree().firstSelected())->children()[0]->value_, "3");

    // A row that is no element is left alone.
    select({"Sample/Grid"});
    commits = editor.itemChanges;
    press(Qt::Key_Delete);
    EXPECT_EQ(sample.grid.size(), 2u);
    EXPECT_EQ(editor.itemChanges, commits);
}

TEST_F(ContainerEditTest, DeletingSeveralElementsSelectsWhatFollowsTheLast)
{
    start();
    select({"Sample/Values/[0]", "Sample/Values/[1]"});
    press(Qt::Key_Delete);
    EXPECT_EQ(sample.values, std::vector<int>{30});
    EXPECT_EQ(selectedRows(), Rows{"[0] = 30"});
}

TEST_F(ContainerEditTest, InsertPutsADefaultElementBeforeTheRowAndShiftInsertAppendsOne)
{
    start();
    select({"Sample/Values/[1]"});
    press(Qt::Key_Insert);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 0, 20, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 0"}) << "the new element, before the row it was asked on";
    EXPECT_EQ(childRows("Sample/Values"), (Rows{"[0] = 10", "[1] = 0", "[2] = 20", "[3] = 30"}));

    select({"Sample/Values"});
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 0, 20, 30, 0}));
    EXPECT_EQ(selectedRows(), Rows{"[4] = 0"});

    select({"Sample/Blocks/[1]"});
    press(Qt::Key_Insert);
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{7, 2}, {1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(selectedRows(), Rows{"[1]"});

    // Shift+Insert on a collapsed container opens it to show the new element.
    CTreeListItem* grid = row("Sample/Grid");
    editor.tree().expand(grid, platform::TLE_COLLAPSE);
    select({"Sample/Grid"});
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(sample.grid.size(), 3u);
    EXPECT_TRUE(sample.grid[2].empty());
    EXPECT_EQ(selectedRows(), Rows{"[2]"});

    // Insert on a row that is no element does nothing.
    select({"Sample/Grid"});
    const int commits = editor.itemChanges;
    press(Qt::Key_Insert);
    EXPECT_EQ(editor.itemChanges, commits);
    EXPECT_EQ(sample.grid.size(), 3u);
}

TEST_F(ContainerEditTest, ControlUpAndDownSwapNeighboursAndStopAtTheEnds)
{
    start();
    select({"Sample/Values/[0]"});
    int commits = editor.itemChanges;
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30})) << "the first goes no higher";
    EXPECT_EQ(editor.itemChanges, commits + 1) << "but the command still commits";
    EXPECT_EQ(selectedRows(), Rows{"[0] = 10"});

    select({"Sample/Values/[2]"});
    commits = editor.itemChanges;
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(editor.itemChanges, commits + 1);
    EXPECT_EQ(selectedRows(), Rows{"[2] = 30"}) << "the key does not move the selection either";

    select({"Sample/Values/[0]"});
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 10"}) << "the moved element stays selected";
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(sample.values, (std::vector<int>{20, 30, 10}));
    EXPECT_EQ(selectedRows(), Rows{"[2] = 10"});

    select({"Sample/Blocks/[2]"});
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(sample.blocks, (std::vector<Block>{{7, 2}, {5, 6}, {3, 4}})) << "both keep their whole content";
    EXPECT_EQ(selectedRows(), Rows{"[1]"});
}

// Counts the keys that reach the control's own window past the tree.
class KeyCounter : public QObject {
public:
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++keys;
        return false;
    }
};

TEST_F(ContainerEditTest, EnterAndSpaceOpenTheValueEditorAndGoNoFurther)
{
    start();
    KeyCounter counter;
    window_testing::widgetOf(editor)->installEventFilter(&counter);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        select({"Sample/Values/[1]"});
        press(key);
        ASSERT_TRUE(editor.editWindow());
        EXPECT_TRUE(editor.tree().isEditing());
        EXPECT_EQ(counter.keys, 0) << "a dialog around the control would take Enter for its default button";
        QTest::keyClick(window_testing::widgetOf(*editor.editWindow()), Qt::Key_Escape);
        ASSERT_TRUE(window_testing::waitUntil([&] { return !editor.tree().isEditing(); }));
    }
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
}

TEST_F(ContainerEditTest, ShiftDeleteMakesAPointerNull)
{
    sample.shape = std::make_unique<EditorSquare>();
    start();
    select({"Sample/Shape"});
    EXPECT_EQ(childRows("Sample/Shape"), (Rows{"Size = 1", "Side = 2"}));
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(sample.shape, nullptr);
    EXPECT_TRUE(childRows("Sample/Shape").empty());
    EXPECT_EQ(attrib_editor_testing::rowText(editor.tree(), row("Sample/Shape")), "Shape");
}

}  // namespace
