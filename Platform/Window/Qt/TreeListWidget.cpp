// The tree-list control's toolkit side: the rows as tree widget items, the
// drawing of cells through the custom-draw listener, and the mouse, keys and
// dragging that become notifications.
#include "Platform/Window/Qt/TreeListWidget.h"

#include "Platform/Window/Qt/AccessibleFactory.h"
#include "Platform/Window/ImageList.h"
#include "Platform/Window/PaintContext.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"
#include "Platform/Window/Qt/TreeListHeader.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace platform {
namespace {

constexpr int imageWidth = 16;
constexpr int imageGap = 2;
constexpr int textMargin = 2;  // on each side of a cell's text

Qt::Alignment alignmentOf(ColumnFormat format)
{
    switch (format) {
    case ColumnFormat::left: break;
    case ColumnFormat::right: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnFormat::center: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The codes the parent knows keys by; 0 for keys it is not told of.
int keyCodeOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Backspace: return TLK_BACK;
    case Qt::Key_Tab: return TLK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TLK_RETURN;
    case Qt::Key_Escape: return TLK_ESCAPE;
    case Qt::Key_Space: return TLK_SPACE;
    case Qt::Key_PageUp: return TLK_PRIOR;
    case Qt::Key_PageDown: return TLK_NEXT;
    case Qt::Key_End: return TLK_END;
    case Qt::Key_Home: return TLK_HOME;
    case Qt::Key_Left: return TLK_LEFT;
    case Qt::Key_Up: return TLK_UP;
    case Qt::Key_Right: return TLK_RIGHT;
    case Qt::Key_Down: return TLK_DOWN;
    case Qt::Key_Insert: return TLK_INSERT;
    case Qt::Key_Delete: return TLK_DELETE;
    case Qt::Key_Plus: return TLK_ADD;
    case Qt::Key_Minus: return TLK_SUBTRACT;
    case Qt::Key_F2: return TLK_F2;
    default: return 0;
    }
}

}  // namespace

// --- rows

CTreeListItem::~CTreeListItem()
{
    // The row leaves the view with its whole subtree while they are still
    // rows of this kind, so that what the view reports on the way names
    // rows; one removal, as each one walks every expanded row's index.
    if (QTreeWidgetItem* up = parent())
        up->removeChild(this);
    else if (QTreeWidget* view = treeWidget())
        view->takeTopLevelItem(view->indexOfTopLevelItem(this));
    for (QTreeWidgetItem* row : takeChildren())
        delete row;
    if (owner)
        owner->forgetItem(this);
}

void CTreeListItem::setTextCut(int column, bool cut) const
{
    if (column < 0 || column >= 32)
        return;
    const std::uint32_t bit = 1u << column;
    cutColumns = cut ? cutColumns | bit : cutColumns & ~bit;
}

int CTreeListItem::row() const
{
    const QTreeWidgetItem* up = parent();
    if (!up)
        return -1;
    // Rows rarely move, and then mostly by one when a neighbour comes or
    // goes, so the last answer or one beside it is almost always right.
    const int count = up->childCount();
    for (const int guess : {rowHint, rowHint + 1, rowHint - 1})
        if (guess >= 0 && guess < count && up->child(guess) == this)
            return rowHint = guess;
    rowHint = up->indexOfChild(const_cast<CTreeListItem*>(this));
    return rowHint;
}

// --- drawing of cells, through the listener

