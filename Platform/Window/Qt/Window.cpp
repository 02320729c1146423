// Window objects and their toolkit widgets: binding the two, creating windows
// of registered classes, geometry, texts, focus and the events handed to the
// handlers.
#include "Platform/Window/Window.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Font.h"
#include "Platform/Window/Icon.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"
#include "Platform/Window/RectFit.h"
#include "Platform/System/TextCodec.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "Platform/Window/WindowSystem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

const char* const controlIdProperty = "drelvaneControlId";
const char* const reportsDestroyProperty = "drelvaneReportsDestroy";

QHash<const QWidget*, Window*>& bindings()
{
    static QHash<const QWidget*, Window*> table;
    return table;
}

void unbind(const QWidget* widget, const Window* window)
{
    const auto found = bindings().find(widget);
    if (found != bindings().end() && found.value() == window)
        bindings().erase(found);
}

// Focus handlers learn which window the focus came from or goes to, which
// the toolkit's own focus events do not say.
void trackFocus()
{
    static bool tracking = false;
    if (tracking)
        return;
    tracking = true;
    QObject::connect(&application(), &QApplication::focusChanged, [](QWidget* old, QWidget* now) {
        Window* from = windowOf(old);
        Window* to = windowOf(now);
        if (from)
            WindowEvents::killFocus(*from, to);
        if (to)
            WindowEvents::setFocus(*to, from);
    });
}

// The pending frame rectangle of a bound window; nullptr for a widget that
// belongs to no object, which has none.
PendingFrameRect* pendingFrameRectOf(const QWidget* widget)
{
    Window* window = windowOf(widget);
    return window ? &window->peer()->pendingFrameRect : nullptr;
}

// The frame rectangle fitted on the screen, so that the client area inside
// the frame is at least minimumClient.
Rect fittedFrameRect(const Rect& rect, QSize frame, QSize minimumClient)
{
    const Size minimum{minimumClient.width() + frame.width(), minimumClient.height() + frame.height()};
    return fitRect(rect, availableScreenArea(rect), minimum);
}

}  // namespace

QString shownText(std::string_view bytes) { return QString::fromStdString(decodeToUtf8(bytes, currentCodePage())); }

std::string typedText(const QString& text) { return encodeFromUtf8(text.toStdString(), currentCodePage()); }

QWidget* widgetOf(const Window& window) { return window.peer() ? window.peer()->widget.data() : nullptr; }

Window* windowOf(const QWidget* widget)
{
    Window* window = widget ? bindings().value(widget, nullptr) : nullptr;
    // A widget made where a destroyed one was is not bound to its object.
    return window && window->peer() && window->peer()->widget == widget ? window : nullptr;
}

void bindWidget(QWidget* widget, Window& window, bool owned)
{
    trackFocus();
    if (Window* previous = windowOf(widget); previous && previous != &window)
        previous->detachPeer();
    window.attachPeer(std::make_unique<WindowPeer>(widget, owned));
    bindings().insert(widget, &window);
}

std::size_t boundWidgetCount() { return static_cast<std::size_t>(bindings().size()); }

void applyPendingFrameRect(QWidget* window)
{
    PendingFrameRect* state = pendingFrameRectOf(window);
    if (!state || !state->rect)
        return;
    const QSize frame = window->frameGeometry().size() - window->size();
    // A window manager frames a window some time after it is shown; until
    // then the toolkit knows no frame. The rectangle stays pending and is
    // applied again once the frame is known, or the frame's size would be
    // taken for the client's and the frame would stick out of the screen.
    const bool framed = !frame.isNull();
    if (!framed && state->appliedWithoutFrame)
        return;
    // Dropped before the window moves: the move and resize events it sends
    // come back here and must find nothing pending.
    const PendingFrameRect pending = std::exchange(*state, {});
    QRect rect = *pending.rect;
    if (pending.minimumClient)
        rect = qtRect(fittedFrameRect(rectOf(rect), frame, *pending.minimumClient));
    window->resize(rect.size() - frame);
    window->move(rect.topLeft());
    if (!framed) {
        if (PendingFrameRect* again = pendingFrameRectOf(window)) {
            *again = pending;
            again->appliedWithoutFrame = true;
        }
    }
}

// --- the window of a registered class

void markReportsDestroy(QWidget* widget) { widget->setProperty(reportsDestroyProperty, true); }

bool reportsDestroy(const QWidget* widget) { return widget->property(reportsDestroyProperty).toBool(); }

WindowWidget::WindowWidget(QWidget* parent) : QWidget(parent) { markReportsDestroy(this); }

WindowWidget::~WindowWidget()
{
    if (Window* object = windowOf(this)) {
        WindowEvents::destroy(*object);
        unbind(this, object);
    }
}

void WindowWidget::paintEvent(QPaintEvent*)
{
    Window* object = windowOf(this);
    if (!object)
        return;
    QPainter painter(this);
    PaintContextData data{painter, *this};
    PaintContext context(data);
    WindowEvents::paint(*object, context);
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
    // The toolkit also reports sizes the object was told of already.
    if (event->size() == reportedSize_)
        return;
    reportedSize_ = event->size();
    if (Window* object = windowOf(this))
        WindowEvents::size(*object, reportedSize_.width(), reportedSize_.height());
}

