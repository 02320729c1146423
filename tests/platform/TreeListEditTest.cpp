// Tests of the tree-list control's in-place editing and of dragging rows.
#include "tests/platform/TreeListFixture.h"

#include "tests/platform/WindowTestSupport.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

using namespace platform;
using tree_list_testing::Event;
using tree_list_testing::TreeListTest;
using window_testing::waitUntil;

// An editor window as a parent makes one: a line edit inside the control
// that runs the focus-loss check.
class LineEditor : public Window {
public:
    explicit LineEditor(CTreeListCtrl& tree) : tree_(tree) { bindWidget(new QLineEdit(TreeListCtrlTestAccess::widget(tree)), *this, true); }
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widgetOf(*this)); }

protected:
    void onKillFocus(Window* next) override { tree_.checkFocusLoss(next); }

private:
    CTreeListCtrl& tree_;
};

// Answers as a host that edits column 1 in place, as the attribute editor does.
class EditTest : public TreeListTest {
protected:
    void SetUp() override
    {
        TreeListTest::SetUp();
        addSampleRows();
        parent.answer = [this](TreeListNotification& n) { return answer(n); };
    }

    void TearDown() override
    {
        // The rows go after this fixture; their last notifications find a plain parent.
        tree.cancelEdit();
        parent.answer = nullptr;
    }

    long answer(TreeListNotification& n)
    {
        switch (n.code) {
        case TLN_LCLICK: return n.item && n.column == 1 && tree.beginEdit(n.item, 1);
        case TLN_BEGINLABELEDIT: return n.column != 1;
        case TLN_REQUESTEDITOR: return TLE_FROM_PARENT;
        case TLN_CREATEEDITOR:
            editor = std::make_unique<LineEditor>(tree);
            editor->edit()->setText(QString::fromStdString(tree.itemText(n.item, 1)));
            if (editorSize.isValid())
                editor->edit()->resize(editorSize);
            n.editControl = editor.get();
            return 1;
        case TLN_EDITORFINISHED:
            EXPECT_EQ(n.editControl, editor.get());
            EXPECT_FALSE(editor->isVisible());
            if (onFinished)
                onFinished(n);
            editor.reset();
            n.editControl = nullptr;
            return 0;
        case TLN_ITEMTEXTCHANGED: return refuseText;
        default: return 0;
        }
    }

    void openEditorOn(CTreeListItem* item)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(item, 1));
        ASSERT_TRUE(tree.isEditing());
        ASSERT_TRUE(editor);
        ASSERT_TRUE(waitUntil([&] { return editor->edit()->hasFocus(); }));
        parent.events.clear();
    }

    std::vector<int> editCodes() const
    {
        std::vector<int> result;
        for (int code : parent.codes())
            if (code == TLN_EDITORFINISHED || code == TLN_ITEMTEXTCHANGED)
                result.push_back(code);
        return result;
    }

    std::unique_ptr<LineEditor> editor;
    QSize editorSize;
    long refuseText = 0;
    std::function<void(TreeListNotification&)> onFinished;
};

TEST_F(EditTest, AClickOnAValueOpensTheParentsEditorOverTheCell)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(c, 1));
    EXPECT_EQ(parent.codes(), (std::vector<int>{TLN_LCLICK, TLN_BEGINLABELEDIT, TLN_REQUESTEDITOR, TLN_CREATEEDITOR}));
    ASSERT_TRUE(editor);
    EXPECT_EQ(tree.editItem(), c);
    EXPECT_EQ(tree.editColumn(), 1);
    const Rect cell = tree.itemTextRect(c, 1);
    EXPECT_EQ(editor->edit()->geometry(), QRect(cell.left, cell.top, cell.width(), cell.height()));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(waitUntil([&] { return editor->edit()->hasFocus(); }));
    tree.cancelEdit();

    // An editor that sized itself (a drop-down with its list) keeps its size.
    editorSize = QSize(90, 200);
    ASSERT_TRUE(tree.beginEdit(b, 1));
    EXPECT_EQ(editor->edit()->geometry(), QRect(QPoint(tree.itemTextRect(b, 1).left, tree.itemTextRect(b, 1).top), editorSize));
    tree.cancelEdit();

    parent.events.clear();
    EXPECT_FALSE(tree.beginEdit(c, 0)) << "the parent refuses column 0";
    EXPECT_EQ(parent.codes(), (std::vector<int>{TLN_BEGINLABELEDIT}));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(c, 0));
    EXPECT_FALSE(tree.isEditing());
}