class TreeListDelegate : public QStyledItemDelegate {
public:
    TreeListDelegate(TreeListWidget& tree, CTreeListCtrl& owner) : QStyledItemDelegate(&tree), tree_(tree), owner_(owner) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(option.fontMetrics.height(), imageWidth) + 2);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CTreeListItem* item = tree_.rowOf(index);
        const int column = index.column();
        const bool selected = option.state & QStyle::State_Selected;
        const bool dropTarget = item && item == tree_.dropTarget();
        const int image = column == 0 && item ? owner_.shownImage(item) : -1;

        CustomDrawRecord record;
        PaintContextData data{*painter, *tree_.viewport()};
        PaintContext context(data);
        record.context = &context;
        record.cell = rectOf(option.rect);
        record.text = record.cell;
        if (column == 0 && item && item->showImage)
            record.text.left += imageWidth + imageGap;
        const QPalette& palette = option.palette;
        record.textColor = colorOf(palette.color(selected || dropTarget ? QPalette::HighlightedText : QPalette::Text));
        record.backgroundColor = colorOf(palette.color(selected || dropTarget ? QPalette::Highlight : QPalette::Base));
        record.format = column < static_cast<int>(tree_.columnFormats.size()) ? tree_.columnFormats[column] : ColumnFormat::left;
        record.item = item;
        record.column = column;

        // The whole cell shows the row's state, also where the listener
        // narrows the cell to draw an image beside it.
        painter->fillRect(option.rect, qtColor(record.backgroundColor));
        ICustomDrawNotifyListener& listener = owner_.customDrawNotifyListener();
        if (listener.onPreDrawCell(owner_, &record) != skipDefaultDrawing) {
            painter->save();
            painter->fillRect(qtRect(record.cell), qtColor(record.backgroundColor));
            if (image >= 0 && tree_.images) {
                const QPixmap pixmap = qtImage(*tree_.images, image, paintRatio(*painter));
                const int height = qRound(pixmap.height() / pixmap.devicePixelRatio());
                painter->drawPixmap(record.cell.left + 1, record.cell.top + (record.cell.height() - height) / 2, pixmap);
            }
            QFont font = option.font;
            font.setBold(record.bold);
            const QRect textRect = qtRect(record.text).adjusted(textMargin, 0, -textMargin, 0);
            const QString whole = index.data().toString();
            const QString text = QFontMetrics(font).elidedText(whole, Qt::ElideRight, textRect.width());
            if (item)
                item->setTextCut(column, text != whole);
            painter->setPen(qtColor(record.textColor));
            painter->setFont(font);
            painter->drawText(textRect, alignmentOf(record.format) | Qt::TextSingleLine, text);
            painter->restore();
        } else if (item) {
            item->setTextCut(column, false);  // what the listener drew is its own
        }
        listener.onPostDrawCell(owner_, &record);
    }

    // A cell whose text is cut short shows it whole as a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const CTreeListItem* item = tree_.rowOf(index);
        if (!item || !item->textCut(index.column())) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), index.data().toString(), view->viewport(), option.rect);
        return true;
    }

private:
    TreeListWidget& tree_;
    CTreeListCtrl& owner_;
};

// --- the view

TreeListWidget::TreeListWidget(CTreeListCtrl& owner, QWidget* parent) : QTreeWidget(parent), owner_(owner)
{
    setHeader(new TreeListHeader(this));
    setColumnCount(0);
    setHeaderLabels({});
    setItemDelegate(new TreeListDelegate(*this, owner));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Expansion goes through the control, which asks the parent first.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->viewport()->installEventFilter(this);

    root_ = new CTreeListItem(nullptr);
    addTopLevelItem(root_);
    setRootIndex(indexFromItem(root_));

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                std::vector<CTreeListItem*> on, off;
                for (const QModelIndex& index : selected.indexes())
                    if (index.column() == 0)
                        if (CTreeListItem* item = rowOf(index))
                            on.push_back(item);
                for (const QModelIndex& index : deselected.indexes())
                    if (index.column() == 0)
                        if (CTreeListItem* item = rowOf(index))
                            off.push_back(item);
                owner_.notifySelection(on, off);
            });
    // The current row shows its own images.
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { viewport()->update(); });
    useLayerAccessible(this);
}

TreeListWidget::~TreeListWidget()
{
    // Rows tell the control they go, which needs this object whole.
    delete root_;
    if (qApp)
        qApp->removeEventFilter(this);
}

CTreeListItem* TreeListWidget::rowOf(const QModelIndex& index) const
{
    QTreeWidgetItem* item = itemFromIndex(index);
    return item && item != root_ ? static_cast<CTreeListItem*>(item) : nullptr;
}

QPoint TreeListWidget::toClient(QPoint viewportPoint) const { return viewportPoint + viewport()->pos(); }

