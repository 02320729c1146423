// Tests of the tree-list control's rows, display order, expansion, images and
// selection.
#include "tests/platform/TreeListFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/ImageList.h"
#include "Platform/Window/PaintContext.h"
#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

using namespace platform;
using tree_list_testing::Event;
using tree_list_testing::TreeListTest;

std::vector<CTreeListItem*> children(const CTreeListCtrl& tree, CTreeListItem* parent)
{
    std::vector<CTreeListItem*> result;
    for (CTreeListItem* item = tree.firstChild(parent); item; item = tree.nextSibling(item))
        result.push_back(item);
    return result;
}

std::vector<std::string> displayOrder(const CTreeListCtrl& tree)
{
    std::vector<std::string> result;
    for (CTreeListItem* item = tree.firstVisible(); item; item = tree.nextVisible(item))
        result.push_back(tree.itemText(item, 0));
    return result;
}

TEST_F(TreeListTest, RowsKeepInsertionOrderTheirDataAndTexts)
{
    CTreeListItem* root = tree.rootItem();
    CTreeListItem* second = tree.insertItem("second", root);
    CTreeListItem* first = tree.insertItem("first", root, TLI_FIRST);
    CTreeListItem* third = tree.insertItem("third", root, second);
    CTreeListItem* between = tree.insertItem("between", root, first);
    EXPECT_EQ(children(tree, root), (std::vector<CTreeListItem*>{first, between, second, third}));
    EXPECT_EQ(tree.childAt(root, 2), second);
    EXPECT_EQ(tree.childAt(root, 4), nullptr);
    EXPECT_EQ(tree.previousSibling(between), first);
    EXPECT_EQ(tree.parentItem(first), nullptr);
    EXPECT_EQ(tree.insertItem("x", nullptr), nullptr);
    CTreeListItem* child = tree.insertItem("child", second);
    EXPECT_EQ(tree.insertItem("stray", root, child), nullptr) << "after must be a child of the parent";
    EXPECT_EQ(tree.parentItem(child), second);

    int node = 5;
    tree.setItemData(child, &node);
    EXPECT_EQ(tree.itemData(child), &node);
    EXPECT_EQ(tree.itemData(first), nullptr);
    const std::string russian = "Значение"_cp1251;
    tree.setItemText(child, 1, russian);
    EXPECT_EQ(tree.itemText(child, 1), russian);
    EXPECT_EQ(tree.itemText(child, 0), "child");

    tree.deleteItem(second);
    EXPECT_EQ(children(tree, root), (std::vector<CTreeListItem*>{first, between, third}));
    tree.deleteAllItems();
    EXPECT_EQ(tree.firstChild(root), nullptr);
    EXPECT_EQ(tree.visibleCount(), 0);
}

TEST_F(TreeListTest, DisplayOrderEntersOnlyExpandedRows)
{
    addSampleRows();
    CTreeListItem* deep = tree.insertItem("a1x", a1);
    EXPECT_EQ(displayOrder(tree), (std::vector<std::string>{"a", "b", "c"}));
    tree.expand(a, TLE_EXPAND);
    EXPECT_EQ(displayOrder(tree), (std::vector<std::string>{"a", "a0", "a1", "b", "c"}));
    tree.expand(a1, TLE_EXPAND);
    EXPECT_EQ(tree.nextVisible(deep), b) << "from the last of a branch to the next of an ancestor";
    EXPECT_EQ(tree.visibleCount(), 6);
    tree.expand(a, TLE_COLLAPSE);
    EXPECT_EQ(tree.visibleCount(), 3);
    EXPECT_TRUE(tree.itemState(a1, TLIS_EXPANDED)) << "a collapsed branch keeps the state of its rows";
}

