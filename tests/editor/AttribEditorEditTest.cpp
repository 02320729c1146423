// Tests of editing values in place: which clicks open an editor, choices and
// flags, Escape, multi-line text, a number's range and a plug-in's control.
#include "tests/editor/AttribEditorFixture.h"

#include "AttribEditor/CustomEdit.h"
#include "AttribEditor/attribcombobox.h"
#include "Platform/CodePage1251.h"
#include "Platform/WindowStyles.h"
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/TypeName.h"
#include "tests/platform/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

using namespace attrib_editor_testing;
using window_testing::waitUntil;
using Rows = std::vector<std::string>;

class EditTest : public AttribEditorTest {
protected:
    void SetUp() override
    {
        AttribEditorTest::SetUp();
        createEditor();
    }

    // Shows one level of the given nodes under a nameless root.
    void show(const std::vector<TreeNode::Handle>& nodes)
    {
        root = node("");
        TreeNode* object = add(root.get(), node("object"));
        for (const TreeNode::Handle& n : nodes)
            add(object, n);
        editor.attachTree(root.get());
    }

    TreeNode* shown(const char* label) { return editor.itemNode(row(label)); }
    CTreeListItem* row(const char* label) { return findRow(editor.tree(), label); }

    QComboBox* openCombo(const char* label)
    {
        click(row(label), 1);
        auto* combo = editor.editWindow() ? qobject_cast<QComboBox*>(window_testing::widgetOf(*editor.editWindow())) : nullptr;
        EXPECT_TRUE(combo);
        if (combo) {
            EXPECT_TRUE(waitUntil([&] { return combo->view()->isVisible(); }));
        }
        return combo;
    }

    void clickEntry(QComboBox* combo, int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QAbstractItemView* list = combo->view();
        QTest::mouseClick(list->viewport(), button, {}, list->visualRect(list->model()->index(index, 0)).center());
    }

    bool editEnded()
    {
        return waitUntil([&] { return !editor.tree().isEditing() && !editor.editWindow(); });
    }

    TreeNode::Handle root;
};

TEST_F(EditTest, AClickOnAValueOpensItsEditorAndAClickOnANameDoesNot)
{
    show({node("choice", NODE_COMBO, "a", "a|b"), node("flags", NODE_CHECK_COMBO, "a", "a|b"),
          node("text", NODE_EDIT, "t"), node("box"), node("pointer", NODE_POINTER), node("list", NODE_CONTAINER)});
    for (const char* label : {"choice", "flags", "text", "box", "pointer", "list"}) {
        SCOPED_TRACE(label);
        click(row(label), 0);
        EXPECT_FALSE(editor.tree().isEditing());
        EXPECT_FALSE(editor.editWindow());
    }
    const struct {
        const char* label;
        bool opens;
    } cases[] = {{"choice", true}, {"flags", true}, {"text", true}, {"box", false}, {"pointer", false}, {"list", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        click(row(c.label), 1);
        EXPECT_EQ(editor.tree().isEditing(), c.opens);
        EXPECT_EQ(editor.editWindow() != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(editor.tree().editItem(), row(c.label));
            EXPECT_EQ(editor.tree().selectedItems(), std::vector<CTreeListItem*>{row(c.label)});
        }
        editor.tree().cancelEdit();
        EXPECT_TRUE(editEnded());
    }
    EXPECT_EQ(editor.itemChanges, 0);
}

TEST_F(EditTest, AChoiceStoresItsKeyWhileTheTranslationIsShown)
{
    TestLanguage language;
    show({node("flag", NODE_COMBO, "Yes", "Yes|No")});
    EXPECT_EQ(editor.tree().itemText(row("flag"), 1), "Ja");

    QComboBox* combo = openCombo("flag");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), "Nein");
    EXPECT_EQ(combo->currentIndex(), 0);
    clickEntry(combo, 1);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("flag")->value_, "No");
    EXPECT_EQ(editor.tree().itemText(row("flag"), 1), "Nein");
    EXPECT_EQ(editor.itemChanges, 1);
}

TEST_F(EditTest, AnUnmatchedValueOpensOnTheFirstChoiceAndTheLaterOfTwoEqualTranslations)
{
    TestLanguage language;
    show({node("unmatched", NODE_COMBO, "zzz", "x|y"), node("twins", NODE_COMBO, "twin2", "twin1|twin2|c")});

    QComboBox* combo = openCombo("unmatched");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    clickEntry(combo, 0);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("unmatched")->value_, "x");

    combo = openCombo("twins");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
    editor.tree().cancelEdit();
    ASSERT_TRUE(editEnded());
    // Mapping the shown text back takes the first choice that shows it.
    EXPECT_EQ(CAttribEditorCtrl::reverseTranslate("Twin", {"twin1", "twin2", "c"}), "twin1");
    bool found = true;
    EXPECT_EQ(CAttribEditorCtrl::reverseTranslate("Other", {"a", "b"}, &found), "Other");
    EXPECT_FALSE(found);
}