TEST_F(EditTest, EnterAClickOrLeavingAcceptsAndEscapeCancels)
{
    QLineEdit outside(widgetOf(parent));
    outside.setGeometry(430, 10, 60, 20);
    outside.show();
    const struct {
        const char* how;
        std::function<void()> end;
        bool accepted;
        bool keyboardWithTheRows = true;  // where the focus is afterwards
    } cases[] = {
        {"Enter", [&] { QTest::keyClick(editor->edit(), Qt::Key_Return); }, true},
        {"keypad Enter", [&] { QTest::keyClick(editor->edit(), Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"Tab", [&] { QTest::keyClick(editor->edit(), Qt::Key_Tab); }, true},
        {"Escape", [&] { QTest::keyClick(editor->edit(), Qt::Key_Escape); }, false},
        {"a click on a name", [&] { QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(b, 0)); }, true},
        {"a click on the header",
         [&] { QTest::mouseClick(TreeListCtrlTestAccess::widget(tree)->header()->viewport(), Qt::LeftButton, {}, QPoint(30, 5)); },
         true},
        {"the focus going elsewhere", [&] { outside.setFocus(); }, true, false},
        {"cancelEdit", [&] { tree.cancelEdit(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        tree.setItemText(this->c, 1, "old");
        openEditorOn(this->c);
        QTest::keyClicks(editor->edit(), "er");
        c.end();
        ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
        EXPECT_FALSE(editor);
        if (c.accepted) {
            EXPECT_EQ(editCodes(), (std::vector<int>{TLN_EDITORFINISHED, TLN_ITEMTEXTCHANGED}));
            EXPECT_EQ(tree.itemText(this->c, 1), "older");
        } else {
            EXPECT_EQ(editCodes(), (std::vector<int>{TLN_EDITORFINISHED}));
            EXPECT_EQ(tree.itemText(this->c, 1), "old");
        }
        EXPECT_EQ(TreeListCtrlTestAccess::widget(tree)->hasFocus(), c.keyboardWithTheRows);
        EXPECT_EQ(outside.hasFocus(), !c.keyboardWithTheRows);
    }
}

// The toolkit's interface of a tree lists its cells only; the open editor is
// the control's last child, named and described as its row.
TEST_F(EditTest, AScreenReaderFindsTheOpenEditorAsTheTreesLastChild)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(TreeListCtrlTestAccess::widget(tree));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->role(), QAccessible::Tree);
    ASSERT_TRUE(view->tableInterface()) << "the cells are the toolkit's table";
    // The rows are laid out once the events are handled.
    QCoreApplication::processEvents();
    const int cells = view->childCount();
    EXPECT_EQ(cells, 8) << "a header and three rows of two cells";
    tree.setItemDescription(c, "number");

    openEditorOn(c);
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(editor->edit());
    ASSERT_EQ(view->childCount(), cells + 1);
    EXPECT_EQ(view->child(cells), edit);
    EXPECT_EQ(view->indexOfChild(edit), cells);
    EXPECT_EQ(edit->parent(), view);
    EXPECT_EQ(view->focusChild(), edit);
    const QPoint middle = editor->edit()->mapToGlobal(editor->edit()->rect().center());
    EXPECT_EQ(view->childAt(middle.x(), middle.y()), edit);
    QAccessibleInterface* cell = view->child(cells - 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(view->indexOfChild(cell), cells - 1) << "the cells keep their places";
    EXPECT_EQ(edit->text(QAccessible::Name), "c");
    EXPECT_EQ(edit->text(QAccessible::Description), "number");

    QTest::keyClick(editor->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
    EXPECT_EQ(view->childCount(), cells);
    EXPECT_EQ(view->child(cells), nullptr);

    // Each editor is named after the row it edits.
    openEditorOn(b);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor->edit())->text(QAccessible::Name), "b");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor->edit())->text(QAccessible::Description), "");
}

