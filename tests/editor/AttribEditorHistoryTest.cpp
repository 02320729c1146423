// Undo and redo in the attribute editor control: each value edit and structure
// command is one step, undone and redone by keys and by the context menu with
// the object, the open rows and the selection as they were; and the modified
// flag that follows the history.

#include "tests/editor/ContainerEditFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/EditArchive.h"
#include "tests/serialization/EditTreeSupport.h"

#include <functional>
#include <sstream>

namespace {

using namespace container_edit_testing;
using attrib_editor_testing::shownRows;

class HistoryTest : public ContainerEditTest {
protected:
    // The sample's blocks and values, as "7,2 3,4 5,6 | 10 20 30".
    std::string object() const
    {
        std::ostringstream text;
        for (const Block& block : sample.blocks)
            text << block.a << ',' << block.b << ' ';
        text << '|';
        for (const int value : sample.values)
            text << ' ' << value;
        return text.str();
    }
};

// prepare opens and selects rows; act makes the step.
struct Step {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> act;
    std::string after;
};

TEST_F(HistoryTest, EachStepIsUndoneAndRedoneWithTheObjectTheOpenRowsAndTheSelection)
{
    start();
    const std::vector<Step> steps = {
        {"a value edit", [this] { select({"Sample/Values/[1]"}); },
         [this] { typeValue(row("Sample/Values/[1]"), "25"); }, "7,2 3,4 5,6 | 10 25 30"},
        {"a delete", [this] { select({"Sample/Values/[0]"}); }, [this] { press(Qt::Key_Delete); },
         "7,2 3,4 5,6 | 25 30"},
        {"a move",
         [this] {
             row("Sample/Blocks/[2]/A");  // opens the block
             select({"Sample/Blocks/[2]"});
         },
         [this] { press(Qt::Key_Up, Qt::ControlModifier); }, "7,2 5,6 3,4 | 25 30"},
        {"a paste onto two elements",
         [this] {
             select({"Sample/Blocks/[1]"});
             press(Qt::Key_C, Qt::ControlModifier);
             select({"Sample/Blocks/[0]", "Sample/Blocks/[2]"});
         },
         [this] { press(Qt::Key_V, Qt::ControlModifier); }, "5,6 5,6 5,6 | 25 30"},
    };
    struct Before {
        std::string object;
        Rows shown;
        Rows selected;
    };
    std::vector<Before> before;
    for (const Step& step : steps) {
        step.prepare();
        before.push_back({object(), shownRows(editor.tree()), selectedRows()});
        step.act();
        EXPECT_EQ(object(), step.after) << step.what;
    }
    for (std::size_t i = steps.size(); i-- > 0;) {
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(object(), before[i].object) << "undo of " << steps[i].what;
        EXPECT_EQ(shownRows(editor.tree()), before[i].shown) << "undo of " << steps[i].what;
        EXPECT_EQ(selectedRows(), before[i].selected) << "undo of " << steps[i].what;
    }
    EXPECT_FALSE(editor.canUndo());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Both keys of redo.
        press(i % 2 ? Qt::Key_Y : Qt::Key_Z, i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(object(), steps[i].after) << "redo of " << steps[i].what;
    }
    EXPECT_FALSE(editor.canRedo());
}

// A tree attached as given is the history's first state and is never
// changed; each step shares what it left alone with the step before. Undo
// and redo give every state exactly, as the plain history of whole copies
// does.
TEST_F(HistoryTest, OnAGivenTreeEveryStateComesBackExactlyAsWithWholeCopies)
{
    start(0, false);
    EditOArchive out;
    Serializeable(sample, "sample", "Sample").serialize(out);
    const TreeNode::ConstHandle given = out.rootNode();
    const std::string givenText = testing_support::dump(*given);

    const std::vector<Step> steps = {
        {"a value edit", [this] { select({"Sample/Values/[1]"}); },
         [this] { typeValue(row("Sample/Values/[1]"), "25"); }, ""},
        {"an insert", [this] { select({"Sample/Values/[0]"}); }, [this] { press(Qt::Key_Insert); }, ""},
        {"a delete", [this] { select({"Sample/Blocks/[0]"}); }, [this] { press(Qt::Key_Delete); }, ""},
        {"a move", [this] { select({"Sample/Blocks/[1]"}); }, [this] { press(Qt::Key_Up, Qt::ControlModifier); }, ""},
        {"a nested edit", [this] { select({"Sample/Grid/[1]/[0]"}); },
         [this] { typeValue(row("Sample/Grid/[1]/[0]"), "9"); }, ""},
    };
    std::vector<std::string> statesByMode[2];
    for (const bool shared : {true, false}) {
        editor.setSharedHistory(shared);
        editor.attachTree(given);
        std::vector<std::string>& states = statesByMode[shared ? 0 : 1];
        states.push_back(testing_support::dump(*editor.rootNode()));
        for (const Step& step : steps) {
            step.prepare();
            step.act();
            states.push_back(testing_support::dump(*editor.rootNode()));
            EXPECT_NE(states.back(), states[states.size() - 2]) << step.what << " changed nothing";
        }
        for (std::size_t i = steps.size(); i-- > 0;) {
            editor.undo();
            EXPECT_EQ(testing_support::dump(*editor.rootNode()), states[i]) << "undo of " << steps[i].what;
        }
        EXPECT_FALSE(editor.canUndo());
        EXPECT_TRUE(editor.rootNode()->sameTree(*given)) << "back at the start, to the last detail";
        EXPECT_FALSE(editor.modified());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            editor.redo();
            EXPECT_EQ(testing_support::dump(*editor.rootNode()), states[i + 1]) << "redo of " << steps[i].what;
        }
        EXPECT_EQ(testing_support::dump(*given), givenText) << "the given tree is never changed";
        EXPECT_NE(editor.rootNode(), given.get()) << "the control edits a copy";
    }
    EXPECT_EQ(statesByMode[0], statesByMode[1]) << "the shared history and the plain one agree";
}