WindowWidget* makeClassWindow(const WindowClass& windowClass, QWidget* parent, unsigned style, int id)
{
    auto* widget = new WindowWidget(parent);
    switch (windowClass.background) {
    case WindowBackground::none: break;
    case WindowBackground::window: widget->setBackgroundRole(QPalette::Base); widget->setAutoFillBackground(true); break;
    case WindowBackground::dialog: widget->setBackgroundRole(QPalette::Window); widget->setAutoFillBackground(true); break;
    }
    widget->setFocusPolicy(style & style::tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setProperty(controlIdProperty, id);
    return widget;
}

void setControlId(QWidget* widget, int id) { widget->setProperty(controlIdProperty, id); }

QVariant controlIdOf(const QWidget* widget) { return widget ? widget->property(controlIdProperty) : QVariant(); }

// --- Window

Window::Window() = default;

Window::~Window()
{
    if (!peer_)
        return;
    QWidget* widget = peer_->widget.data();
    unbind(peer_->key, this);
    if (widget && peer_->owned)
        delete widget;
}

void Window::attachPeer(std::unique_ptr<WindowPeer> peer)
{
    // An object made again after its widget went with its parent's still holds
    // the old binding; left behind, it would name this object after its end to
    // a widget the toolkit later makes at the same address.
    if (peer_)
        unbind(peer_->key, this);
    peer_ = std::move(peer);
}

std::unique_ptr<WindowPeer> Window::detachPeer()
{
    if (peer_)
        unbind(peer_->key, this);
    return std::move(peer_);
}

bool Window::create(std::string_view className, std::string_view text, unsigned style, const Rect& rect,
                    Window* parent, int id)
{
    application();
    const WindowClass* windowClass = findWindowClass(className);
    if (!windowClass || exists())
        return false;
    QWidget* parentWidget = parent ? widgetOf(*parent) : nullptr;
    WindowWidget* widget = makeClassWindow(*windowClass, parentWidget, style, id);
    widget->text = shownText(text);
    if (widget->isWindow())
        widget->setWindowTitle(widget->text);
    widget->setGeometry(qtRect(rect));
    bindWidget(widget, *this, true);
    if (WindowEvents::create(*this) == -1) {
        destroy();
        return false;
    }
    widget->markSizeReported();
    WindowEvents::size(*this, widget->width(), widget->height());
    widget->setVisible(style & style::visible);
    return true;
}

void Window::destroy()
{
    QWidget* widget = widgetOf(*this);
    if (!widget)
        return;
    if (!reportsDestroy(widget))
        WindowEvents::destroy(*this);
    delete widget;
    if (peer_) {
        unbind(widget, this);
        peer_.reset();
    }
}

bool Window::exists() const { return widgetOf(*this) != nullptr; }

int Window::id() const
{
    const QWidget* widget = widgetOf(*this);
    return widget ? widget->property(controlIdProperty).toInt() : 0;
}

Window* Window::parent() const
{
    const QWidget* widget = widgetOf(*this);
    return widget ? windowOf(widget->parentWidget()) : nullptr;
}

Window* Window::child(int id) const
{
    const QWidget* widget = widgetOf(*this);
    if (!widget)
        return nullptr;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        const QVariant childId = child ? child->property(controlIdProperty) : QVariant();
        if (childId.isValid() && childId.toInt() == id)
            if (Window* window = windowOf(child))
                return window;
    }
    return nullptr;
}