TEST_F(TreeListTest, ExpandingTellsTheParentBeforeTheStateChanges)
{
    addSampleRows();
    std::vector<unsigned> stateSeen;
    parent.answer = [&](TreeListNotification& n) -> long {
        if (n.code == TLN_ITEMEXPANDING)
            stateSeen.push_back(tree.itemState(n.item, TLIS_EXPANDED));
        return 0;
    };
    EXPECT_TRUE(tree.expand(a, TLE_TOGGLE));
    EXPECT_TRUE(tree.expand(a, TLE_TOGGLE));
    ASSERT_EQ(parent.eventsOf(TLN_ITEMEXPANDING).size(), 2u);
    EXPECT_EQ(parent.events[0].action, TLE_EXPAND);
    EXPECT_EQ(parent.events[1].action, TLE_COLLAPSE);
    EXPECT_EQ(stateSeen, (std::vector<unsigned>{0, TLIS_EXPANDED}));

    // A row without children changes its bit silently; it opens once it has some.
    parent.events.clear();
    EXPECT_TRUE(tree.expand(b, TLE_EXPAND));
    EXPECT_TRUE(parent.events.empty());
    CTreeListItem* late = tree.insertItem("b0", b);
    EXPECT_EQ(tree.nextVisible(b), late);

    parent.answer = [](TreeListNotification& n) -> long { return n.code == TLN_ITEMEXPANDING; };
    EXPECT_FALSE(tree.expand(a, TLE_EXPAND));
    EXPECT_EQ(tree.itemState(a, TLIS_EXPANDED), 0u);
}

TEST_F(TreeListTest, TheParentMayReplaceTheChildrenWhileARowExpands)
{
    // As a tree that fills branches on demand: a placeholder until opened.
    addSampleRows();
    tree.deleteChildItems(a);
    tree.insertItem("[ Empty ]", a);
    parent.answer = [&](TreeListNotification& n) -> long {
        if (n.code != TLN_ITEMEXPANDING)
            return 0;
        tree.deleteChildItems(n.item);
        if (n.action == TLE_COLLAPSE)
            tree.insertItem("[ Empty ]", n.item);
        else
            for (const char* text : {"one", "two"})
                tree.insertItem(text, n.item);
        return 0;
    };
    tree.expand(a, TLE_EXPAND);
    EXPECT_EQ(displayOrder(tree), (std::vector<std::string>{"a", "one", "two", "b", "c"}));
    tree.expand(a, TLE_COLLAPSE);
    EXPECT_EQ(tree.itemText(tree.firstChild(a), 0), "[ Empty ]");
    EXPECT_EQ(tree.visibleCount(), 3);
}

TEST_F(TreeListTest, ThePersonExpandsThroughTheSameNotification)
{
    addSampleRows();
    tree.selectItem(a);
    const QPoint branch = cellPoint(a, 0) - QPoint(tree.itemRect(a, 0).width() / 2 + TreeListCtrlTestAccess::widget(tree)->indentation() / 2, 0);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, branch);
    EXPECT_TRUE(tree.itemState(a, TLIS_EXPANDED));
    QTest::keyClick(TreeListCtrlTestAccess::widget(tree), Qt::Key_Left);
    EXPECT_FALSE(tree.itemState(a, TLIS_EXPANDED));
    QTest::keyClick(TreeListCtrlTestAccess::widget(tree), Qt::Key_Right);
    EXPECT_TRUE(tree.itemState(a, TLIS_EXPANDED));
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cellPoint(a, 0));
    EXPECT_FALSE(tree.itemState(a, TLIS_EXPANDED));
    std::vector<int> actions;
    for (const Event& event : parent.eventsOf(TLN_ITEMEXPANDING))
        actions.push_back(event.action);
    EXPECT_EQ(actions, (std::vector<int>{TLE_EXPAND, TLE_COLLAPSE, TLE_EXPAND, TLE_COLLAPSE}));
}

TEST_F(TreeListTest, ARowShowsTheImageOfItsStateAndOfBeingCurrent)
{
    addSampleRows();
    for (CTreeListItem* item : {a, b}) {
        tree.setItemImages(item, 0, 1, 2, 3);
        EXPECT_EQ(tree.shownImage(item), -1) << "images are off until shown";
        tree.showItemImage(item, true);
    }
    EXPECT_EQ(tree.itemImage(a, TLI_EXPANDED_CURRENT), 3);
    EXPECT_EQ(tree.shownImage(a), 0);
    tree.expand(a, TLE_EXPAND);
    EXPECT_EQ(tree.shownImage(a), 1);
    tree.selectItem(a);
    EXPECT_EQ(tree.shownImage(a), 3);
    tree.expand(b, TLE_EXPAND);
    EXPECT_EQ(tree.shownImage(b), 0) << "an expanded row without children shows the collapsed image";
    tree.selectItem(b);
    EXPECT_EQ(tree.shownImage(b), 2);
    EXPECT_EQ(tree.shownImage(a), 1);
}