TEST_F(EditTest, TheFlagListTogglesKeepsOpenAndAcceptsWhenItCloses)
{
    show({node("flags", NODE_CHECK_COMBO, "a|c", "a|b|c")});
    QComboBox* combo = openCombo("flags");
    ASSERT_TRUE(combo);
    auto* box = dynamic_cast<CCheckComboBox*>(editor.editWindow());
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->checked(0));
    EXPECT_FALSE(box->checked(1));
    EXPECT_TRUE(box->checked(2));
    EXPECT_EQ(box->text(), "a|c");

    clickEntry(combo, 0);
    QTest::qWait(20);
    EXPECT_TRUE(combo->view()->isVisible()) << "a click keeps the list open";
    EXPECT_FALSE(box->checked(0));
    EXPECT_EQ(box->text(), "c");
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("flags")->value_, "c");

    // Right clicks: all on while any is off, then all off; nothing checked stores nothing.
    combo = openCombo("flags");
    ASSERT_TRUE(combo);
    box = dynamic_cast<CCheckComboBox*>(editor.editWindow());
    clickEntry(combo, 1, Qt::RightButton);
    EXPECT_EQ(box->text(), "a|b|c");
    clickEntry(combo, 1, Qt::RightButton);
    EXPECT_EQ(box->text(), "");
    // Space toggles the highlighted entry.
    QTest::keyClick(combo->view(), Qt::Key_Space);
    ASSERT_GE(box->listCurrent(), 0);
    EXPECT_EQ(box->text(), box->itemText(box->listCurrent()));
    QTest::keyClick(combo->view(), Qt::Key_Space);
    EXPECT_EQ(box->text(), "");
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("flags")->value_, "");
    EXPECT_EQ(editor.itemChanges, 2);
}

TEST_F(EditTest, TheFlagListsHighlightedEntryIsDrawnSelectedUnderItsCheckBox)
{
    show({node("flags", NODE_CHECK_COMBO, "a|c", "a|b|c")});
    QComboBox* combo = openCombo("flags");
    ASSERT_TRUE(combo);
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(combo->model()->index(1, 0));
    const QImage shot = list->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return shot.pixelColor(QPoint(x, y) * ratio); };
    for (const int entry : {0, 1}) {
        // Beside the box, as at the entry's far end: the entry's own background.
        const QRect rect = list->visualRect(combo->model()->index(entry, 0));
        const int y = rect.center().y();
        const QColor background = pixel(rect.right() - 2, y);
        EXPECT_EQ(pixel(rect.left() + 1, y), background) << "entry " << entry;
        EXPECT_NE(pixel(rect.left() + rect.height() / 2 + 2, y), background) << "entry " << entry << " shows its box";
    }
    const auto leftEdge = [&](int entry) {
        const QRect rect = list->visualRect(combo->model()->index(entry, 0));
        return pixel(rect.left() + 1, rect.center().y());
    };
    EXPECT_NE(leftEdge(1), leftEdge(0)) << "the highlighted entry looks selected";
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(editEnded());
}

TEST_F(EditTest, EscapeChangesNothingAndCommitsNothing)
{
    show({node("choice", NODE_COMBO, "a", "a|b"), node("text", NODE_EDIT, "t")});
    QComboBox* combo = openCombo("choice");
    ASSERT_TRUE(combo);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(editEnded());

    click(row("text"), 1);
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, "changed");
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(editEnded());

    EXPECT_EQ(shown("choice")->value_, "a");
    EXPECT_EQ(shown("text")->value_, "t");
    EXPECT_EQ(editor.tree().itemText(row("text"), 1), "t");
    EXPECT_EQ(editor.itemChanges, 0);
}

TEST_F(EditTest, ControlEnterAddsALineAndTheBoxGrows)
{
    show({node("text", NODE_EDIT, "12")});
    click(row("text"), 1);
    auto* box = dynamic_cast<CCustomEdit*>(editor.editWindow());
    ASSERT_TRUE(box);
    auto* edit = qobject_cast<QPlainTextEdit*>(window_testing::widgetOf(*box));
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    const int oneLine = edit->height();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, "3");
    EXPECT_TRUE(editor.tree().isEditing());
    EXPECT_EQ(edit->height(), 2 * oneLine + 1) << "one row more";
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("text")->value_, "12\n3");
    EXPECT_EQ(editor.itemChanges, 1);
}