Rect Window::windowRect() const
{
    const QWidget* widget = widgetOf(*this);
    if (!widget)
        return {};
    if (widget->isWindow())
        return rectOf(widget->frameGeometry());
    return rectOf(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

Rect Window::clientRect() const
{
    const QWidget* widget = widgetOf(*this);
    return widget ? Rect{0, 0, widget->width(), widget->height()} : Rect{};
}

Point Window::clientToScreen(Point point) const
{
    const QWidget* widget = widgetOf(*this);
    const QPoint global = widget ? widget->mapToGlobal(qtPoint(point)) : qtPoint(point);
    return pointOf(global);
}

Point Window::screenToClient(Point point) const
{
    const QWidget* widget = widgetOf(*this);
    const QPoint local = widget ? widget->mapFromGlobal(qtPoint(point)) : qtPoint(point);
    return pointOf(local);
}

void Window::move(const Rect& rect, bool repaint)
{
    QWidget* widget = widgetOf(*this);
    if (!widget)
        return;
    if (widget->isWindow()) {
        // The rectangle is the frame's; the toolkit sizes the client area.
        const QSize frame = widget->frameGeometry().size() - widget->size();
        widget->resize(rect.width() - frame.width(), rect.height() - frame.height());
        widget->move(rect.left, rect.top);
        peer()->pendingFrameRect = {};
        if (!widget->isVisible())
            peer()->pendingFrameRect.rect = qtRect(rect);
    } else {
        widget->setGeometry(qtRect(rect));
    }
    if (repaint)
        widget->update();
}

void Window::moveOnScreen(const Rect& rect, Size minimumClient)
{
    QWidget* widget = widgetOf(*this);
    if (!widget || !widget->isWindow()) {
        move(rect);
        return;
    }
    // Before the window is shown the frame is usually not known yet (taken as none).
    const QSize frame = widget->frameGeometry().size() - widget->size();
    const QSize minimum(minimumClient.width, minimumClient.height);
    move(fittedFrameRect(rect, frame, minimum));
    if (!widget->isVisible())
        peer()->pendingFrameRect.minimumClient = minimum;
}

void Window::setMinimumClientSize(Size size)
{
    if (QWidget* widget = widgetOf(*this); widget && widget->isWindow())
        widget->setMinimumSize(std::max(size.width, 0), std::max(size.height, 0));
}

void Window::invalidate()
{
    if (QWidget* widget = widgetOf(*this))
        widget->update();
}

void Window::update()
{
    if (QWidget* widget = widgetOf(*this))
        widget->repaint();
}

void Window::setText(std::string_view text)
{
    QWidget* widget = widgetOf(*this);
    if (!widget)
        return;
    if (auto* source = dynamic_cast<TextSource*>(widget)) {
        source->setWindowText(text);
        return;
    }
    const QString shown = shownText(text);
    if (widget->isWindow())
        widget->setWindowTitle(shown);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(shown);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(shown);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(shown);
    if (auto* own = dynamic_cast<WindowWidget*>(widget)) {
        own->text = shown;
        own->update();
    }
}

void Window::setAccessibleName(std::string_view name)
{
    if (QWidget* widget = widgetOf(*this))
        widget->setAccessibleName(shownText(name));
}

void Window::setAccessibleDescription(std::string_view description)
{
    if (QWidget* widget = widgetOf(*this))
        widget->setAccessibleDescription(shownText(description));
}

std::string Window::text() const
{
    const QWidget* widget = widgetOf(*this);
    if (!widget)
        return {};
    if (auto* own = dynamic_cast<const WindowWidget*>(widget))
        return typedText(own->text);
    if (auto* source = dynamic_cast<const TextSource*>(widget))
        return source->windowText();
    if (widget->isWindow())
        return typedText(widget->windowTitle());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return typedText(button->text());
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return typedText(label->text());
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return typedText(edit->text());
    if (auto* list = qobject_cast<const QComboBox*>(widget))
        return typedText(list->currentText());
    return {};
}

void Window::setFont(const Font& font, bool redraw)
{
    if (QWidget* widget = widgetOf(*this)) {
        widget->setFont(qtFont(font));
        if (redraw)
            widget->update();
    }
}

void Window::setIcon(const Icon& icon, IconKind kind)
{
    (kind == IconKind::large ? largeIcon_ : smallIcon_) = std::make_unique<Icon>(icon);
    QWidget* widget = widgetOf(*this);
    if (!widget)
        return;
    QIcon shown;
    if (largeIcon_ && largeIcon_->valid())
        shown = qtIcon(*largeIcon_);
    if (smallIcon_ && smallIcon_->valid()) {
        const Size small{16, 16};
        shown.addPixmap(qtPixmap(*smallIcon_).scaled(small.width, small.height, Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation));
    }
    widget->setWindowIcon(shown);
}

const Icon& Window::icon(IconKind kind) const
{
    static const Icon none;
    const std::unique_ptr<Icon>& icon = kind == IconKind::large ? largeIcon_ : smallIcon_;
    return icon ? *icon : none;
}

void Window::show(bool visible)
{
    if (QWidget* widget = widgetOf(*this))
        widget->setVisible(visible);
}

bool Window::isVisible() const
{
    const QWidget* widget = widgetOf(*this);
    return widget && widget->isVisible();
}

bool Window::isMinimized() const
{
    const QWidget* widget = widgetOf(*this);
    return widget && widget->window()->isMinimized();
}

void Window::setFocus()
{
    if (QWidget* widget = widgetOf(*this))
        widget->setFocus(Qt::OtherFocusReason);
}

bool Window::hasFocus() const
{
    const QWidget* widget = widgetOf(*this);
    return widget && widget->hasFocus();
}

void Window::enable(bool enabled)
{
    if (QWidget* widget = widgetOf(*this))
        widget->setEnabled(enabled);
}

bool Window::isEnabled() const
{
    const QWidget* widget = widgetOf(*this);
    return widget && widget->isEnabled();
}

void Window::sendCommand(int id, int code) { onCommand(id, code); }

long Window::notifyParent(Notification& notification)
{
    notification.from = this;
    notification.controlId = id();
    Window* target = parent();
    return target ? target->onNotify(notification) : 0;
}

void Window::onSize(int, int) {}
void Window::onPaint(PaintContext&) {}
void Window::onCommand(int, int) {}
void Window::onSystemCommand(unsigned) {}
long Window::onNotify(Notification&) { return 0; }
void Window::onSetFocus(Window*) {}
void Window::onKillFocus(Window*) {}

}  // namespace platform
