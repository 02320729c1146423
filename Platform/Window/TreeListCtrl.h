#pragma once
// A tree view with columns: rows of texts in insertion order, each with item
// data and four images, several selected rows remembered in selection order,
// in-place editing with editor windows the parent supplies, drag and drop of
// rows, and a drawing hook. Everything it does on its own it tells the parent
// first (Platform/Window/TreeListNotification.h).
//
// The invisible root (rootItem()) holds the top-level rows; parent() of a
// top-level row is none. Texts are bytes of the current code page.

#include "Platform/Window/TreeListCustomDraw.h"
#include "Platform/Window/TreeListNotification.h"
#include "Platform/Window/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ImageList;
class TreeListWidget;

// A row; made and deleted by the control, only ever seen by pointer.
class CTreeListItem;

// Where insertItem puts a row: after a sibling, or these.
inline CTreeListItem* const TLI_FIRST = reinterpret_cast<CTreeListItem*>(~std::uintptr_t(0));
inline CTreeListItem* const TLI_LAST = reinterpret_cast<CTreeListItem*>(~std::uintptr_t(0) - 1);

enum TreeListItemState : unsigned { TLIS_EXPANDED = 0x20, TLIS_SELECTED = 0x02 };

enum class ColumnEditMode { none, askParent };

enum TreeListImage { TLI_COLLAPSED, TLI_EXPANDED, TLI_COLLAPSED_CURRENT, TLI_EXPANDED_CURRENT };

class CTreeListCtrl : public Window {
public:
    CTreeListCtrl();
    ~CTreeListCtrl() override;

    // A child window of parent; rect in the parent's client coordinates.
    bool create(unsigned windowStyle, const Rect& rect, Window* parent, int id);

    // The word is kept for the parent; the rows look and behave the same whatever it holds.
    void setStyle(unsigned style) { style_ = style; }
    unsigned style() const { return style_; }
    // Not owned; used for the images of every row.
    void setImageList(const ImageList* images);
    // none restores the null listener; not owned.
    void setCustomDrawNotifyListener(ICustomDrawNotifyListener* listener);
    ICustomDrawNotifyListener& customDrawNotifyListener() const { return *listener_; }

    // --- columns
    int insertColumn(int column, std::string_view heading, ColumnFormat format, int width);
    int columnCount() const;
    void setColumnHeading(int column, std::string_view heading);
    std::string columnHeading(int column) const;
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setColumnEditMode(int column, ColumnEditMode mode);
    // The width the column needs to show the text of every shown row whole,
    // with the row's indentation and image in the first column; bold
    // measures the texts in bold. A cell whose text is cut short shows it
    // whole as a tool tip.
    int widthForTexts(int column, bool bold = false) const;

    // --- rows
    CTreeListItem* rootItem() const;
    // after: a child of parent, TLI_FIRST or TLI_LAST. None when parent is none
    // or after is not one of parent's children.
    CTreeListItem* insertItem(std::string_view text, CTreeListItem* parent, CTreeListItem* after = TLI_LAST);
    // Its subtree goes too; an edit of a row in it is cancelled.
    void deleteItem(CTreeListItem* item);
    void deleteChildItems(CTreeListItem* item);
    void deleteAllItems();

    CTreeListItem* firstChild(CTreeListItem* item) const;
    CTreeListItem* nextSibling(CTreeListItem* item) const;
    CTreeListItem* previousSibling(CTreeListItem* item) const;
    CTreeListItem* parentItem(CTreeListItem* item) const;
    CTreeListItem* childAt(CTreeListItem* parent, int index) const;
    int childCount(CTreeListItem* item) const;

    // Display order: a row, then its children when it is expanded, then what follows.
    CTreeListItem* firstVisible() const { return firstChild(rootItem()); }
    CTreeListItem* nextVisible(CTreeListItem* item) const;
    int visibleCount() const;