TEST_F(TreeListTest, SelectedRowsComeInTheOrderThePersonChoseThem)
{
    addSampleRows();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(c, 0));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(a, 0));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(b, 0));
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{c, a, b}));
    EXPECT_EQ(tree.firstSelected(), c);
    EXPECT_EQ(tree.itemState(a, TLIS_SELECTED), TLIS_SELECTED);
    std::vector<CTreeListItem*> told;
    for (const Event& event : parent.eventsOf(TLN_SELCHANGED))
        if (event.selected)
            told.push_back(event.item);
    EXPECT_EQ(told, (std::vector<CTreeListItem*>{c, a, b}));

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(a, 0));
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{c, b}));
    tree.deleteItem(c);
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{b})) << "a deleted row leaves the selection";
    tree.selectItem(a, 1, false);
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{b, a}));
    EXPECT_EQ(tree.currentItem(), a);
    tree.selectItem(nullptr);
    EXPECT_EQ(tree.selectedCount(), 0);
}

TEST_F(TreeListTest, TheParentMayUndoASelectionWhileBeingToldOfIt)
{
    // Selection confined to siblings, as the attribute editor wants it.
    addSampleRows();
    tree.expand(a, TLE_EXPAND);
    parent.answer = [&](TreeListNotification& n) -> long {
        if (n.code == TLN_SELCHANGED && n.selected)
            for (CTreeListItem* other : tree.selectedItems())
                if (tree.parentItem(other) != tree.parentItem(n.item)) {
                    tree.deselectItem(n.item);
                    break;
                }
        return 0;
    };
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(a0, 0));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(b, 0));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, cellPoint(a1, 0));
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{a0, a1}));
}

TEST_F(TreeListTest, KeysAndClicksGoToTheParentFirst)
{
    addSampleRows();
    tree.selectItem(a);
    parent.answer = [](TreeListNotification& n) -> long { return n.code == TLN_KEYDOWN && n.key == TLK_DOWN; };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } keys[] = {{Qt::Key_Delete, {}, TLK_DELETE}, {Qt::Key_Insert, Qt::ShiftModifier, TLK_INSERT},
                {Qt::Key_C, Qt::ControlModifier, 'C'},  {Qt::Key_Space, {}, TLK_SPACE},
                {Qt::Key_Return, {}, TLK_RETURN},       {Qt::Key_Down, Qt::ControlModifier, TLK_DOWN}};
    for (const auto& key : keys) {
        parent.events.clear();
        QTest::keyClick(TreeListCtrlTestAccess::widget(tree), key.key, key.modifiers);
        const std::vector<Event> down = parent.eventsOf(TLN_KEYDOWN);
        ASSERT_EQ(down.size(), 1u) << key.code;
        EXPECT_EQ(down[0].key, key.code);
        EXPECT_EQ(down[0].item, a);
    }
    EXPECT_EQ(tree.currentItem(), a) << "a consumed key does not move the selection";
    parent.answer = nullptr;
    QTest::keyClick(TreeListCtrlTestAccess::widget(tree), Qt::Key_Down);
    EXPECT_EQ(tree.currentItem(), b);

    const struct {
        Qt::MouseButton button;
        int code;
    } clicks[] = {{Qt::LeftButton, TLN_LCLICK}, {Qt::MiddleButton, TLN_MCLICK}, {Qt::RightButton, TLN_RCLICK}};
    for (const auto& click : clicks) {
        parent.events.clear();
        QTest::mouseClick(viewport(), click.button, {}, cellPoint(c, 1));
        ASSERT_FALSE(parent.eventsOf(click.code).empty()) << click.code;
        EXPECT_EQ(parent.eventsOf(click.code)[0].item, c);
        EXPECT_EQ(parent.eventsOf(click.code)[0].column, 1);
    }
    parent.events.clear();
    QTest::mouseClick(viewport(), Qt::RightButton, {}, QPoint(50, viewport()->height() - 5));
    ASSERT_EQ(parent.eventsOf(TLN_RCLICK).size(), 1u);
    EXPECT_EQ(parent.eventsOf(TLN_RCLICK)[0].item, nullptr) << "empty space";

    // The right button's notification finds the row under it selected: alone
    // when it was outside the selection, with the others when it was inside.
    std::vector<CTreeListItem*> selectedAtClick;
    parent.answer = [&](TreeListNotification& n) -> long {
        if (n.code == TLN_RCLICK)
            selectedAtClick = tree.selectedItems();
        return n.code == TLN_RCLICK;
    };
    tree.selectItem(a);
    QTest::mouseClick(viewport(), Qt::RightButton, {}, cellPoint(c, 0));
    EXPECT_EQ(selectedAtClick, (std::vector<CTreeListItem*>{c}));
    tree.selectItem(b, 0, false);
    QTest::mouseClick(viewport(), Qt::RightButton, {}, cellPoint(b, 0));
    EXPECT_EQ(selectedAtClick.size(), 2u);

    // A consumed click leaves the selection alone.
    parent.answer = [](TreeListNotification& n) -> long { return n.code == TLN_LCLICK; };
    tree.selectItem(a);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cellPoint(b, 0));
    EXPECT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{a}));
}

