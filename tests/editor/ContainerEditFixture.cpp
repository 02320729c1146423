// The container edit fixture: its sample object, the real context menu and the
// mouse and key actions of a person.
#include "tests/editor/ContainerEditFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowStyles.h"
#include "tests/platform/WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// The first class sits in the submenu "Round" of the "create" menu.
REGISTER_POLYMORPHIC_CLASS(container_edit_testing::EditorShape, container_edit_testing::EditorCircle, "Round\\Circle");
REGISTER_POLYMORPHIC_CLASS(container_edit_testing::EditorShape, container_edit_testing::EditorSquare, "Square");

namespace container_edit_testing {

using attrib_editor_testing::rowText;
using window_testing::waitUntil;

void ContainerEditTest::SetUp()
{
    AttribEditorTest::SetUp();
    ASSERT_TRUE(statusLine.create("AttribEditorTestHost", "-----", platform::style::child | platform::style::visible,
                                  platform::Rect{0, 380, 400, 400}, &host, 2002));
}

void ContainerEditTest::start(unsigned style, bool attach)
{
    createEditor(style);
    editor.statusWnd_ = &statusLine;
    if (attach)
        editor.attachData(Serializeable(sample, "sample", "Sample"));
}

CTreeListItem* ContainerEditTest::row(const std::string& path)
{
    CTreeListCtrl& tree = editor.tree();
    CTreeListItem* current = tree.rootItem();
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        if (current != tree.rootItem() && !tree.itemState(current, platform::TLIS_EXPANDED))
            tree.expand(current, platform::TLE_EXPAND);
        CTreeListItem* found = nullptr;
        for (CTreeListItem* child = tree.firstChild(current); child && !found; child = tree.nextSibling(child))
            if (tree.itemText(child, 0) == name)
                found = child;
        EXPECT_TRUE(found) << "no row " << name << " in " << path;
        if (!found)
            return nullptr;
        current = found;
        begin = end + 1;
    }
    return current;
}

void ContainerEditTest::select(std::initializer_list<std::string> paths)
{
    // All rows first: opening a branch must not come between the clicks.
    std::vector<CTreeListItem*> rows;
    for (const std::string& path : paths)
        rows.push_back(row(path));
    bool first = true;
    for (CTreeListItem* item : rows) {
        ASSERT_TRUE(item);
        QTest::mouseClick(viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                          cellPoint(item, 0));
        first = false;
    }
    ASSERT_EQ(editor.tree().selectedCount(), static_cast<int>(rows.size()));
}

void ContainerEditTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window_testing::treeViewOf(editor.tree()), key, modifiers);
}

Rows ContainerEditTest::selectedRows()
{
    Rows rows;
    for (CTreeListItem* item : editor.tree().selectedItems())
        rows.push_back(rowText(editor.tree(), item));
    return rows;
}

Rows ContainerEditTest::childRows(const std::string& path)
{
    CTreeListItem* item = row(path);
    if (item && !editor.tree().itemState(item, platform::TLIS_EXPANDED))
        editor.tree().expand(item, platform::TLE_EXPAND);
    return attrib_editor_testing::childTexts(editor.tree(), item);
}

Entries entriesOf(QMenu* menu)
{
    Entries entries;
    for (QAction* action : menu->actions())
        entries.push_back(action->isSeparator() ? std::string("-") : window_testing::typedText(action->text()));
    return entries;
}

namespace {

QMenu* waitForMenu(QMenu* outer = nullptr)
{
    QMenu* shown = nullptr;
    waitUntil([&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return shown && shown != outer && shown->isVisible();
    });
    return shown != outer ? shown : nullptr;
}

}  // namespace

Entries ContainerEditTest::rightClick(QPoint at, const std::function<void(QMenu*)>& act)
{
    return catchMenu([&] { QTest::mouseClick(viewport(), Qt::RightButton, {}, at); }, act);
}

Entries ContainerEditTest::menuKey(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                   const std::function<void(QMenu*)>& act)
{
    return catchMenu([&] { press(key, modifiers); }, act);
}

Entries ContainerEditTest::catchMenu(const std::function<void()>& trigger, const std::function<void(QMenu*)>& act)
{
    Entries entries;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QMenu* menu = waitForMenu();
        if (!menu)
            return;
        shown = true;
        entries = entriesOf(menu);
        if (act)
            act(menu);
        if (menu->isVisible())
            menu->close();
    });
    trigger();
    // The menu is modal: by now it is closed and its command has run.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (!shown)
        ADD_FAILURE() << "no menu";
    return entries;
}

Entries ContainerEditTest::rightClick(CTreeListItem* item, const std::function<void(QMenu*)>& act)
{
    return rightClick(cellPoint(item, 0), act);
}

QPoint ContainerEditTest::emptySpace() const { return QPoint(40, viewport()->height() - 8); }

QMenu* ContainerEditTest::choose(QMenu* menu, const std::string& text)
{
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && window_testing::typedText(action->text()) == text)
            chosen = action;
    EXPECT_TRUE(chosen) << "no entry " << text;
    if (!chosen)
        return nullptr;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    if (!chosen->menu())
        return nullptr;
    QMenu* submenu = chosen->menu();
    EXPECT_TRUE(waitUntil([submenu] { return submenu->isVisible(); }));
    return submenu;
}

std::optional<bool> ContainerEditTest::entryState(CTreeListItem* item, const std::string& text)
{
    std::optional<bool> enabled;
    rightClick(item, [&](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (window_testing::typedText(action->text()) == text)
                enabled = action->isEnabled();
    });
    return enabled;
}

CTreeListItem* ContainerEditTest::drag(CTreeListItem* from, CTreeListItem* to)
{
    const QPoint target = cellPoint(to, 0);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, cellPoint(from, 0));
    QTest::mouseMove(viewport(), target);
    CTreeListItem* highlighted = editor.tree().dropHighlight();
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, target);
    return highlighted;
}

Entries withHistory(Entries rest)
{
    Entries entries{undoEntry, redoEntry, "-"};
    entries.insert(entries.end(), rest.begin(), rest.end());
    return entries;
}

}  // namespace container_edit_testing