TEST_F(EditTest, ControlEnterStaysWithTheEditor)
{
    openEditorOn(c);
    QTest::keyClick(editor->edit(), Qt::Key_Return, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(tree.isEditing());
    EXPECT_TRUE(parent.events.empty());
    QTest::keyClick(editor->edit(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
}

TEST_F(EditTest, OnlyAChangedTextIsReportedAndTheParentMayRefuseIt)
{
    openEditorOn(c);
    QTest::keyClick(editor->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
    EXPECT_EQ(editCodes(), (std::vector<int>{TLN_EDITORFINISHED})) << "the same text is no change";

    refuseText = 1;
    openEditorOn(c);
    QTest::keyClicks(editor->edit(), "!");
    QTest::keyClick(editor->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
    EXPECT_EQ(editCodes(), (std::vector<int>{TLN_EDITORFINISHED, TLN_ITEMTEXTCHANGED}));
    EXPECT_EQ(tree.itemText(c, 1), "c=");
}

TEST_F(EditTest, TheParentMayRewriteOrRebuildTheRowWhenTheEditorFinishes)
{
    // An editor that stores its value itself when it finishes, even on Escape:
    // the cell then shows what the parent wrote, not the text from before.
    onFinished = [&](TreeListNotification& n) { tree.setItemText(n.item, 1, "stored"); };
    openEditorOn(c);
    QTest::keyClick(editor->edit(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
    EXPECT_EQ(tree.itemText(c, 1), "stored");

    // A rebuild that drops the edited row leaves nothing to report.
    onFinished = [&](TreeListNotification& n) { tree.deleteItem(n.item); };
    openEditorOn(b);
    QTest::keyClicks(editor->edit(), "new");
    QTest::keyClick(editor->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
    EXPECT_EQ(editCodes(), (std::vector<int>{TLN_EDITORFINISHED}));
    EXPECT_EQ(tree.nextSibling(a), c);

    // Deleting the edited row while the editor is open closes the editor.
    onFinished = nullptr;
    openEditorOn(c);
    tree.deleteItem(c);
    ASSERT_TRUE(waitUntil([&] { return !tree.isEditing(); }));
    ASSERT_EQ(parent.eventsOf(TLN_EDITORFINISHED).size(), 1u);
    EXPECT_EQ(parent.eventsOf(TLN_EDITORFINISHED)[0].item, nullptr);
    EXPECT_FALSE(editor);
}

std::vector<Event> dragEvents(const std::vector<Event>& events)
{
    std::vector<Event> result;
    for (const Event& event : events)
        if (event.code >= TLN_BEGINDRAG && event.code <= TLN_DRAGLEAVE)
            result.push_back(event);
    return result;
}

TEST_F(TreeListTest, ARowDraggedOntoAnotherTellsBeginEnterOverAndDrop)
{
    addSampleRows();
    parent.answer = [&](TreeListNotification& n) -> long { return n.code == TLN_DRAGOVER && n.item != c; };
    QTest::mousePress(viewport(), Qt::LeftButton, {}, cellPoint(a, 0));
    QTest::mouseMove(viewport(), cellPoint(b, 0));
    EXPECT_EQ(tree.dropHighlight(), nullptr) << "the parent refused b";
    QTest::mouseMove(viewport(), cellPoint(c, 0));
    EXPECT_EQ(tree.dropHighlight(), c);
    QTest::mouseMove(viewport(), QPoint(50, -40));
    EXPECT_EQ(tree.dropHighlight(), nullptr);
    QTest::mouseMove(viewport(), cellPoint(c, 1));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, cellPoint(c, 1));
    EXPECT_EQ(tree.dropHighlight(), nullptr);

    const std::vector<Event> events = dragEvents(parent.events);
    std::vector<int> codes;
    for (const Event& event : events)
        codes.push_back(event.code);
    EXPECT_EQ(codes, (std::vector<int>{TLN_BEGINDRAG, TLN_DRAGENTER, TLN_DRAGOVER, TLN_DRAGOVER, TLN_DRAGLEAVE,
                                       TLN_DRAGENTER, TLN_DRAGOVER, TLN_DROP}));
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].item, a);
    EXPECT_EQ(events[2].item, b);
    EXPECT_EQ(events[3].item, c);
    EXPECT_EQ(events[7].item, c);
    EXPECT_EQ(events[7].dragItem, a);
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{a})) << "dragging does not stretch the selection";
}

TEST_F(TreeListTest, ARefusedDragIsNoDragAtAll)
{
    addSampleRows();
    parent.answer = [](TreeListNotification& n) -> long { return n.code == TLN_BEGINDRAG; };
    QTest::mousePress(viewport(), Qt::LeftButton, {}, cellPoint(a, 0));
    QTest::mouseMove(viewport(), cellPoint(c, 0));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, cellPoint(c, 0));
    const std::vector<Event> events = dragEvents(parent.events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, TLN_BEGINDRAG);

    // Escape ends a drag without a drop.
    parent.answer = nullptr;
    parent.events.clear();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, cellPoint(a, 0));
    QTest::mouseMove(viewport(), cellPoint(c, 0));
    QTest::keyClick(TreeListCtrlTestAccess::widget(tree), Qt::Key_Escape);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, cellPoint(c, 0));
    std::vector<int> codes;
    for (const Event& event : dragEvents(parent.events))
        codes.push_back(event.code);
    EXPECT_EQ(codes, (std::vector<int>{TLN_BEGINDRAG, TLN_DRAGENTER, TLN_DRAGOVER, TLN_DRAGLEAVE}));
}

}  // namespace