TEST_F(TreeListTest, AKeyLeftToTheTreeAfterTheParentDeletedTheRowActsOnTheRowNowCurrent)
{
    // The parent's Delete deletes the row it is told of, yet leaves the key
    // to the tree: the tree must not go on with the deleted row.
    addSampleRows();
    tree.expand(a, TLE_EXPAND);
    parent.answer = [&](TreeListNotification& n) -> long {
        if (n.code == TLN_KEYDOWN && (n.key == TLK_DELETE || n.key == TLK_RIGHT))
            tree.deleteItem(n.item);
        return 0;
    };
    tree.selectItem(b);
    QTest::keyClick(TreeListCtrlTestAccess::widget(tree), Qt::Key_Delete);
    EXPECT_EQ(tree.childCount(tree.rootItem()), 2);
    tree.selectItem(c);
    QTest::keyClick(TreeListCtrlTestAccess::widget(tree), Qt::Key_Right);
    EXPECT_EQ(tree.childCount(tree.rootItem()), 1);
    EXPECT_EQ(tree.firstChild(tree.rootItem()), a);
    // What is current now is a, and Right moved into its rows.
    EXPECT_EQ(tree.currentItem(), a0);
}

TEST_F(TreeListTest, ColumnsHaveHeadingsAndWidths)
{
    EXPECT_EQ(tree.columnCount(), 2);
    EXPECT_EQ(tree.columnHeading(0), "Name");
    tree.setColumnHeading(1, "Значение"_cp1251);
    EXPECT_EQ(tree.columnHeading(1), "Значение"_cp1251);
    EXPECT_EQ(tree.columnWidth(1), 200);
    tree.setColumnWidth(0, 150);
    EXPECT_EQ(tree.columnWidth(0), 150);
    addSampleRows();
    EXPECT_EQ(tree.itemRect(b, 1).left, tree.itemRect(b, 0).right);
    EXPECT_EQ(tree.itemRect(b, 1).width(), 200);
}

TEST_F(TreeListTest, TheHeaderGoesOnToTheViewsRightEdgeWhereTheColumnsEndBefore)
{
    // The columns end short of the view, as they do where room is kept for a
    // scroll bar the list does not show: past the last column the header
    // looks as a section does, not as the window's background.
    QHeaderView* header = TreeListCtrlTestAccess::widget(tree)->header();
    const int sectionsEnd = header->sectionPosition(1) + header->sectionSize(1);
    ASSERT_LT(sectionsEnd + 8, header->width());
    const QImage shot = header->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto column = [&](int x) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < shot.height(); ++y)
            pixels.push_back(shot.pixel(static_cast<int>(x * ratio), y));
        return pixels;
    };
    // Inside a section, away from its text and its edges.
    const std::vector<QRgb> section = column(sectionsEnd - 8);
    EXPECT_EQ(column(sectionsEnd + 4), section);
    EXPECT_EQ(column(header->width() - 3), section);
}