    void setItemData(CTreeListItem* item, void* data);
    void* itemData(CTreeListItem* item) const;
    void setItemText(CTreeListItem* item, int column, std::string_view text);
    std::string itemText(CTreeListItem* item, int column) const;
    // What a screen reader says of the row besides its texts: every cell of it.
    void setItemDescription(CTreeListItem* item, std::string_view description);

    // TLIS_ bits. The expanded bit may be set on a row without children: it
    // opens once it has some. Setting bits sends nothing.
    unsigned itemState(CTreeListItem* item, unsigned mask = ~0u) const;
    void setItemState(CTreeListItem* item, unsigned state, unsigned mask);

    // Sends TLN_ITEMEXPANDING first when the row has children; answers false when refused.
    bool expand(CTreeListItem* item, TreeListExpandAction action);

    // Indices into the image list by TreeListImage; -1 shows none.
    void setItemImages(CTreeListItem* item, int collapsed, int expanded, int collapsedCurrent, int expandedCurrent);
    int itemImage(CTreeListItem* item, TreeListImage which) const;
    void showItemImage(CTreeListItem* item, bool show);
    // The image the row shows now, -1 for none.
    int shownImage(CTreeListItem* item) const;

    // In client coordinates; empty when the row is not shown.
    Rect itemRect(CTreeListItem* item, int column) const;
    Rect itemTextRect(CTreeListItem* item, int column) const;

    // --- selection, in the order the rows were selected
    int selectedCount() const { return static_cast<int>(selection_.size()); }
    const std::vector<CTreeListItem*>& selectedItems() const { return selection_; }
    CTreeListItem* firstSelected() const { return selection_.empty() ? nullptr : selection_.front(); }
    // none clears the selection. The row becomes the current one and is shown.
    void selectItem(CTreeListItem* item, int column = 0, bool clearOthers = true);
    void deselectItem(CTreeListItem* item);
    void ensureVisible(CTreeListItem* item, int column = 0);
    CTreeListItem* currentItem() const;
    // The row a drag may drop on now, or none.
    CTreeListItem* dropHighlight() const;

    // --- in-place editing
    // Asks the parent (TLN_BEGINLABELEDIT, TLN_REQUESTEDITOR, TLN_CREATEEDITOR)
    // and shows its editor over the cell; false when no edit began.
    bool beginEdit(CTreeListItem* item, int column);
    bool isEditing() const { return editor_ != nullptr; }
    CTreeListItem* editItem() const { return editItem_; }
    int editColumn() const { return editColumn_; }
    Window* editControl() const { return editor_; }
    void endEdit() { finishEdit(true); }
    // Restores the texts from before the edit.
    void cancelEdit() { finishEdit(false); }
    // For editors losing the focus: ends the edit, accepting it, unless the
    // focus stays inside this control.
    void checkFocusLoss(Window* newFocus);

private:
    // The layer's Qt side calls these; nothing above the layer sees it.
    friend class CTreeListItem;
    friend class TreeListWidget;
    // Tests and benchmarks read the row counts (Platform/Window/TreeListCtrlTestAccess.h).
    friend struct TreeListCtrlTestAccess;

    TreeListWidget* widget() const;
    void notifySelection(const std::vector<CTreeListItem*>& selected, const std::vector<CTreeListItem*>& deselected);
    void finishEdit(bool accept);
    void forgetItem(CTreeListItem* item);
    long notify(int code, CTreeListItem* item, int column = -1);
    long notify(TreeListNotification& notification, int code);

    unsigned style_ = 0;
    NullCustomDrawNotifyListener nullListener_;
    ICustomDrawNotifyListener* listener_ = &nullListener_;
    std::vector<ColumnEditMode> editModes_;
    std::vector<CTreeListItem*> selection_;

    Window* editor_ = nullptr;
    CTreeListItem* editItem_ = nullptr;
    CTreeListItem* watchedItem_ = nullptr;  // cleared when that row is deleted
    int editColumn_ = -1;
    std::vector<std::string> textsBeforeEdit_;
    bool finishing_ = false;
    // Rows made and rows gone (subtrees row by row) since the control was made.
    long insertedRows_ = 0;
    long deletedRows_ = 0;
};

}  // namespace platform
