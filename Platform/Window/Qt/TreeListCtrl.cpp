// The tree-list control's calls: columns, rows and their states and images,
// selection, and in-place editing; its toolkit widget lives in
// TreeListWidget.cpp.
#include "Platform/Window/TreeListCtrl.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"
#include "Platform/Window/Qt/TreeListAccessible.h"
#include "Platform/Window/Qt/TreeListWidget.h"
#include "Platform/Window/WindowStyles.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>

namespace platform {
namespace {

// The item when it is a row the calls may act on: not the invisible root,
// and only once the control has its view.
CTreeListItem* rowOrNone(CTreeListItem* item, const TreeListWidget* tree)
{
    return tree && item && item != tree->root() ? item : nullptr;
}

}  // namespace

CTreeListCtrl::CTreeListCtrl() = default;

CTreeListCtrl::~CTreeListCtrl()
{
    // The rows report their end to this object, so they go while it is whole.
    destroy();
}

TreeListWidget* CTreeListCtrl::widget() const { return static_cast<TreeListWidget*>(widgetOf(*this)); }

bool CTreeListCtrl::create(unsigned windowStyle, const Rect& rect, Window* parent, int id)
{
    application();
    if (exists())
        return false;
    auto* tree = new TreeListWidget(*this, parent ? widgetOf(*parent) : nullptr);
    tree->setFrameShape(windowStyle & style::border ? QFrame::StyledPanel : QFrame::NoFrame);
    tree->setFocusPolicy(Qt::StrongFocus);
    setControlId(tree, id);
    tree->setGeometry(qtRect(rect));
    bindWidget(tree, *this, true);
    tree->setVisible(windowStyle & style::visible);
    // A control that is a frame around its tree (a tab stop of a dialog)
    // gives its focus to the tree, where keys and the focus mark belong.
    if (QWidget* frame = tree->parentWidget();
        frame && !frame->isWindow() && frame->focusPolicy() != Qt::NoFocus && !frame->focusProxy())
        frame->setFocusProxy(tree);
    return true;
}

void CTreeListCtrl::setImageList(const ImageList* images)
{
    if (TreeListWidget* tree = widget()) {
        tree->images = images;
        tree->viewport()->update();
    }
}

void CTreeListCtrl::setCustomDrawNotifyListener(ICustomDrawNotifyListener* listener)
{
    listener_ = listener ? listener : &nullListener_;
    if (TreeListWidget* tree = widget())
        tree->viewport()->update();
}

// --- columns

int CTreeListCtrl::insertColumn(int column, std::string_view heading, ColumnFormat format, int width)
{
    TreeListWidget* tree = widget();
    if (!tree || column < 0)
        return -1;
    // Columns are added at the end; the two-column trees never need more.
    const int index = tree->columnCount();
    tree->setColumnCount(index + 1);
    tree->headerItem()->setText(index, shownText(heading));
    tree->headerItem()->setTextAlignment(index, format == ColumnFormat::right    ? Qt::AlignRight
                                                : format == ColumnFormat::center ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft);
    tree->columnFormats.push_back(format);
    tree->setColumnWidth(index, width);
    editModes_.push_back(ColumnEditMode::none);
    return index;
}

int CTreeListCtrl::columnCount() const
{
    const TreeListWidget* tree = widget();
    return tree ? tree->columnCount() : 0;
}

void CTreeListCtrl::setColumnHeading(int column, std::string_view heading)
{
    if (TreeListWidget* tree = widget(); tree && column >= 0 && column < tree->columnCount())
        tree->headerItem()->setText(column, shownText(heading));
}

std::string CTreeListCtrl::columnHeading(int column) const
{
    const TreeListWidget* tree = widget();
    return tree && column >= 0 && column < tree->columnCount() ? typedText(tree->headerItem()->text(column)) : std::string();
}

void CTreeListCtrl::setColumnWidth(int column, int width)
{
    if (TreeListWidget* tree = widget(); tree && column >= 0 && column < tree->columnCount())
        tree->setColumnWidth(column, width);
}

int CTreeListCtrl::columnWidth(int column) const
{
    const TreeListWidget* tree = widget();
    return tree && column >= 0 && column < tree->columnCount() ? tree->columnWidth(column) : 0;
}

void CTreeListCtrl::setColumnEditMode(int column, ColumnEditMode mode)
{
    if (column >= 0 && column < static_cast<int>(editModes_.size()))
        editModes_[column] = mode;
}

int CTreeListCtrl::widthForTexts(int column, bool bold) const
{
    const TreeListWidget* tree = widget();
    return tree && column >= 0 && column < tree->columnCount() ? tree->widthForTexts(column, bold) : 0;
}

// --- rows

CTreeListItem* CTreeListCtrl::rootItem() const
{
    const TreeListWidget* tree = widget();
    return tree ? tree->root() : nullptr;
}

CTreeListItem* CTreeListCtrl::insertItem(std::string_view text, CTreeListItem* parent, CTreeListItem* after)
{
    if (!widget() || !parent)
        return nullptr;
    int position = parent->childCount();
    if (after == TLI_FIRST)
        position = 0;
    else if (after != TLI_LAST) {
        if (!after || after->parent() != parent)
            return nullptr;
        position = after->row() + 1;
    }
    auto* item = new CTreeListItem(this);
    item->setText(0, shownText(text));
    item->rowHint = position;
    parent->insertChild(position, item);
    ++insertedRows_;
    if (parent != rootItem() && parent->childCount() == 1 && parent->expanded)
        parent->setExpanded(true);
    return item;
}

void CTreeListCtrl::deleteItem(CTreeListItem* item)
{
    if (rowOrNone(item, widget()))
        delete item;
}

void CTreeListCtrl::deleteChildItems(CTreeListItem* item)
{
    if (!item || !widget())
        return;
    // All in one removal from the view, then deleted off it.
    for (QTreeWidgetItem* row : item->takeChildren())
        delete row;
}

void CTreeListCtrl::deleteAllItems()
{
    TreeListWidget* tree = widget();
    if (!tree)
        return;
    tree->setUpdatesEnabled(false);
    deleteChildItems(tree->root());
    tree->setUpdatesEnabled(true);
}

CTreeListItem* CTreeListCtrl::firstChild(CTreeListItem* item) const
{
    return item && item->childCount() > 0 ? static_cast<CTreeListItem*>(item->child(0)) : nullptr;
}

CTreeListItem* CTreeListCtrl::nextSibling(CTreeListItem* item) const
{
    if (!rowOrNone(item, widget()))
        return nullptr;
    const int row = item->row() + 1;
    return row < item->parent()->childCount() ? static_cast<CTreeListItem*>(item->parent()->child(row)) : nullptr;
}

CTreeListItem* CTreeListCtrl::previousSibling(CTreeListItem* item) const
{
    if (!rowOrNone(item, widget()))
        return nullptr;
    const int row = item->row() - 1;
    return row >= 0 ? static_cast<CTreeListItem*>(item->parent()->child(row)) : nullptr;
}

CTreeListItem* CTreeListCtrl::parentItem(CTreeListItem* item) const
{
    const TreeListWidget* tree = widget();
    return rowOrNone(item, tree) ? rowOrNone(static_cast<CTreeListItem*>(item->parent()), tree) : nullptr;
}

CTreeListItem* CTreeListCtrl::childAt(CTreeListItem* parent, int index) const
{
    return parent && index >= 0 && index < parent->childCount() ? static_cast<CTreeListItem*>(parent->child(index)) : nullptr;
}

int CTreeListCtrl::childCount(CTreeListItem* item) const { return item ? item->childCount() : 0; }

CTreeListItem* CTreeListCtrl::nextVisible(CTreeListItem* item) const
{
    if (!rowOrNone(item, widget()))
        return nullptr;
    if (item->expanded && item->childCount() > 0)
        return firstChild(item);
    for (CTreeListItem* up = item; up; up = parentItem(up))
        if (CTreeListItem* next = nextSibling(up))
            return next;
    return nullptr;
}

int CTreeListCtrl::visibleCount() const
{
    int count = 0;
    for (CTreeListItem* item = firstVisible(); item; item = nextVisible(item))
        ++count;
    return count;
}

void CTreeListCtrl::setItemData(CTreeListItem* item, void* data)
{
    if (item)
        item->itemData = data;
}

void* CTreeListCtrl::itemData(CTreeListItem* item) const { return item ? item->itemData : nullptr; }

void CTreeListCtrl::setItemText(CTreeListItem* item, int column, std::string_view text)
{
    if (!item || column < 0 || column >= columnCount())
        return;
    // An unchanged text touches nothing, so a rebuild of many rows stays cheap.
    const QString shown = shownText(text);
    if (item->text(column) != shown)
        item->setText(column, shown);
}

void CTreeListCtrl::setItemDescription(CTreeListItem* item, std::string_view description)
{
    if (!rowOrNone(item, widget()))
        return;
    const QString shown = shownText(description);
    for (int c = 0; c < columnCount(); ++c)
        if (item->data(c, Qt::AccessibleDescriptionRole).toString() != shown)
            item->setData(c, Qt::AccessibleDescriptionRole, shown);
}

std::string CTreeListCtrl::itemText(CTreeListItem* item, int column) const
{
    return item && column >= 0 && column < columnCount() ? typedText(item->text(column)) : std::string();
}

unsigned CTreeListCtrl::itemState(CTreeListItem* item, unsigned mask) const
{
    if (!rowOrNone(item, widget()))
        return 0;
    unsigned state = 0;
    if (item->expanded)
        state |= TLIS_EXPANDED;
    if (item->isSelected())
        state |= TLIS_SELECTED;
    return state & mask;
}

void CTreeListCtrl::setItemState(CTreeListItem* item, unsigned state, unsigned mask)
{
    if (!rowOrNone(item, widget()))
        return;
    if (mask & TLIS_EXPANDED) {
        item->expanded = state & TLIS_EXPANDED;
        // A leaf keeps the bit for its first child; the view, and what it
        // tells a screen reader, call it neither expanded nor expandable.
        const bool shown = item->expanded && item->childCount() > 0;
        if (item->isExpanded() != shown)
            item->setExpanded(shown);
    }
    if ((mask & TLIS_SELECTED) && item->isSelected() != bool(state & TLIS_SELECTED))
        item->setSelected(state & TLIS_SELECTED);
}

bool CTreeListCtrl::expand(CTreeListItem* item, TreeListExpandAction action)
{
    if (!rowOrNone(item, widget()))
        return false;
    const bool collapse = action == TLE_COLLAPSE || (action == TLE_TOGGLE && item->expanded);
    if (item->childCount() > 0) {
        TreeListNotification notification;
        notification.item = item;
        notification.action = collapse ? TLE_COLLAPSE : TLE_EXPAND;
        if (notify(notification, TLN_ITEMEXPANDING))
            return false;
    }
    setItemState(item, collapse ? 0u : unsigned(TLIS_EXPANDED), TLIS_EXPANDED);
    return true;
}

void CTreeListCtrl::setItemImages(CTreeListItem* item, int collapsed, int expanded, int collapsedCurrent,
                                  int expandedCurrent)
{
    const std::array<int, 4> images{collapsed, expanded, collapsedCurrent, expandedCurrent};
    if (!item || item->images == images)
        return;
    item->images = images;
    item->repaint();
}

int CTreeListCtrl::itemImage(CTreeListItem* item, TreeListImage which) const { return item ? item->images[which] : -1; }

void CTreeListCtrl::showItemImage(CTreeListItem* item, bool show)
{
    if (!item || item->showImage == show)
        return;
    item->showImage = show;
    item->repaint();
}

int CTreeListCtrl::shownImage(CTreeListItem* item) const
{
    if (!item || !item->showImage)
        return -1;
    const bool expanded = item->expanded && item->childCount() > 0;
    const bool current = item == currentItem();
    return item->images[(current ? 2 : 0) + (expanded ? 1 : 0)];
}

Rect CTreeListCtrl::itemRect(CTreeListItem* item, int column) const
{
    const TreeListWidget* tree = widget();
    if (!rowOrNone(item, tree) || column < 0 || column >= columnCount())
        return {};
    const QRect cell = tree->visualRect(tree->indexOf(item, column));
    if (cell.isEmpty())
        return {};
    return rectOf(cell.translated(tree->viewport()->pos()));
}

Rect CTreeListCtrl::itemTextRect(CTreeListItem* item, int column) const
{
    Rect rect = itemRect(item, column);
    if (column == 0 && item && item->showImage && rect.width() > 0)
        rect.left = std::min(rect.right, rect.left + 18);
    return rect;
}

// --- selection

void CTreeListCtrl::selectItem(CTreeListItem* item, int column, bool clearOthers)
{
    TreeListWidget* tree = widget();
    if (!tree)
        return;
    if (!rowOrNone(item, tree)) {
        tree->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = tree->indexOf(item, std::clamp(column, 0, std::max(0, columnCount() - 1)));
    const auto how = (clearOthers ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                     QItemSelectionModel::Rows;
    tree->selectionModel()->setCurrentIndex(index, how);
    tree->scrollTo(index);
}

void CTreeListCtrl::deselectItem(CTreeListItem* item)
{
    if (TreeListWidget* tree = widget(); rowOrNone(item, tree))
        tree->selectionModel()->select(tree->indexOf(item), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void CTreeListCtrl::ensureVisible(CTreeListItem* item, int column)
{
    if (TreeListWidget* tree = widget(); rowOrNone(item, tree))
        tree->scrollTo(tree->indexOf(item, std::clamp(column, 0, std::max(0, columnCount() - 1))));
}

CTreeListItem* CTreeListCtrl::currentItem() const
{
    const TreeListWidget* tree = widget();
    return tree ? rowOrNone(static_cast<CTreeListItem*>(tree->currentItem()), tree) : nullptr;
}

CTreeListItem* CTreeListCtrl::dropHighlight() const
{
    const TreeListWidget* tree = widget();
    return tree ? tree->dropTarget() : nullptr;
}

void CTreeListCtrl::notifySelection(const std::vector<CTreeListItem*>& selected,
                                    const std::vector<CTreeListItem*>& deselected)
{
    for (CTreeListItem* item : deselected)
        std::erase(selection_, item);
    for (CTreeListItem* item : selected)
        if (std::find(selection_.begin(), selection_.end(), item) == selection_.end())
            selection_.push_back(item);
    const TreeListWidget* tree = widget();
    const int column = tree && tree->currentIndex().isValid() ? tree->currentIndex().column() : 0;
    auto tell = [&](CTreeListItem* item, bool on) {
        TreeListNotification notification;
        notification.item = item;
        notification.column = column;
        notification.selected = on;
        notify(notification, TLN_SELCHANGED);
    };
    for (CTreeListItem* item : deselected)
        tell(item, false);
    for (CTreeListItem* item : selected)
        tell(item, true);
}

void CTreeListCtrl::forgetItem(CTreeListItem* item)
{
    ++deletedRows_;
    // The toolkit says nothing of selected rows that are deleted.
    std::erase(selection_, item);
    if (item == watchedItem_)
        watchedItem_ = nullptr;
    if (TreeListWidget* tree = widget())
        tree->forget(item);
    if (item == editItem_) {
        editItem_ = nullptr;
        // An open edit of a deleted row ends without a text to keep.
        if (!finishing_ && editor_)
            if (TreeListWidget* tree = widget())
                tree->finishLater(false);
    }
}

// --- in-place editing

bool CTreeListCtrl::beginEdit(CTreeListItem* item, int column)
{
    TreeListWidget* tree = widget();
    if (!rowOrNone(item, tree) || column < 0 || column >= columnCount())
        return false;
    if (isEditing()) {
        // Ending that edit may rebuild the rows; the row must still be there.
        watchedItem_ = item;
        finishEdit(true);
        const bool alive = watchedItem_ != nullptr;
        watchedItem_ = nullptr;
        if (!alive)
            return false;
    }
    if (notify(TLN_BEGINLABELEDIT, item, column))
        return false;
    if (editModes_[column] != ColumnEditMode::askParent || notify(TLN_REQUESTEDITOR, item, column) != TLE_FROM_PARENT)
        return false;
    TreeListNotification request;
    request.item = item;
    request.column = column;
    if (!notify(request, TLN_CREATEEDITOR) || !request.editControl)
        return false;

    textsBeforeEdit_.clear();
    for (int c = 0; c < columnCount(); ++c)
        textsBeforeEdit_.push_back(itemText(item, c));
    editor_ = request.editControl;
    editItem_ = item;
    editColumn_ = column;
    if (QWidget* editor = widgetOf(*editor_)) {
        // Over the cell, whatever the parent chose; an editor the parent did
        // not size takes the cell's size (a drop-down keeps its longer list).
        if (editor->parentWidget() != tree)
            editor->setParent(tree);
        const QRect cell = qtRect(itemTextRect(item, column));
        if (!editor->testAttribute(Qt::WA_Resized) || editor->size().isEmpty())
            editor->resize(cell.size());
        editor->move(cell.topLeft());
        // A screen reader names the editor after its row and says of it
        // what it says of the row.
        editor->setAccessibleName(item->text(0));
        editor->setAccessibleDescription(item->data(column, Qt::AccessibleDescriptionRole).toString());
        // Watched before it shows: from then on a screen reader finds it
        // among the tree's children.
        tree->watchEditor(editor);
        editor->raise();
        editor->show();
        editor->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void CTreeListCtrl::finishEdit(bool accept)
{
    if (!editor_ || finishing_)
        return;
    finishing_ = true;
    Window* editor = editor_;
    CTreeListItem* item = editItem_;
    const int column = editColumn_;
    std::string newText;
    if (item) {
        newText = editor->text();
        setItemText(item, column, newText);
    }
    TreeListWidget* tree = widget();
    bool focusBack = false;
    if (tree) {
        tree->watchEditor(nullptr);
        // Hidden, the editor would hand the keyboard to the next control of
        // the dialog; it goes back to the rows, where the edit began. So it
        // does when a window on top (the About box, a question) took the
        // keyboard: the rows get it back when that window closes.
        const QWidget* shown = widgetOf(*editor);
        const auto inEditor = [shown](const QWidget* focus) {
            return shown && focus && (focus == shown || shown->isAncestorOf(focus));
        };
        focusBack = inEditor(QApplication::focusWidget()) || inEditor(tree->window()->focusWidget());
        if (focusBack)
            tree->setFocus(Qt::OtherFocusReason);
    }
    editor->show(false);
    editor->enable(false);
    // The toolkit tells the focus of the tree; a screen reader was on the
    // row's cell before the edit and comes back to it.
    if (focusBack)
        announceCurrentCell(*tree);

    TreeListNotification finished;
    finished.item = item;
    finished.column = column;
    finished.editControl = editor;
    notify(finished, TLN_EDITORFINISHED);
    editor_ = nullptr;

    // The parent may have rebuilt the rows meanwhile; editItem_ is cleared
    // when the row went.
    const std::string before = item && column < static_cast<int>(textsBeforeEdit_.size()) ? textsBeforeEdit_[column] : std::string();
    if (editItem_ && item) {
        if (accept) {
            if (newText != before && notify(TLN_ITEMTEXTCHANGED, item, column) && editItem_)
                setItemText(item, column, before);
        } else if (itemText(item, column) == newText) {
            // Restored only where the cell still shows the editor's text: a
            // parent that wrote the cell when the editor finished keeps its text.
            setItemText(item, column, before);
        }
    }
    editItem_ = nullptr;
    editColumn_ = -1;
    textsBeforeEdit_.clear();
    finishing_ = false;
}

void CTreeListCtrl::checkFocusLoss(Window* newFocus)
{
    TreeListWidget* tree = widget();
    if (!tree || !isEditing())
        return;
    const QWidget* focus = newFocus ? widgetOf(*newFocus) : QApplication::focusWidget();
    if (focus && tree->contains(focus))
        return;
    tree->finishLater(true);
}

long CTreeListCtrl::notify(int code, CTreeListItem* item, int column)
{
    TreeListNotification notification;
    notification.item = item;
    notification.column = column;
    return notify(notification, code);
}

long CTreeListCtrl::notify(TreeListNotification& notification, int code)
{
    notification.code = code;
    return notifyParent(notification);
}

}  // namespace platform
