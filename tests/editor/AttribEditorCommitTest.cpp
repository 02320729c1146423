// Tests of the commit cycle: edits reach the object, and the rebuilt tree keeps
// rows, numbers, expansion and selection.
#include "tests/editor/AttribEditorFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/Serialization.h"
#include "Util/Serialization/ValueWrappers.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using namespace attrib_editor_testing;
using Rows = std::vector<std::string>;

struct Element {
    int a = 1;
    int b = 2;
    void serialize(Archive& ar)
    {
        ar.serialize(a, "a", "A");
        ar.serialize(b, "b", "B");
    }
};

struct Sample {
    int number = 5;
    std::vector<Element> elements = std::vector<Element>(2);
    void serialize(Archive& ar)
    {
        ar.serialize(number, "number", "Number");
        ar.serialize(elements, "elements", "Elements");
    }
};

class CommitTest : public AttribEditorTest {
protected:
    void SetUp() override
    {
        AttribEditorTest::SetUp();
        createEditor();
        editor.attachData(Serializeable(sample, "sample", "Sample"));
    }

    CTreeListItem* row(const std::string& text, CTreeListItem* below = nullptr)
    {
        CTreeListCtrl& tree = editor.tree();
        for (CTreeListItem* r = below ? tree.firstChild(below) : tree.firstVisible(); r; r = tree.nextVisible(r))
            if (tree.itemText(r, 0) == text)
                return r;
        return nullptr;
    }


    Sample sample;
};

TEST_F(CommitTest, AnEditIsWrittenToTheObjectAndTheRebuiltTreeKeepsRowsExpansionAndSelection)
{
    CTreeListCtrl& tree = editor.tree();
    EXPECT_EQ(shownRows(tree), (Rows{"Sample", "  Number = 5", "  Elements"}));
    EXPECT_EQ(childTexts(tree, row("Elements")), Rows{"[ Empty ]"});
    CTreeListItem* elements = row("Elements");
    ASSERT_TRUE(tree.expand(elements, platform::TLE_EXPAND));
    CTreeListItem* second = row("[1]");
    ASSERT_TRUE(tree.expand(second, platform::TLE_EXPAND));
    const Rows opened = shownRows(tree);
    std::vector<CTreeListItem*> rowsBefore;
    for (CTreeListItem* r = tree.firstVisible(); r; r = tree.nextVisible(r))
        rowsBefore.push_back(r);
    const TreeNode* treeBefore = editor.rootNode();

    CTreeListItem* b = row("B", second);
    typeValue(b, "7");

    EXPECT_EQ(sample.elements[1].b, 7);
    EXPECT_EQ(editor.changes, 1);
    EXPECT_NE(editor.rootNode(), treeBefore) << "rebuilt from the object";
    Rows expected = opened;
    ASSERT_EQ(expected.back(), "      B = 2");
    expected.back() = "      B = 7";
    EXPECT_EQ(shownRows(tree), expected);
    std::vector<CTreeListItem*> rowsAfter;
    for (CTreeListItem* r = tree.firstVisible(); r; r = tree.nextVisible(r))
        rowsAfter.push_back(r);
    EXPECT_EQ(rowsAfter, rowsBefore) << "every row reused";
    EXPECT_EQ(tree.selectedItems(), std::vector<CTreeListItem*>{b});
    EXPECT_EQ(editor.itemNode(b)->value_, "7");
    EXPECT_EQ(editor.itemNode(b)->parent(), editor.itemNode(second)) << "rows bound to the new tree";
}

TEST_F(CommitTest, ANumberTypedOverTheOldOneReplacesIt)
{
    typeValue(row("Number"), "42");
    EXPECT_EQ(sample.number, 42);
    EXPECT_EQ(editor.tree().itemText(row("Number"), 1), "42");
}

struct Measures {
    float length = 1234567.f;
    double ratio = 0.123456789;
    int count = 5;
    void serialize(Archive& ar)
    {
        ar.serialize(length, "length", "Length");
        ar.serialize(ratio, "ratio", "Ratio");
        ar.serialize(count, "count", "Count");
    }
};

