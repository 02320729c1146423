// The drop-down list control and its toolkit widget: entries, the chosen entry,
// drawing by the owner, and the open list's keys and clicks.
#include "Platform/Window/ComboBox.h"

#include "Platform/Window/Qt/AccessibleFactory.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/ComboBoxWidget.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"
#include "Platform/Window/TreeListNotification.h"
#include "Platform/Window/WindowStyles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>

namespace platform {
namespace {

int keyCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Space: return TLK_SPACE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TLK_RETURN;
    case Qt::Key_Escape: return TLK_ESCAPE;
    case Qt::Key_Up: return TLK_UP;
    case Qt::Key_Down: return TLK_DOWN;
    default: return 0;
    }
}

Qt::Key qtKey(int key)
{
    switch (key) {
    case TLK_RETURN: return Qt::Key_Return;
    case TLK_ESCAPE: return Qt::Key_Escape;
    case TLK_SPACE: return Qt::Key_Space;
    default: return Qt::Key_unknown;
    }
}

MouseButton buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return MouseButton::right;
    case Qt::MiddleButton: return MouseButton::middle;
    default: return MouseButton::left;
    }
}

// Entries drawn by their window.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(ComboBox& owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!owner_.isOwnerDrawn()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        auto* widget = const_cast<QWidget*>(option.widget);
        painter->save();
        PaintContextData data{*painter, *widget};
        PaintContext context(data);
        DrawItemRecord record;
        record.context = &context;
        record.rect = rectOf(option.rect);
        record.index = index.row();
        record.selected = option.state & QStyle::State_Selected;
        record.focused = option.state & QStyle::State_HasFocus;
        owner_.onDrawItem(record);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (owner_.isOwnerDrawn())
            size.setHeight(owner_.onMeasureItem(index.row()));
        return size;
    }

    // Entries drawn by their window take its keys and clicks too. The
    // toolkit would keep a click on the check marks it holds for screen
    // readers from the list, and toggle those marks on its own.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        return !owner_.isOwnerDrawn() && QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    ComboBox& owner_;
};

}  // namespace

ComboBoxWidget::ComboBoxWidget(ComboBox& owner, QWidget* parent) : QComboBox(parent), owner_(owner)
{
    setItemDelegate(new OwnerDrawDelegate(owner, this));
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { chosen_ = true; });
    useLayerAccessible(this);
}

std::string ComboBoxWidget::windowText() const { return owner_.fieldText(); }

void ComboBoxWidget::setWindowText(std::string_view text)
{
    const int index = findText(shownText(text), Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
}

void ComboBoxWidget::showPopup()
{
    chosen_ = false;
    open_ = true;
    owner_.onDropDown();
    QComboBox::showPopup();
    coverField();
}

void ComboBoxWidget::coverField()
{
    QWidget* popup = view()->window();
    if (!popup || popup == window())
        return;
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    const QRect shown = popup->geometry();
    if (shown.intersects(field) && !shown.contains(field))
        popup->setGeometry(shown.united(field));
}

void ComboBoxWidget::hidePopup()
{
    const bool wasOpen = open_;
    open_ = false;
    QComboBox::hidePopup();
    if (!wasOpen)
        return;
    // A pick is announced after the list hides; wait for it.
    QTimer::singleShot(0, this, [this] { owner_.onCloseUp(chosen_); });
}

void ComboBoxWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = shownText(owner_.fieldText());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool ComboBoxWidget::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = keyCode(*static_cast<QKeyEvent*>(event));
        return key && owner_.onListKeyDown(key);
    }
    if (watched != list->viewport())
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = list->indexAt(mouse->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    if (type == QEvent::MouseButtonPress)
        return owner_.onListButtonDown(buttonOf(mouse->button()), row);
    return owner_.onListButtonUp(buttonOf(mouse->button()), row);
}

ComboBoxWidget* comboBoxWidget(const ComboBox& box) { return static_cast<ComboBoxWidget*>(widgetOf(box)); }

// --- ComboBox

ComboBox::ComboBox() = default;
ComboBox::~ComboBox() = default;

bool ComboBox::create(unsigned style, const Rect& rect, Window* parent, int id)
{
    application();
    if (exists())
        return false;
    auto* widget = new ComboBoxWidget(*this, parent ? widgetOf(*parent) : nullptr);
    setControlId(widget, id);
    // The rectangle holds the dropped list as well: the field keeps the
    // height its font needs, the rest bounds the list, which scrolls when longer.
    const int fieldHeight = std::min(rect.height(), widget->sizeHint().height());
    widget->setGeometry(rect.left, rect.top, rect.width(), std::max(fieldHeight, 0));
    const int itemHeight = std::max(widget->fontMetrics().height(), 1);
    widget->setMaxVisibleItems(std::max((rect.height() - fieldHeight) / itemHeight, 1));
    bindWidget(widget, *this, true);
    widget->setVisible(style & style::visible);
    return true;
}