TEST_F(TreeListTest, AColumnAsWideAsItsTextsShowsThemWholeAndACutTextIsATooltip)
{
    addSampleRows();
    tree.expand(a, TLE_EXPAND);
    // The longest text is a child's, behind its indentation and its image.
    const std::string longText = "a label much longer than its column is wide";
    tree.setItemText(a1, 0, longText);
    tree.setItemImages(a1, 0, 0, 0, 0);
    tree.showItemImage(a1, true);
    tree.setColumnWidth(0, 120);

    const auto toolTipAt = [&](CTreeListItem* row, int column) -> std::string {
        viewport()->grab();  // the drawing finds which texts are cut
        QToolTip::hideText();  // which takes a moment
        EXPECT_TRUE(window_testing::waitUntil([] { return !QToolTip::isVisible(); }));
        const QPoint at = cellPoint(row, column);
        QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
        QApplication::sendEvent(viewport(), &help);
        return QToolTip::isVisible() ? window_testing::typedText(QToolTip::text()) : std::string();
    };
    EXPECT_EQ(toolTipAt(a1, 0), longText);
    EXPECT_EQ(toolTipAt(b, 0), "") << "a text shown whole has no tool tip";

    const int fitting = tree.widthForTexts(0);
    EXPECT_GT(fitting, 120);
    tree.setColumnWidth(0, fitting - 1);
    EXPECT_EQ(toolTipAt(a1, 0), longText) << "one pixel less cuts it";
    tree.setColumnWidth(0, fitting);
    EXPECT_EQ(toolTipAt(a1, 0), "") << "the column shows it whole";

    // Bold text is wider.
    tree.setItemText(c, 1, longText);
    EXPECT_GT(tree.widthForTexts(1, true), tree.widthForTexts(1));
    EXPECT_EQ(toolTipAt(c, 1), longText) << "values too";
    QToolTip::hideText();
}

// Narrows each value cell by an image's width and draws the image beside it,
// as the attribute editor does with its drop-down mark.
class ImageBesideValueListener : public NullCustomDrawNotifyListener {
public:
    explicit ImageBesideValueListener(const ImageList& images) : images_(images) {}
    int onPreDrawCell(CTreeListCtrl&, CustomDrawRecord* r) override
    {
        if (r->column == 1)
            r->cell.right -= 16;
        return 0;
    }
    int onPostDrawCell(CTreeListCtrl&, CustomDrawRecord* r) override
    {
        if (r->column == 1)
            r->context->drawImage(images_, 6, {r->cell.right - 1, r->cell.top + 1});
        return 0;
    }

private:
    const ImageList& images_;
};

TEST_F(TreeListTest, TheImageBesideANarrowedCellLiesOnTheRowsOwnBackground)
{
    addSampleRows();
    ImageList images;
    ASSERT_TRUE(images.create(146, 16, 3, rgb(0xFF00FF)));
    ImageBesideValueListener listener(images);
    tree.setCustomDrawNotifyListener(&listener);
    tree.selectItem(b);
    const QImage shot = viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const auto pixel = [&](Point client) { return shot.pixelColor(window_testing::toViewport(tree, client) * ratio); };
    const QColor base = TreeListCtrlTestAccess::widget(tree)->palette().color(QPalette::Base);
    for (CTreeListItem* row : {b, c}) {
        // The image's corners are transparent: they show what lies under
        // them, which is what the row shows beside the image.
        const Rect cell = tree.itemRect(row, 1);
        for (const int y : {cell.top + 1, cell.bottom - 2}) {
            const QColor beside = pixel({cell.right - 30, y});
            EXPECT_EQ(pixel({cell.right - 2, y}), beside) << tree.itemText(row, 0) << " at " << y - cell.top;
            EXPECT_EQ(beside == base, row != b) << tree.itemText(row, 0) << " is drawn selected or not";
        }
    }
    tree.setCustomDrawNotifyListener(nullptr);
}