// Tab leaves the edit box as it leaves any control, and the focus leaving
// takes the text: no tab byte ends up in the value.
TEST_F(EditTest, TabLeavesTheEditBoxAndTakesTheTextWithoutATab)
{
    show({node("text", NODE_EDIT, "12")});
    click(row("text"), 1);
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, "34");
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("text")->value_, "34");
    EXPECT_EQ(editor.itemChanges, 1);
}

// The range is said while the number is being edited, on the host's range
// line where it has one, else on its status line, and to screen readers by
// the edit box; when the edit ends, by Escape or by Enter, the line shows
// what it showed before.
TEST_F(EditTest, ARangedNumbersEditorSaysItsRangeUntilTheEditEnds)
{
    TreeNode::Handle ranged = node("ranged", NODE_EDIT, "1", "", typeName<float>());
    ranged->range_ = TreeNodeRange{0.5f, 2.f};
    show({ranged, node("plain", NODE_EDIT, "1", "", typeName<float>()), node("count", NODE_EDIT, "3", "", typeName<int>()),
          node("choice", NODE_COMBO, "a", "a|b")});
    platform::Window status;
    platform::Window line;
    for (platform::Window* window : {&status, &line})
        ASSERT_TRUE(window->create("AttribEditorTestHost", "", platform::style::child, platform::Rect{0, 0, 10, 10}, &host, 2));
    const std::string said = "Допустимые значения: от 0.5 до 2."_cp1251;
    const std::string before = "Copy operation completed...";

    const struct {
        const char* label;
        bool rangeLine;
        bool byEscape;
        std::string onStatus, onLine;  // while the editor is open
    } cases[] = {
        {"ranged", false, true, said, ""},
        {"ranged", false, false, said, ""},
        {"ranged", true, true, before, said},
        {"plain", false, true, before, ""},
        {"count", true, true, before, ""},
        {"choice", true, true, before, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.rangeLine ? " with a range line" : "") + (c.byEscape ? ", Escape" : ", Enter"));
        status.setText(before);
        editor.statusWnd_ = &status;
        editor.rangeWnd_ = c.rangeLine ? &line : nullptr;
        click(row(c.label), 1);
        ASSERT_TRUE(editor.editWindow());
        QWidget* edit = window_testing::widgetOf(*editor.editWindow());
        EXPECT_EQ(status.text(), c.onStatus);
        EXPECT_EQ(line.text(), c.onLine);
        EXPECT_EQ(window_testing::typedText(edit->accessibleDescription()), std::string(c.label) == "ranged" ? said : "");
        if (auto* combo = qobject_cast<QComboBox*>(edit))
            QTest::keyClick(combo->view(), Qt::Key_Escape);
        else
            QTest::keyClick(edit, c.byEscape ? Qt::Key_Escape : Qt::Key_Return);
        ASSERT_TRUE(editEnded());
        EXPECT_EQ(status.text(), before) << "the value is unchanged: nothing committed";
        EXPECT_EQ(line.text(), "");
    }
    editor.statusWnd_ = nullptr;
    editor.rangeWnd_ = nullptr;
}

// A plug-in whose in-place control is an edit box; its value is the control's text.
struct PluginValue {};

class TextPlugin : public TreeEditor {
public:
    platform::Window* createControl(platform::Window* parent, const platform::Rect& cell) override
    {
        auto* edit = new CCustomEdit;
        if (!edit->create(1u | 4u, cell, parent, 0)) {
            delete edit;
            return nullptr;
        }
        edit->setText(value_);
        return edit;
    }
    std::string valueText() const override { return "<" + value_ + ">"; }
    void load(TreeNode* node) override { value_ = node->value_; }
    void applyControl(TreeNode* node, platform::Window* control) override { node->value_ = value_ = control->text(); }

private:
    std::string value_;
};

const TreeEditorFactory::Creator<TextPlugin> textPluginCreator{"AttribEditorTestPlugin"};

TEST_F(EditTest, APluginsControlIsReadBackEvenOnEscape)
{
    show({node("plugged", NODE_EDIT, "old", "", "AttribEditorTestPlugin")});
    EXPECT_EQ(editor.tree().itemText(row("plugged"), 1), "<old>");
    click(row("plugged"), 1);
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "er");
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("plugged")->value_, "older");
    EXPECT_EQ(editor.tree().itemText(row("plugged"), 1), "<older>");
    EXPECT_EQ(editor.itemChanges, 1);
}

}  // namespace
