// The context menu on the right mouse button: its entries in
// order for what is selected, and the commands they run, through the real
// popup menu.

#include "tests/editor/ContainerEditFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Util/GenericFileSelector.h"
#include "tests/platform/WindowTestSupport.h"

#include <QTest>

namespace {

using namespace container_edit_testing;

const std::string copyEntry = "Копировать\tCtrl+C"_cp1251;
const std::string pasteEntry = "Вставить\tCtrl+V"_cp1251;
const std::string createEntry = "Создать"_cp1251;
const std::string clearContentsEntry = "Очистить содержимое\tShift+Del"_cp1251;
const std::string editEntry = "Редактировать\tSpace"_cp1251;
const std::string appendEntry = "Добавить элемент в конец\tShift+Insert"_cp1251;
const std::string insertEntry = "Вставить элемент\tInsert"_cp1251;
const std::string upEntry = "Передвинуть выше\tCtrl+Up"_cp1251;
const std::string downEntry = "Передвинуть ниже\tCtrl+Down"_cp1251;
const std::string deleteOneEntry = "Удалить элемент\tDel"_cp1251;
const std::string deleteSeveralEntry = "Удалить элементы\tDel"_cp1251;
const std::string clearListEntry = "Очистить список"_cp1251;

TEST_F(ContainerEditTest, TwoPlainElementsOfferCopyPasteAndDeleteOnly)
{
    start();
    select({"Sample/Values/[0]", "Sample/Values/[1]"});
    const Entries entries =
        rightClick(row("Sample/Values/[1]"), [&](QMenu* menu) { choose(menu, deleteSeveralEntry); });
    EXPECT_EQ(entries, withHistory({copyEntry, pasteEntry, "-", deleteSeveralEntry}));
    EXPECT_EQ(sample.values, std::vector<int>{30});
    EXPECT_EQ(selectedRows(), Rows{"[0] = 30"});
}

TEST_F(ContainerEditTest, AContainerRowOffersAppendCopyPasteAndClearList)
{
    start();
    select({"Sample/Values"});
    const Entries entries = rightClick(row("Sample/Values"), [&](QMenu* menu) { choose(menu, clearListEntry); });
    EXPECT_EQ(entries, withHistory({appendEntry, "-", copyEntry, pasteEntry, "-", clearListEntry}));
    EXPECT_TRUE(sample.values.empty());
    EXPECT_TRUE(childRows("Sample/Values").empty());

    select({"Sample/Values"});
    rightClick(row("Sample/Values"), [&](QMenu* menu) { choose(menu, appendEntry); });
    EXPECT_EQ(sample.values, std::vector<int>{0});
    EXPECT_EQ(selectedRows(), Rows{"[0] = 0"});
}

TEST_F(ContainerEditTest, ASingleElementOffersItsOwnCommands)
{
    start();
    select({"Sample/Values/[1]"});
    Entries entries = rightClick(row("Sample/Values/[1]"), [&](QMenu* menu) { choose(menu, upEntry); });
    EXPECT_EQ(entries, withHistory({editEntry, "-", insertEntry, upEntry, downEntry, "-", copyEntry, pasteEntry, "-",
                                deleteOneEntry}));
    EXPECT_EQ(sample.values, (std::vector<int>{20, 10, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[0] = 20"});

    rightClick(row("Sample/Values/[0]"), [&](QMenu* menu) { choose(menu, downEntry); });
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 20"});
    rightClick(row("Sample/Values/[1]"), [&](QMenu* menu) { choose(menu, insertEntry); });
    EXPECT_EQ(sample.values, (std::vector<int>{10, 0, 20, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 0"});

    rightClick(row("Sample/Values/[1]"), [&](QMenu* menu) { choose(menu, deleteOneEntry); });
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[1] = 20"});

    select({"Sample/Values/[2]"});
    rightClick(row("Sample/Values/[2]"), [&](QMenu* menu) { choose(menu, editEntry); });
    EXPECT_TRUE(editor.editWindow()) << "the value's editor is open";

    // A block has no value to edit.
    select({"Sample/Blocks/[0]"});
    entries = rightClick(row("Sample/Blocks/[0]"));
    EXPECT_EQ(entries, withHistory({insertEntry, upEntry, downEntry, "-", copyEntry, pasteEntry, "-", deleteOneEntry}));
}

// A value typed without Enter is taken before the menu's command moves it.
TEST_F(ContainerEditTest, AMenuCommandActsOnAValueStillBeingTyped)
{
    start();
    CTreeListItem* second = row("Sample/Values/[1]");
    click(second, 1);
    ASSERT_TRUE(editor.editWindow());
    QWidget* edit = window_testing::widgetOf(*editor.editWindow());
    ASSERT_TRUE(window_testing::waitUntil([&] { return edit->hasFocus(); }));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "99");
    rightClick(second, [&](QMenu* menu) { choose(menu, upEntry); });
    EXPECT_FALSE(editor.tree().isEditing());
    EXPECT_EQ(sample.values, (std::vector<int>{99, 10, 30}));
    EXPECT_EQ(selectedRows(), Rows{"[0] = 99"});
}

TEST_F(ContainerEditTest, ARightClickActsOnTheRowUnderItAndOnEmptySpaceOffersCopyAndPaste)
{
    start();
    // A row other than the selected one becomes the selection, and the
    // command acts on it alone.
    select({"Sample/Values/[0]"});
    rightClick(row("Sample/Values/[2]"), [&](QMenu* menu) { choose(menu, deleteOneEntry); });
    EXPECT_EQ(sample.values, (std::vector<int>{10, 20}));
    // With nothing selected, the row clicked has its menu.
    editor.tree().selectItem(nullptr);
    rightClick(row("Sample/Values/[1]"), [&](QMenu* menu) { choose(menu, deleteOneEntry); });
    EXPECT_EQ(sample.values, std::vector<int>{10});

    // A row inside a multiple selection keeps the selection.
    select({"Sample/Blocks/[0]", "Sample/Blocks/[1]"});
    rightClick(row("Sample/Blocks/[1]"), [&](QMenu* menu) { choose(menu, deleteSeveralEntry); });
    EXPECT_EQ(sample.blocks.size(), 1u);

    select({"Sample/Values/[0]"});
    EXPECT_EQ(rightClick(emptySpace()), withHistory({copyEntry, pasteEntry}));
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(ContainerEditTest, APointerOffersItsClassesGroupedByTheirPaths)
{
    start();
    select({"Sample/Shape"});
    Entries create, round;
    const Entries entries = rightClick(row("Sample/Shape"), [&](QMenu* menu) {
        QMenu* submenu = choose(menu, createEntry);
        ASSERT_TRUE(submenu);
        create = entriesOf(submenu);
        QMenu* inner = choose(submenu, "Round");
        ASSERT_TRUE(inner);
        round = entriesOf(inner);
        choose(inner, "Circle");
    });
    EXPECT_EQ(entries, withHistory({createEntry, clearContentsEntry, "-", copyEntry, pasteEntry}));
    EXPECT_EQ(create, (Entries{"Round", "Square"}));
    EXPECT_EQ(round, Entries{"Circle"});
    EXPECT_NE(dynamic_cast<EditorCircle*>(sample.shape.get()), nullptr);
    EXPECT_EQ(attrib_editor_testing::rowText(editor.tree(), row("Sample/Shape")), "Shape = Round\\Circle");
    EXPECT_EQ(childRows("Sample/Shape"), Rows{"Size = 1"});

    rightClick(row("Sample/Shape"), [&](QMenu* menu) {
        if (QMenu* submenu = choose(menu, createEntry))
            choose(submenu, "Square");
    });
    EXPECT_NE(dynamic_cast<EditorSquare*>(sample.shape.get()), nullptr);
    EXPECT_EQ(childRows("Sample/Shape"), (Rows{"Size = 1", "Side = 2"}));

    rightClick(row("Sample/Shape"), [&](QMenu* menu) { choose(menu, clearContentsEntry); });
    EXPECT_EQ(sample.shape, nullptr);
    EXPECT_TRUE(childRows("Sample/Shape").empty());
}

struct Files {
    std::string first = "Textures\\stone.tga";
    std::string second = "Textures\\wood.tga";
    void serialize(Archive& ar)
    {
        GenericFileSelector firstSelector(first);
        GenericFileSelector secondSelector(second);
        ar.serialize(firstSelector, "first", "First");
        ar.serialize(secondSelector, "second", "Second");
    }
};

TEST_F(ContainerEditTest, AValueWhoseEditorCanClearItOffersClearContents)
{
    Files files;
    start(0, false);
    editor.attachData(Serializeable(files, "files", "Files"));
    EXPECT_EQ(attrib_editor_testing::rowText(editor.tree(), row("Files/First")), "First = stone.tga");
    select({"Files/First"});
    const Entries entries = rightClick(row("Files/First"), [&](QMenu* menu) { choose(menu, clearContentsEntry); });
    EXPECT_EQ(entries, withHistory({clearContentsEntry, editEntry, resetEntry, "-", copyEntry, pasteEntry}));
    EXPECT_EQ(files.first, "");
    EXPECT_EQ(files.second, "Textures\\wood.tga");

    // Shift+Delete clears it the same way.
    select({"Files/Second"});
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(files.second, "");
    EXPECT_EQ(attrib_editor_testing::rowText(editor.tree(), row("Files/Second")), "Second");
}

}  // namespace

TEST_F(ContainerEditTest, TheMenuKeyAndShiftF10OpenTheRowsMenuAtTheRow)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* path;
    };
    const Case cases[] = {
        {Qt::Key_Menu, Qt::NoModifier, "Sample/Values/[1]"}, {Qt::Key_F10, Qt::ShiftModifier, "Sample/Values/[1]"},
        {Qt::Key_Menu, Qt::NoModifier, "Sample/Values"},     {Qt::Key_F10, Qt::ShiftModifier, "Sample/Shape"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Entries byMouse = rightClick(row(c.path));
        select({c.path});
        QTest::mouseMove(viewport(), emptySpace());
        QPoint menuAt;
        const Entries byKey = menuKey(c.key, c.modifiers, [&](QMenu* menu) { menuAt = menu->pos(); });
        EXPECT_EQ(byKey, byMouse);
        const QPoint rowAt = viewport()->mapToGlobal(cellPoint(row(c.path), 0));
        EXPECT_LE(std::abs(menuAt.y() - rowAt.y()), 16) << "the menu opens at the row, not at the cursor";
    }
    // Its entries run their commands.
    select({"Sample/Values/[0]"});
    menuKey(Qt::Key_Menu, {}, [&](QMenu* menu) { choose(menu, deleteOneEntry); });
    EXPECT_EQ(sample.values, (std::vector<int>{20, 30}));
}