TEST_F(TreeListTest, ImagesOnATwiceScaledScreenAreTheOnesDrawnForIt)
{
    // Rendered into an image of twice the pixels, as a 2x screen gets it:
    // the row's image and the one a listener draws are the 32-pixel
    // drawings, not the 16-pixel ones blown up.
    addSampleRows();
    ImageList images;
    ASSERT_TRUE(images.create(146, 16, 3, rgb(0xFF00FF)));
    tree.setImageList(&images);
    tree.setItemImages(b, 8, 8, 8, 8);
    tree.showItemImage(b, true);
    ImageBesideValueListener listener(images);
    tree.setCustomDrawNotifyListener(&listener);

    QImage shot(viewport()->size() * 2, QImage::Format_ARGB32);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::white);
    viewport()->render(&shot);
    const Rect name = tree.itemRect(b, 0);
    const Rect value = tree.itemRect(b, 1);
    const struct {
        int image;
        Point at;  // in the control's client area
    } drawn[] = {{8, {name.left + 1, name.top + (name.height() - 16) / 2}}, {6, {value.right - 17, value.top + 1}}};
    for (const auto& [image, at] : drawn) {
        const QImage expected = qtImage(images, image, 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(expected.size(), QSize(32, 32));
        const QPoint origin = window_testing::toViewport(tree, at) * 2;
        int compared = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(expected.pixel(x, y)) == 255) {
                    ++compared;
                    ASSERT_EQ(QColor(shot.pixel(origin + QPoint(x, y))), QColor(expected.pixel(x, y)))
                        << "image " << image << " at " << x << ", " << y;
                }
        EXPECT_GT(compared, 200) << "image " << image;
    }
    tree.setCustomDrawNotifyListener(nullptr);
    tree.setImageList(nullptr);
}

// Records the stages it is called for; a pre stage of a cell may skip the drawing.
class RecordingListener : public NullCustomDrawNotifyListener {
public:
    std::vector<std::string> calls;
    CTreeListItem* skipCellOf = nullptr;
    int onPreDrawControl(CTreeListCtrl&, CustomDrawRecord* r) override { return note("control<", r); }
    int onPostDrawControl(CTreeListCtrl&, CustomDrawRecord* r) override { return note("control>", r); }
    int onPreDrawHeader(CTreeListCtrl&, CustomDrawRecord* r) override { return note("header<", r); }
    int onPostDrawHeader(CTreeListCtrl&, CustomDrawRecord* r) override { return note("header>", r); }
    int onPreDrawRow(CTreeListCtrl& tree, CustomDrawRecord* r) override { return note("row<" + tree.itemText(r->item, 0), r); }
    int onPostDrawRow(CTreeListCtrl& tree, CustomDrawRecord* r) override { return note("row>" + tree.itemText(r->item, 0), r); }
    int onPreDrawColumn(CTreeListCtrl&, CustomDrawRecord* r) override { return note("column<", r); }
    int onPostDrawColumn(CTreeListCtrl&, CustomDrawRecord* r) override { return note("column>", r); }
    int onPreDrawCell(CTreeListCtrl&, CustomDrawRecord* r) override
    {
        note("cell<" + std::to_string(r->column), r);
        if (r->item != skipCellOf || r->column != 1)
            return 0;
        r->context->fillRect(r->cell, rgb(0x00FF00));
        return skipDefaultDrawing;
    }
    int onPostDrawCell(CTreeListCtrl&, CustomDrawRecord* r) override { return note("cell>" + std::to_string(r->column), r); }

private:
    int note(const std::string& call, CustomDrawRecord* record)
    {
        EXPECT_NE(record->context, nullptr);
        calls.push_back(call);
        return 0;
    }
};

TEST_F(TreeListTest, TheDrawingHookSeesTheControlEachRowAndEachCell)
{
    CTreeListItem* only = tree.insertItem("only", tree.rootItem());
    tree.setItemText(only, 1, "value");
    RecordingListener listener;
    listener.skipCellOf = only;
    tree.setCustomDrawNotifyListener(&listener);
    const QImage shot = viewport()->grab().toImage();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"control<", "row<only", "cell<0", "cell>0", "cell<1", "cell>1",
                                                        "row>only", "control>"}));
    // The skipped cell shows only what the listener drew.
    const QPoint inCell = cellPoint(only, 1);
    EXPECT_EQ(shot.pixelColor(inCell * shot.devicePixelRatio()), QColor(0, 255, 0));

    tree.setCustomDrawNotifyListener(nullptr);
    EXPECT_NE(dynamic_cast<NullCustomDrawNotifyListener*>(&tree.customDrawNotifyListener()), nullptr);
    listener.calls.clear();
    viewport()->grab();
    EXPECT_TRUE(listener.calls.empty());
}

