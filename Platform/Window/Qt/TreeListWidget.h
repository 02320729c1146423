#pragma once
// The toolkit side of CTreeListCtrl. Only Platform/ sources and the window
// tests include this.

#include "Platform/Window/TreeListCtrl.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <array>
#include <cstdint>

namespace platform {

class ImageList;

class CTreeListItem : public QTreeWidgetItem {
public:
    explicit CTreeListItem(CTreeListCtrl* owner) : owner(owner) {}
    ~CTreeListItem() override;

    CTreeListCtrl* owner;
    void* itemData = nullptr;
    std::array<int, 4> images{-1, -1, -1, -1};
    bool showImage = false;
    bool expanded = false;  // the state bit; the view follows it once there are children
    mutable int rowHint = 0;  // where row() looks first
    // The columns whose text the last drawing cut short, a bit each: the
    // cell shows its whole text as a tool tip.
    mutable std::uint32_t cutColumns = 0;
    bool textCut(int column) const { return column >= 0 && column < 32 && ((cutColumns >> column) & 1u); }
    void setTextCut(int column, bool cut) const;

    int row() const;
    // Through the model, as a text change is: the view skips it while a
    // layout is pending instead of laying out all rows for this one.
    void repaint() { emitDataChanged(); }
};

class TreeListWidget : public QTreeWidget {
public:
    TreeListWidget(CTreeListCtrl& owner, QWidget* parent);
    ~TreeListWidget() override;

    CTreeListItem* root() const { return root_; }
    CTreeListItem* rowOf(const QModelIndex& index) const;
    QModelIndex indexOf(CTreeListItem* item, int column = 0) const { return indexFromItem(item, column); }
    // Viewport coordinates to the control's client coordinates and back.
    QPoint toClient(QPoint viewportPoint) const;
    QPoint toViewport(QPoint clientPoint) const;
    bool contains(const QWidget* widget) const;
    // The width a column needs to show the text of every shown row whole:
    // its margins, in the first column the row's indentation and image, and
    // the text in the view's font, bold when asked.
    int widthForTexts(int column, bool bold) const;

    const ImageList* images = nullptr;
    std::vector<ColumnFormat> columnFormats;

    void forget(CTreeListItem* item);
    CTreeListItem* dropTarget() const { return dropTarget_; }
    // Watches the keys of the editor window while an edit is open.
    void watchEditor(QWidget* editor);
    // The editor window of the open edit and the row it edits, if any.
    QWidget* openEditor() const { return editor_; }
    CTreeListItem* editRow() const { return owner_.editItem(); }
    // Ends the open edit once the current event is handled.
    void finishLater(bool accept);

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TreeListDelegate;
    bool onBranch(CTreeListItem* item, QPoint viewportPoint) const;
    // The Menu key and Shift+F10.
    static bool isContextMenuKey(const QKeyEvent* event);
    void openContextMenuAt(CTreeListItem* item);
    void dragTo(QPoint viewportPoint);
    void endDrag(bool dropped, QPoint viewportPoint);
    void setDropTarget(CTreeListItem* item);

    CTreeListCtrl& owner_;
    CTreeListItem* root_;
    QPointer<QWidget> editor_;
    unsigned editSerial_ = 0;

    CTreeListItem* pressItem_ = nullptr;
    QPoint pressPoint_;
    bool pressConsumed_ = false;
    bool dragging_ = false;
    bool dragInside_ = false;
    CTreeListItem* dragItem_ = nullptr;
    CTreeListItem* dropTarget_ = nullptr;
};

}  // namespace platform
