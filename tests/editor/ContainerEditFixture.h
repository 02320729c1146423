#pragma once
// The attribute editor control showing a small object of containers (blocks,
// plain values, a nested container) and a polymorphic pointer with two
// classes, with a status line of its own, and helpers that act as a person
// does: clicks, keys, the real context menu, mouse drags.

#include "tests/editor/AttribEditorFixture.h"

#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/PolymorphicPointer.h"

#include <QMenu>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace container_edit_testing {

struct Block {
    int a = 1;
    int b = 2;
    void serialize(Archive& ar)
    {
        ar.serialize(a, "a", "A");
        ar.serialize(b, "b", "B");
    }
    friend bool operator==(const Block&, const Block&) = default;
};

struct EditorShape {
    virtual ~EditorShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size, "size", "Size"); }
    int size = 1;
};
struct EditorCircle : EditorShape {};
struct EditorSquare : EditorShape {
    void serialize(Archive& ar) override
    {
        EditorShape::serialize(ar);
        ar.serialize(side, "side", "Side");
    }
    int side = 2;
};

struct Sample {
    std::vector<Block> blocks = {{7, 2}, {3, 4}, {5, 6}};
    std::vector<int> values = {10, 20, 30};
    std::vector<std::vector<int>> grid = {{1}, {2, 3}};
    std::unique_ptr<EditorShape> shape;
    void serialize(Archive& ar)
    {
        ar.serialize(blocks, "blocks", "Blocks");
        ar.serialize(values, "values", "Values");
        ar.serialize(grid, "grid", "Grid");
        ar.serialize(shape, "shape", "Shape");
    }
};

using Rows = std::vector<std::string>;
// Texts of a menu's entries in order; "-" for a separator.
using Entries = std::vector<std::string>;

// Entries of the context menu that tests of more than one file look for.
inline const std::string undoEntry = "Отменить\tCtrl+Z"_cp1251;
inline const std::string redoEntry = "Повторить\tCtrl+Y"_cp1251;
inline const std::string resetEntry = "Значение по умолчанию"_cp1251;

class ContainerEditTest : public attrib_editor_testing::AttribEditorTest {
protected:
    void SetUp() override;

    // The control made with style bits; sample attached unless attach is false.
    void start(unsigned style = 0, bool attach = true);

    // The row at a path of column-0 texts below the top ("Sample/Values/[1]"),
    // expanding the rows on the way.
    CTreeListItem* row(const std::string& path);
    // Clicks the first row, Control+clicks the others, on their names.
    void select(std::initializer_list<std::string> paths);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // "name = value" of every selected row, in selection order.
    Rows selectedRows();
    // The rows below the row at path, opened first.
    Rows childRows(const std::string& path);

    // Right-clicks at a point of the viewport, hands the menu that opens to
    // act (which picks an entry or closes it) and answers its entries.
    Entries rightClick(QPoint at, const std::function<void(QMenu*)>& act = {});
    Entries rightClick(CTreeListItem* item, const std::function<void(QMenu*)>& act = {});
    // The same for a key press in the tree that opens the menu.
    Entries menuKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<void(QMenu*)>& act = {});
    // A point below the last row.
    QPoint emptySpace() const;
    // Clicks the entry with that text (bytes of the program's code page);
    // an entry with a submenu opens it, and the submenu is answered.
    QMenu* choose(QMenu* menu, const std::string& text);
    // Whether the entry with that text of a whole context menu on item is
    // enabled; nothing when the menu has no such entry.
    std::optional<bool> entryState(CTreeListItem* item, const std::string& text);

    // Presses on from's name, moves onto to's name and releases there.
    // Answers the row the tree highlighted as drop target while over to.
    CTreeListItem* drag(CTreeListItem* from, CTreeListItem* to);

    // Answers the entries of the menu that trigger opens, after act.
    Entries catchMenu(const std::function<void()>& trigger, const std::function<void(QMenu*)>& act);

    std::string status() const { return statusLine.text(); }

    Sample sample;
    platform::Window statusLine;
};

Entries entriesOf(QMenu* menu);
// A whole context menu's entries: Undo and Redo and a separator come first.
Entries withHistory(Entries rest);

}  // namespace container_edit_testing