TEST_F(HistoryTest, TheEntriesAreGreyedWithNothingToUndoOrRedoAndANewStepDropsTheRedo)
{
    start();
    CTreeListItem* values = row("Sample/Values");
    EXPECT_EQ(entryState(values, undoEntry), false);
    EXPECT_EQ(entryState(values, redoEntry), false);

    select({"Sample/Values"});
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(object(), "7,2 3,4 5,6 | 10 20 30 0");
    EXPECT_EQ(entryState(values, undoEntry), true);
    EXPECT_EQ(entryState(values, redoEntry), false);

    rightClick(row("Sample/Values"), [&](QMenu* menu) { choose(menu, undoEntry); });
    EXPECT_EQ(object(), "7,2 3,4 5,6 | 10 20 30");
    EXPECT_EQ(entryState(row("Sample/Values"), undoEntry), false);
    EXPECT_EQ(entryState(row("Sample/Values"), redoEntry), true);
    rightClick(row("Sample/Values"), [&](QMenu* menu) { choose(menu, redoEntry); });
    EXPECT_EQ(object(), "7,2 3,4 5,6 | 10 20 30 0");

    press(Qt::Key_Z, Qt::ControlModifier);
    select({"Sample/Values"});
    rightClick(row("Sample/Values"), [&](QMenu* menu) { choose(menu, "Очистить список"_cp1251); });
    EXPECT_EQ(object(), "7,2 3,4 5,6 |");
    EXPECT_FALSE(editor.canRedo()) << "a new step after an undo";

    // The history is the attached object's.
    Sample other;
    editor.attachData(Serializeable(other, "sample", "Sample"));
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(entryState(row("Sample/Values"), undoEntry), false);
}

TEST_F(HistoryTest, ModifiedFollowsTheStepsTheUndosAndTheSavedMark)
{
    start();
    EXPECT_FALSE(editor.modified());
    // Undo needs no selection; with nothing to undo it changes nothing.
    editor.tree().selectItem(nullptr);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(editor.changes, 0);

    select({"Sample/Values/[0]"});
    press(Qt::Key_Delete);
    EXPECT_TRUE(editor.modified());
    // Each key, then whether modified() holds after it (and in onChanged).
    const std::pair<Qt::KeyboardModifiers, bool> keys[] = {
        {Qt::ControlModifier, false},  // back where it was attached
        {Qt::ControlModifier | Qt::ShiftModifier, true},
    };
    editor.tree().selectItem(nullptr);
    for (const auto& [modifiers, modified] : keys) {
        press(Qt::Key_Z, modifiers);
        EXPECT_EQ(editor.modified(), modified);
        EXPECT_EQ(editor.modifiedAtChange, modified);
    }

    editor.markSaved();
    EXPECT_FALSE(editor.modified());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(editor.modified()) << "differs from what was saved";
    EXPECT_TRUE(editor.modifiedAtChange);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.modifiedAtChange);

    Sample other;
    editor.attachData(Serializeable(other, "sample", "Sample"));
    EXPECT_FALSE(editor.modified());
}

}  // namespace