int ComboBox::addString(std::string_view text)
{
    ComboBoxWidget* widget = comboBoxWidget(*this);
    if (!widget)
        return -1;
    widget->addItem(shownText(text), QVariant::fromValue<qlonglong>(0));
    return widget->count() - 1;
}

int ComboBox::count() const { return comboBoxWidget(*this) ? comboBoxWidget(*this)->count() : 0; }

std::string ComboBox::itemText(int index) const
{
    const ComboBoxWidget* widget = comboBoxWidget(*this);
    return widget && index >= 0 && index < widget->count() ? typedText(widget->itemText(index)) : std::string();
}

void ComboBox::setItemData(int index, std::intptr_t data)
{
    if (ComboBoxWidget* widget = comboBoxWidget(*this); widget && index >= 0 && index < widget->count())
        widget->setItemData(index, QVariant::fromValue<qlonglong>(data));
}

std::intptr_t ComboBox::itemData(int index) const
{
    const ComboBoxWidget* widget = comboBoxWidget(*this);
    return widget && index >= 0 && index < widget->count()
               ? static_cast<std::intptr_t>(widget->itemData(index).toLongLong())
               : 0;
}

void ComboBox::setCurSel(int index)
{
    if (ComboBoxWidget* widget = comboBoxWidget(*this))
        widget->setCurrentIndex(index >= 0 && index < widget->count() ? index : -1);
}

int ComboBox::visibleItems() const { return comboBoxWidget(*this) ? comboBoxWidget(*this)->maxVisibleItems() : 0; }

int ComboBox::curSel() const { return comboBoxWidget(*this) ? comboBoxWidget(*this)->currentIndex() : -1; }

int ComboBox::findStringExact(std::string_view text) const
{
    const ComboBoxWidget* widget = comboBoxWidget(*this);
    const QString wanted = shownText(text);
    for (int i = 0; widget && i < widget->count(); ++i)
        if (widget->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ComboBox::showDropDown(bool show)
{
    if (ComboBoxWidget* widget = comboBoxWidget(*this)) {
        if (show)
            widget->showPopup();
        else
            widget->hidePopup();
    }
}

bool ComboBox::isDroppedDown() const { return comboBoxWidget(*this) && comboBoxWidget(*this)->isOpen(); }

int ComboBox::listCurrent() const
{
    const ComboBoxWidget* widget = comboBoxWidget(*this);
    return widget && widget->view()->currentIndex().isValid() ? widget->view()->currentIndex().row() : -1;
}

void ComboBox::repaintList()
{
    if (ComboBoxWidget* widget = comboBoxWidget(*this)) {
        widget->view()->viewport()->update();
        widget->update();
    }
}

std::string ComboBox::fieldText() const
{
    const ComboBoxWidget* widget = comboBoxWidget(*this);
    return widget ? typedText(widget->currentText()) : std::string();
}

void ComboBox::setEntryChecked(int index, bool checked)
{
    ComboBoxWidget* widget = comboBoxWidget(*this);
    auto* entries = widget ? qobject_cast<QStandardItemModel*>(widget->model()) : nullptr;
    QStandardItem* entry = entries ? entries->item(index) : nullptr;
    if (!entry)
        return;
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    const bool changed = entry->data(Qt::CheckStateRole) != QVariant(state);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setData(state, Qt::CheckStateRole);
    if (!changed || !QAccessible::isActive())
        return;
    // The list's entries report their own states; a change is told.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget->view());
    QAccessibleInterface* cell = list && list->tableInterface() ? list->tableInterface()->cellAt(index, 0) : nullptr;
    if (cell) {
        QAccessible::State states;
        states.checked = true;
        QAccessibleStateChangeEvent event(cell, states);
        QAccessible::updateAccessibility(&event);
    }
}

void ComboBox::setOwnerDrawn(bool ownerDrawn) { ownerDrawn_ = ownerDrawn; }

int ComboBox::onMeasureItem(int)
{
    const QWidget* widget = widgetOf(*this);
    return widget ? widget->fontMetrics().height() + 2 : 16;
}

void postKeyPress(Window& window, int key)
{
    QWidget* widget = widgetOf(window);
    if (!widget)
        return;
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, qtKey(key), Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, qtKey(key), Qt::NoModifier));
}

}  // namespace platform
