// Tests of editing values in place: which clicks open an editor, choices and
// flags, Escape, multi-line text, a number's range, a plug-in's control, and
// the editors as a screen reader finds them.
#include "tests/editor/AttribEditorFixture.h"

#include "AttribEditor/CellEditor.h"
#include "AttribEditor/CustomEdit.h"
#include "AttribEditor/attribcombobox.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/TypeName.h"
#include "tests/platform/WindowTestSupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <optional>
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
    EXPECT_EQ(attrib_editor::choiceShownAs("Twin", {"twin1", "twin2", "c"}), "twin1");
    EXPECT_EQ(attrib_editor::choiceShownAs("Other", {"a", "b"}), std::nullopt);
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
// line where it has one, else on its status line; when the edit ends, by
// Escape or by Enter, the line shows what it showed before.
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

// The editors a screen reader reaches are named by their row and tell what
// the row tells, and a value written through them counts as a typed one.
TEST_F(EditTest, AScreenReaderHearsTheEditorsRowAndValueAndWritesThroughIt)
{
    TreeNode::Handle ratio = node("ratio", NODE_EDIT, "0.25", "", typeName<float>());
    ratio->range_ = TreeNodeRange{0, 1};
    show({ratio, node("mode", NODE_COMBO, "b", "a|b|c", typeName<int>())});

    click(row("ratio"), 1);
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(waitUntil([&] { return edit->hasFocus(); }));
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(edit);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->role(), QAccessible::EditableText);
    EXPECT_EQ(text->text(QAccessible::Name), "ratio");
    EXPECT_EQ(text->text(QAccessible::Description), platform::shownText("число, от 0 до 1"_cp1251));
    ASSERT_TRUE(text->textInterface() && text->editableTextInterface());
    const int length = text->textInterface()->characterCount();
    EXPECT_EQ(text->textInterface()->text(0, length), "0.25");
    text->editableTextInterface()->replaceText(0, length, "0.75");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(editEnded());
    EXPECT_EQ(shown("ratio")->value_, "0.75");

    QComboBox* combo = openCombo("mode");
    ASSERT_TRUE(combo);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), "b") << "a combo box is named by its value";
    EXPECT_EQ(box->text(QAccessible::Description), platform::shownText("выбор: a, b, c"_cp1251));
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "mode");
    QAccessibleInterface* entries = box->child(0);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->childCount(), 3);
    EXPECT_EQ(entries->child(1)->text(QAccessible::Name), "b");
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(editEnded());
    // The closed list leaves the window inactive here; it is the rows that
    // have the keyboard when it is active again.
    QWidget* rows = window_testing::widgetOf(editor.tree());
    EXPECT_EQ(rows->window()->focusWidget(), rows);
}

// The flag list's entries are check boxes to a screen reader, checked as the
// list draws them, whichever way they were toggled.
TEST_F(EditTest, TheFlagListsEntriesAreCheckBoxesThatFollowItsChecks)
{
    show({node("flags", NODE_CHECK_COMBO, "a|c", "a|b|c")});
    QComboBox* combo = openCombo("flags");
    ASSERT_TRUE(combo);
    auto* box = dynamic_cast<CCheckComboBox*>(editor.editWindow());
    ASSERT_TRUE(box);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo);
    EXPECT_EQ(list->text(QAccessible::Name), "a|c") << "the field's text, not the highlighted entry";
    QAccessibleInterface* entries = list->child(0);
    ASSERT_TRUE(entries);
    const auto heard = [&] {
        std::vector<bool> checks;
        for (int i = 0; i < entries->childCount(); ++i)
            checks.push_back(entries->child(i)->state().checked);
        return checks;
    };
    const auto drawn = [&] { return std::vector<bool>{box->checked(0), box->checked(1), box->checked(2)}; };
    EXPECT_EQ(heard(), (std::vector<bool>{true, false, true}));
    clickEntry(combo, 0);
    EXPECT_EQ(heard(), drawn());
    EXPECT_FALSE(box->checked(0));
    clickEntry(combo, 1, Qt::RightButton);
    EXPECT_EQ(heard(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(list->text(QAccessible::Name), "a|b|c");
    // A click on the drawn check box itself makes that entry the current
    // one, as a click beside it does, and Space toggles it back.
    QAbstractItemView* view = combo->view();
    const QRect third = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(third.left() + 4, third.center().y()));
    EXPECT_FALSE(box->checked(2));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_TRUE(box->checked(2));
    EXPECT_EQ(heard(), drawn());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(editEnded());
}

// A plug-in whose in-place control is an edit box; its value is the control's text.
struct PluginValue {};

class TextPlugin : public TreeEditor {
public:
    std::unique_ptr<platform::Window> createControl(platform::Window* parent, const platform::Rect& cell) override
    {
        auto edit = std::make_unique<CCustomEdit>();
        if (!edit->create(1u | 4u, cell, parent, 0))
            return nullptr;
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