QPoint TreeListWidget::toViewport(QPoint clientPoint) const { return clientPoint - viewport()->pos(); }

bool TreeListWidget::contains(const QWidget* widget) const
{
    // Popups of an editor (a drop-down list) are windows of their own, so
    // the walk goes on across windows.
    for (; widget; widget = widget->parentWidget())
        if (widget == this)
            return true;
    return false;
}

int TreeListWidget::widthForTexts(int column, bool bold) const
{
    QFont shownFont = font();
    shownFont.setBold(bold);
    const QFontMetrics metrics(shownFont);
    int widest = 0;
    for (CTreeListItem* item = owner_.firstVisible(); item; item = owner_.nextVisible(item)) {
        int width = metrics.horizontalAdvance(item->text(column)) + 2 * textMargin;
        if (column == 0) {
            int depth = rootIsDecorated() ? 1 : 0;
            for (const QTreeWidgetItem* up = item->parent(); up && up != root_; up = up->parent())
                ++depth;
            width += depth * indentation();
            if (item->showImage)
                width += imageWidth + imageGap;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void TreeListWidget::forget(CTreeListItem* item)
{
    if (pressItem_ == item)
        pressItem_ = nullptr;
    if (dragItem_ == item) {
        dragItem_ = nullptr;
        dragging_ = false;
    }
    if (dropTarget_ == item)
        dropTarget_ = nullptr;
}

void TreeListWidget::watchEditor(QWidget* editor)
{
    editor_ = editor;
    ++editSerial_;
    qApp->removeEventFilter(this);
    if (editor)
        qApp->installEventFilter(this);
}

void TreeListWidget::finishLater(bool accept)
{
    QTimer::singleShot(0, this, [this, accept, serial = editSerial_] {
        if (serial == editSerial_ && owner_.isEditing())
            owner_.finishEdit(accept);
    });
}

bool TreeListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress && owner_.isEditing())
            owner_.finishEdit(true);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !editor_)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != editor_ && !editor_->isAncestorOf(widget)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Control+Enter is the editor's own: a line break in a multi-line box.
    // Tab moves on from an editor as from any control, taking its value; a
    // value never takes a tab from the keyboard.
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if ((enter && !(key->modifiers() & Qt::ControlModifier)) || tab) {
        finishLater(true);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        finishLater(false);
        return true;
    }
    return false;
}

// --- drawing

void TreeListWidget::paintEvent(QPaintEvent* event)
{
    ICustomDrawNotifyListener& listener = owner_.customDrawNotifyListener();
    CustomDrawRecord record;
    record.cell = rectOf(viewport()->rect());
    record.text = record.cell;
    record.textColor = colorOf(palette().color(QPalette::Text));
    record.backgroundColor = colorOf(palette().color(QPalette::Base));
    int answer = 0;
    {
        QPainter painter(viewport());
        PaintContextData data{painter, *viewport()};
        PaintContext context(data);
        record.context = &context;
        answer = listener.onPreDrawControl(owner_, &record);
    }
    if (answer != skipDefaultDrawing)
        QTreeWidget::paintEvent(event);
    QPainter painter(viewport());
    PaintContextData data{painter, *viewport()};
    PaintContext context(data);
    record.context = &context;
    listener.onPostDrawControl(owner_, &record);
}

void TreeListWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ICustomDrawNotifyListener& listener = owner_.customDrawNotifyListener();
    CustomDrawRecord record;
    PaintContextData data{*painter, *viewport()};
    PaintContext context(data);
    record.context = &context;
    record.cell = rectOf(option.rect);
    record.text = record.cell;
    record.textColor = colorOf(option.palette.color(QPalette::Text));
    record.backgroundColor = colorOf(option.palette.color(QPalette::Base));
    record.item = rowOf(index);
    if (listener.onPreDrawRow(owner_, &record) != skipDefaultDrawing)
        QTreeWidget::drawRow(painter, option, index);
    listener.onPostDrawRow(owner_, &record);
}

// --- mouse