// Asks for bold text in every value cell.
class BoldValuesListener : public NullCustomDrawNotifyListener {
public:
    int onPreDrawCell(CTreeListCtrl&, CustomDrawRecord* r) override
    {
        r->bold = r->column == 1;
        return 0;
    }
};

TEST_F(TreeListTest, ACellThePreStageMarksBoldShowsItsTextInBold)
{
    CTreeListItem* only = tree.insertItem("only", tree.rootItem());
    tree.setItemText(only, 1, "WWWW");
    // The dark pixels of the view: only the value cell's text can grow, and
    // bold strokes are wider.
    const auto inkOfValue = [&] {
        const QImage shot = viewport()->grab().toImage();
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += shot.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return ink;
    };
    const int plain = inkOfValue();
    BoldValuesListener listener;
    tree.setCustomDrawNotifyListener(&listener);
    const int bold = inkOfValue();
    tree.setCustomDrawNotifyListener(nullptr);
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain);
}

TEST_F(TreeListTest, RewritingTheTextsOfManyRowsNeitherInsertsNorRemovesAny)
{
    // Rebuilding a large tree reuses its rows: only changed texts reach the view.
    std::vector<CTreeListItem*> rows;
    for (int i = 0; i < 10000; ++i)
        rows.push_back(tree.insertItem("[" + std::to_string(i) + "]", tree.rootItem()));
    int structural = 0;
    int changed = 0;
    QAbstractItemModel* model = TreeListCtrlTestAccess::widget(tree)->model();
    QObject counting;  // the connections end with the test, before the rows go
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &counting, [&] { ++structural; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &counting, [&] { ++structural; });
    QObject::connect(model, &QAbstractItemModel::modelReset, &counting, [&] { ++structural; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, &counting, [&] { ++changed; });
    for (int i = 0; i < 10000; ++i)
        tree.setItemText(rows[i], 0, "[" + std::to_string(i) + "]");
    EXPECT_EQ(changed, 0) << "an unchanged text is not written";
    for (int i = 0; i < 10000; ++i)
        tree.setItemText(rows[i], 1, std::to_string(i % 7));
    EXPECT_EQ(structural, 0);
    EXPECT_EQ(changed, 10000);
    EXPECT_EQ(tree.nextSibling(rows[9998]), rows[9999]);
}

TEST_F(TreeListTest, RowCountersCountEveryRowOfADeletedSubtree)
{
    addSampleRows();
    EXPECT_EQ(TreeListCtrlTestAccess::insertedRowCount(tree), 5);
    CTreeListItem* deep = tree.insertItem("a1x", a1);
    tree.expand(a, TLE_EXPAND);
    tree.expand(a1, TLE_EXPAND);
    tree.selectItem(deep, 0);
    tree.selectItem(b, 0, false);
    ASSERT_EQ(tree.selectedItems(), (std::vector<CTreeListItem*>{deep, b}));

    tree.deleteChildItems(a);
    EXPECT_EQ(TreeListCtrlTestAccess::deletedRowCount(tree), 3) << "a0, a1 and a1x";
    EXPECT_EQ(tree.selectedItems(), std::vector<CTreeListItem*>{b}) << "the deleted row left the selection";
    EXPECT_EQ(displayOrder(tree), (std::vector<std::string>{"a", "b", "c"}));
    tree.deleteAllItems();
    EXPECT_EQ(TreeListCtrlTestAccess::deletedRowCount(tree), 6);
    EXPECT_EQ(TreeListCtrlTestAccess::insertedRowCount(tree), 6);
    EXPECT_EQ(tree.selectedCount(), 0);
}

}  // namespace