TEST_F(CommitTest, UntouchedNumbersSurviveCommitsAndATextWithoutANumberChangesNothing)
{
    platform::Window status;
    ASSERT_TRUE(status.create("AttribEditorTestHost", "", platform::style::child, platform::Rect{0, 0, 10, 10}, &host, 2));
    editor.statusWnd_ = &status;
    Measures measures;
    editor.attachData(Serializeable(measures, "measures", "Measures"));
    CTreeListCtrl& tree = editor.tree();
    EXPECT_EQ(shownRows(tree), (Rows{"Measures", "  Length = 1234567", "  Ratio = 0.123456789", "  Count = 5"}));

    typeValue(row("Count"), "7");
    typeValue(row("Count"), "8");
    EXPECT_EQ(measures.count, 8);
    EXPECT_EQ(measures.length, 1234567.f);
    EXPECT_EQ(measures.ratio, 0.123456789);
    EXPECT_EQ(editor.changes, 2);

    for (const char* text : {"abc", "nan"}) {
        SCOPED_TRACE(text);
        status.setText("");
        typeValue(row("Count"), text);
        EXPECT_EQ(measures.count, 8);
        EXPECT_EQ(tree.itemText(row("Count"), 1), "8");
        EXPECT_EQ(editor.itemNode(row("Count"))->value_, "8");
        EXPECT_EQ(status.text(), "Введено не число: значение не изменено."_cp1251);
    }
    EXPECT_EQ(editor.changes, 2) << "nothing to commit";
    typeValue(row("Length"), "0.5");
    EXPECT_EQ(measures.length, 0.5f);
    EXPECT_EQ(status.text(), "") << "a commit clears the status line";
    editor.statusWnd_ = nullptr;
}

struct Phase {
    float value = 0.5f;
    void serialize(Archive& ar)
    {
        RangedWrapperf ranged(value, 0.f, 1.f);
        ar.serialize(ranged, "value", "Value");
    }
};

TEST_F(CommitTest, ARangedNumberTakesADecimalCommaAndOutsideItsRangeTheNearestValueWithTheRangeSaid)
{
    platform::Window status;
    ASSERT_TRUE(status.create("AttribEditorTestHost", "", platform::style::child, platform::Rect{0, 0, 10, 10}, &host, 2));
    editor.statusWnd_ = &status;
    Phase phase;
    editor.attachData(Serializeable(phase, "phase", "Phase"));
    const struct {
        const char* typed;
        float stored;
        const char* shown;
        std::string said;
    } cases[] = {
        {"0,3", 0.3f, "0.3", ""},
        {"5", 1.f, "1", "Допустимые значения: от 0 до 1. Взято ближайшее: 1."_cp1251},
        {"-0,5", 0.f, "0", "Допустимые значения: от 0 до 1. Взято ближайшее: 0."_cp1251},
        {"1", 1.f, "1", ""},
        {"abc", 1.f, "1", "Введено не число: значение не изменено."_cp1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        status.setText("");
        typeValue(row("Value"), c.typed);
        EXPECT_EQ(phase.value, c.stored);
        EXPECT_EQ(editor.tree().itemText(row("Value"), 1), c.shown);
        EXPECT_EQ(status.text(), c.said);
    }
    editor.statusWnd_ = nullptr;
}

TEST_F(CommitTest, SeveralSelectedRowsStayAmongSiblings)
{
    CTreeListCtrl& tree = editor.tree();
    tree.expand(row("Elements"), platform::TLE_EXPAND);
    CTreeListItem* first = row("[0]");
    CTreeListItem* second = row("[1]");
    tree.expand(first, platform::TLE_EXPAND);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(first, 0));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(row("A", first), 0));
    EXPECT_EQ(tree.selectedItems(), std::vector<CTreeListItem*>{first}) << "a row of another branch";
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(second, 0));
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{first, second}));
}

}  // namespace