bool TreeListWidget::onBranch(CTreeListItem* item, QPoint viewportPoint) const
{
    if (!item || item->childCount() == 0)
        return false;
    const QRect cell = visualRect(indexFromItem(item, 0));
    return viewportPoint.x() < cell.left() && viewportPoint.x() >= cell.left() - indentation();
}

void TreeListWidget::mousePressEvent(QMouseEvent* event)
{
    // A click anywhere in the control ends an open edit, accepting it.
    if (owner_.isEditing())
        owner_.finishEdit(true);
    pressItem_ = nullptr;
    pressConsumed_ = false;
    const QPoint at = event->position().toPoint();
    auto* item = static_cast<CTreeListItem*>(itemAt(at));
    if (item == root_)
        item = nullptr;
    if (event->button() == Qt::LeftButton && onBranch(item, at)) {
        owner_.expand(item, TLE_TOGGLE);
        pressConsumed_ = true;
        return;
    }
    int code = 0;
    switch (event->button()) {
    case Qt::LeftButton: code = TLN_LCLICK; break;
    case Qt::MiddleButton: code = TLN_MCLICK; break;
    case Qt::RightButton: code = TLN_RCLICK; break;
    default: break;
    }
    // The right button acts on the row under it: a row outside the selection
    // becomes the selection first; within a multiple selection it is kept.
    if (event->button() == Qt::RightButton && item && !item->isSelected())
        owner_.selectItem(item, columnAt(at.x()));
    if (code) {
        TreeListNotification notification;
        notification.item = item;
        notification.column = item ? columnAt(at.x()) : -1;
        const QPoint client = toClient(at);
        notification.point = pointOf(client);
        if (owner_.notify(notification, code)) {
            pressConsumed_ = true;
            return;
        }
    }
    if (event->button() == Qt::LeftButton) {
        pressItem_ = static_cast<CTreeListItem*>(itemAt(at));
        if (pressItem_ == root_)
            pressItem_ = nullptr;
        pressPoint_ = at;
    }
    QTreeWidget::mousePressEvent(event);
}

void TreeListWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragging_) {
        dragTo(at);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // A held left button drags rows rather than stretching the selection.
    if (pressItem_ && !pressConsumed_ && (at - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        CTreeListItem* item = pressItem_;
        pressItem_ = nullptr;
        TreeListNotification notification;
        notification.item = item;
        notification.dragItem = item;
        if (owner_.notify(notification, TLN_BEGINDRAG) == 0) {
            dragging_ = true;
            dragItem_ = item;
            dragInside_ = false;
            dragTo(at);
        }
    }
}

void TreeListWidget::dragTo(QPoint at)
{
    const bool inside = viewport()->rect().contains(at);
    if (inside != dragInside_) {
        dragInside_ = inside;
        TreeListNotification notification;
        notification.dragItem = dragItem_;
        owner_.notify(notification, inside ? TLN_DRAGENTER : TLN_DRAGLEAVE);
        if (!dragging_)
            return;
    }
    if (!inside) {
        setDropTarget(nullptr);
        return;
    }
    auto* target = static_cast<CTreeListItem*>(itemAt(at));
    if (target == root_)
        target = nullptr;
    TreeListNotification notification;
    notification.item = target;
    notification.dragItem = dragItem_;
    const QPoint client = toClient(at);
    notification.point = pointOf(client);
    const long answer = owner_.notify(notification, TLN_DRAGOVER);
    setDropTarget(answer == 0 && dragging_ ? target : nullptr);
}

void TreeListWidget::setDropTarget(CTreeListItem* item)
{
    if (item == dropTarget_)
        return;
    dropTarget_ = item;
    viewport()->update();
}

void TreeListWidget::endDrag(bool dropped, QPoint at)
{
    CTreeListItem* dragged = dragItem_;
    const bool inside = dragInside_;
    dragging_ = false;
    dragItem_ = nullptr;
    setDropTarget(nullptr);
    TreeListNotification notification;
    notification.dragItem = dragged;
    if (dropped && inside) {
        auto* target = static_cast<CTreeListItem*>(itemAt(at));
        notification.item = target == root_ ? nullptr : target;
        const QPoint client = toClient(at);
        notification.point = pointOf(client);
        owner_.notify(notification, TLN_DROP);
    } else if (inside) {
        owner_.notify(notification, TLN_DRAGLEAVE);
    }
}

void TreeListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    pressItem_ = nullptr;
    if (dragging_) {
        endDrag(event->button() == Qt::LeftButton, event->position().toPoint());
        return;
    }
    if (pressConsumed_) {
        pressConsumed_ = false;
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void TreeListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    auto* item = static_cast<CTreeListItem*>(itemAt(at));
    if (item && item != root_ && item->childCount() > 0 && !onBranch(item, at))
        owner_.expand(item, TLE_TOGGLE);
}

// --- keys

bool TreeListWidget::isContextMenuKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Menu && held == Qt::NoModifier) ||
           (event->key() == Qt::Key_F10 && held == Qt::ShiftModifier);
}

void TreeListWidget::openContextMenuAt(CTreeListItem* item)
{
    // As the right button does: the row becomes the selection unless it is
    // part of it, and the menu opens at the row rather than at the cursor.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    QPoint at(0, 0);
    if (item) {
        if (!item->isSelected())
            owner_.selectItem(item, column);
        scrollToItem(item);
        const QRect cell = visualRect(indexFromItem(item, column));
        at = QPoint(cell.left() + imageWidth, cell.bottom());
    }
    TreeListNotification notification;
    notification.item = item;
    notification.column = item ? column : -1;
    notification.point = pointOf(toClient(at));
    owner_.notify(notification, TLN_RCLICK);
}

void TreeListWidget::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Tabbed into without a selection, the current row (the first when
    // there is none) becomes the selection, so that the first key, Space
    // among them, acts on a row the parent knows of.
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!byKeyboard || owner_.isEditing() || owner_.selectedCount() > 0)
        return;
    CTreeListItem* item = owner_.currentItem();
    if (!item)
        item = owner_.firstVisible();
    if (item)
        owner_.selectItem(item, currentIndex().isValid() ? currentIndex().column() : 0);
}

void TreeListWidget::keyPressEvent(QKeyEvent* event)
{
    // F1 is the window's help, also while an editor is open.
    if (event->key() == Qt::Key_F1) {
        event->ignore();
        return;
    }
    // Other keys an open editor leaves alone pass up here; they are neither
    // the rows' nor the dialog's (Enter would press its default button).
    if (owner_.isEditing()) {
        event->accept();
        return;
    }
    if (dragging_ && event->key() == Qt::Key_Escape) {
        endDrag(false, {});
        return;
    }
    CTreeListItem* item = owner_.currentItem();
    if (!item)
        item = owner_.firstSelected();
    if (isContextMenuKey(event)) {
        openContextMenuAt(item);
        return;
    }
    if (const int key = keyCodeOf(event->key())) {
        TreeListNotification notification;
        notification.item = item;
        notification.column = currentIndex().isValid() ? currentIndex().column() : 0;
        notification.key = key;
        if (owner_.notify(notification, TLN_KEYDOWN))
            return;
        // The parent may have rebuilt the rows meanwhile (Delete deletes
        // the row itself): the current row is asked for again.
        item = owner_.currentItem();
        if (!item)
            item = owner_.firstSelected();
    }
    if (item) {
        const bool expanded = owner_.itemState(item, TLIS_EXPANDED) && item->childCount() > 0;
        switch (event->key()) {
        case Qt::Key_Plus: owner_.expand(item, TLE_EXPAND); return;
        case Qt::Key_Minus: owner_.expand(item, TLE_COLLAPSE); return;
        case Qt::Key_Right:
            if (item->childCount() == 0)
                return;
            if (!expanded)
                owner_.expand(item, TLE_EXPAND);
            else
                owner_.selectItem(owner_.firstChild(item), currentIndex().column());
            return;
        case Qt::Key_Left:
            if (expanded)
                owner_.expand(item, TLE_COLLAPSE);
            else if (CTreeListItem* up = owner_.parentItem(item))
                owner_.selectItem(up, currentIndex().column());
            return;
        default: break;
        }
    }
    // Enter belongs to the rows: the parent opens a row's editor on it, and
    // it never reaches the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace platform
