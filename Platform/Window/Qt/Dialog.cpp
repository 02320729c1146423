// Dialogs from templates: making the window and its controls, dialog units, the
// default button and Escape, and the modal loop.
#include "Platform/Window/Dialog.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/DialogFit.h"
#include "Platform/Window/Icon.h"
#include "Platform/Window/Menu.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "Platform/Window/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include <strings.h>

namespace platform {
namespace {

// Rounds as the window services' multiply-then-divide does: to the nearest,
// halves away from zero.
int mulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

bool isClass(const std::string& name, const char* builtIn) { return strcasecmp(name.c_str(), builtIn) == 0; }

bool isBuiltInClass(const std::string& name)
{
    return isClass(name, buttonClass) || isClass(name, staticClass) || isClass(name, editClass);
}

// A static text without noPrefix shows "&x" as an underlined x and "&&" as "&";
// the toolkit's labels show text as it is, so the marks are removed.
QString withoutAccessMarks(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

}  // namespace

class DialogWidget : public QDialog {
public:
    DialogWidget(Dialog& owner, QWidget* parent) : QDialog(parent), owner_(owner)
    {
        markReportsDestroy(this);
        // The window system has no system menu that programs can extend, so
        // the dialog opens its own from the keyboard and from its free area.
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        connect(shortcut, &QShortcut::activated, this, [this] { showSystemMenu(mapToGlobal(QPoint(0, 0))); });
    }

    ~DialogWidget() override
    {
        if (windowOf(this) == &owner_) {
            WindowEvents::destroy(owner_);
            owner_.detachPeer();
        }
    }

    void showSystemMenu(QPoint at)
    {
        const Menu* menu = owner_.systemMenu();
        if (!menu)
            return;
        QMenu* shown = makeQtMenu(*menu, this, [this](unsigned command) {
            // Delivered once the menu has closed, as a chosen menu item is.
            QMetaObject::invokeMethod(this, [this, command] { owner_.onSystemCommand(command); }, Qt::QueuedConnection);
        });
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(at);
    }

    void addPushButton(QPushButton* button, int id, bool isDefault)
    {
        // The dialog decides what Enter does; the toolkit's own default-button
        // logic stays out.
        button->setAutoDefault(false);
        button->setDefault(isDefault);
        if (isDefault)
            defaultButton_ = id;
        connect(button, &QPushButton::clicked, this, [this, id] { owner_.sendCommand(id, 0); });
    }

    // A dialog shrunk to its screen lays its controls out on each resize:
    // the largest control takes the room, the others keep to its edges.
    void followResizes(QSize designed)
    {
        designed_ = designed;
        const QWidget* largest = nullptr;
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            designedRects_.append({child, child->geometry()});
            const QSize size = child->size();
            if (!largest || size.width() * size.height() > largest->width() * largest->height())
                largest = child;
        }
        stretching_ = largest ? largest->geometry() : QRect();
    }

    // What the stretching control may lose of its designed size.
    QSize shrinkable() const { return stretching_.size() * 3 / 4; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // F1 comes here as a key that no control took rather than as a
        // shortcut: a shortcut waits until the window system calls the
        // window active, and a key pressed before that would be lost.
        if (event->key() == Qt::Key_F1 && plain) {
            owner_.onHelp();
        } else if (event->key() == Qt::Key_Escape && plain) {
            owner_.sendCommand(commandCancel, commandCodeEscape);
        } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
            // Enter on a push button is that button; elsewhere the default button.
            QWidget* focus = focusWidget();
            auto* button = qobject_cast<QPushButton*>(focus);
            const QVariant id = controlIdOf(button);
            owner_.sendCommand(id.isValid() ? id.toInt() : defaultButton_, 0);
        } else {
            QWidget::keyPressEvent(event);
        }
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (owner_.ending_) {
            event->accept();
            return;
        }
        event->ignore();
        owner_.onSystemCommand(systemCommandClose);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton && !childAt(event->position().toPoint())) {
            showSystemMenu(event->globalPosition().toPoint());
            return;
        }
        QDialog::mousePressEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        applyPendingFrameRect(this);
    }

    // The window manager tells the frame with the move or resize of its framing.
    void moveEvent(QMoveEvent* event) override
    {
        QDialog::moveEvent(event);
        applyPendingFrameRect(this);
    }

    // A resizable dialog lays its controls out again.
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        layOutControls(event->size());
        WindowEvents::size(owner_, event->size().width(), event->size().height());
        applyPendingFrameRect(this);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintContextData data{painter, *this};
        PaintContext context(data);
        WindowEvents::paint(owner_, context);
    }

private:
    void layOutControls(QSize client)
    {
        const Rect stretching = rectOf(stretching_);
        const Size designed{designed_.width(), designed_.height()};
        for (const auto& [child, rect] : designedRects_)
            if (child)
                child->setGeometry(qtRect(anchoredControlRect(rectOf(rect), stretching, designed, {client.width(), client.height()})));
    }

    Dialog& owner_;
    int defaultButton_ = commandOk;
    QSize designed_;
    QRect stretching_;
    QList<QPair<QPointer<QWidget>, QRect>> designedRects_;
};

namespace {

// Before the window manager frames the dialog its frame is unknown; a title
// bar and thin borders are assumed, and corrected once it is framed.
QSize assumedFrame()
{
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {8, titleBar + 8};
}

}  // namespace

Dialog::Dialog(DialogTemplate dialogTemplate, Window* parent) : template_(std::move(dialogTemplate)), parent_(parent)
{
    if (template_.style & style::systemMenu) {
        systemMenu_ = std::make_unique<Menu>();
        systemMenu_->appendItem(systemCommandClose, "&Close");
    }
}

Dialog::~Dialog() { destroyWindow(); }

Menu* Dialog::systemMenu() { return systemMenu_.get(); }

Rect Dialog::mapDialogRect(int x, int y, int width, int height) const
{
    const FontMetrics metrics = font_.metrics();
    const int left = mulDiv(x, metrics.averageWidth, 4);
    const int top = mulDiv(y, metrics.height, 8);
    return {left, top, left + mulDiv(width, metrics.averageWidth, 4), top + mulDiv(height, metrics.height, 8)};
}

bool Dialog::createWindow()
{
    if (exists())
        return true;
    application();
    for (const DialogControl& control : template_.controls)
        if (!isBuiltInClass(control.className) && !isWindowClassRegistered(control.className))
            return false;

    font_ = Font::fromPoints(template_.fontFace, template_.fontPoints);
    auto* widget = new DialogWidget(*this, parent_ ? widgetOf(*parent_) : nullptr);
    bindWidget(widget, *this, true);
    // An application window is a top-level window of its own, which task bars
    // and window switchers list; any other dialog belongs to a window.
    const bool appWindow = template_.extendedStyle & extendedStyle::appWindow;
    Qt::WindowFlags flags = (appWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    if (template_.style & style::caption)
        flags |= Qt::WindowTitleHint;
    if (template_.style & style::systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    widget->setWindowFlags(flags);
    widget->setWindowTitle(shownText(template_.caption));
    widget->setFont(qtFont(font_));
    const Rect client = mapDialogRect(0, 0, template_.width, template_.height);
    if (template_.style & style::resizable)
        widget->resize(client.width(), client.height());
    else
        widget->setFixedSize(client.width(), client.height());

    QWidget* previousTabStop = nullptr;
    QWidget* firstTabStop = nullptr;
    for (const DialogControl& control : template_.controls) {
        QWidget* made = nullptr;
        if (isClass(control.className, buttonClass)) {
            auto* button = new QPushButton(shownText(control.text), widget);
            setControlId(button, control.id);
            widget->addPushButton(button, control.id, control.style & style::defaultPushButton);
            made = button;
        } else if (isClass(control.className, staticClass)) {
            auto* label = new QLabel(widget);
            if (control.style & style::icon) {
                // An icon static takes the size of its icon, drawn for its screen.
                const Icon icon = Icon::load(control.iconResource);
                label->setPixmap(qtPixmap(icon, label->devicePixelRatio()));
                label->setFixedSize(icon.size().width, icon.size().height);
            } else if (control.style & style::sunken) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            } else {
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                const QString text = shownText(control.text);
                label->setText(control.style & style::noPrefix ? text : withoutAccessMarks(text));
            }
            made = label;
        } else if (isClass(control.className, editClass)) {
            made = new QLineEdit(shownText(control.text), widget);
        } else {
            auto* own = makeClassWindow(*findWindowClass(control.className), widget, control.style, control.id);
            own->text = shownText(control.text);
            made = own;
        }
        setControlId(made, control.id);
        const Rect rect = mapDialogRect(control.x, control.y, control.width, control.height);
        if (control.style & style::icon)
            made->move(rect.left, rect.top);
        else
            made->setGeometry(rect.left, rect.top, rect.width(), rect.height());
        if (auto* own = dynamic_cast<WindowWidget*>(made))
            own->markSizeReported();
        if (control.style & style::tabStop) {
            made->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, made);
            else
                firstTabStop = made;
            previousTabStop = made;
        } else {
            made->setFocusPolicy(made->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
        }
        auto view = std::make_unique<Window>();
        bindWidget(made, *view, false);
        if (!views_.contains(control.id))
            views_.emplace(control.id, std::move(view));
        else
            anonymousViews_.push_back(std::move(view));
    }
    if (!(template_.style & style::resizable))
        placeOnScreen(client);

    ending_ = false;
    if (onInitDialog() && firstTabStop)
        firstTabStop->setFocus(Qt::TabFocusReason);
    return true;
}

// A dialog of its own goes to the middle of its screen; a dialog larger than
// the screen's free area becomes resizable and takes that area, so that its
// title bar and buttons stay on the screen.
void Dialog::placeOnScreen(const Rect& client)
{
    auto* widget = static_cast<DialogWidget*>(widgetOf(*this));
    const QWidget* parent = widget->parentWidget();
    const Rect near = parent ? rectOf(parent->window()->frameGeometry()) : Rect{};
    const QSize frame = assumedFrame();
    const DialogPlacement placement =
        placeDialog({client.width(), client.height()}, {frame.width(), frame.height()}, availableScreenArea(near));
    if (!placement.resizable) {
        if (!parent)
            moveOnScreen(placement.frame, {client.width(), client.height()});
        return;
    }
    widget->followResizes(QSize(client.width(), client.height()));
    const QSize minimum = QSize(client.width(), client.height()) - widget->shrinkable();
    widget->setMinimumSize(minimum);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    moveOnScreen(placement.frame, {minimum.width(), minimum.height()});
}

int Dialog::runModal()
{
    if (!createWindow())
        return -1;
    auto* widget = static_cast<DialogWidget*>(widgetOf(*this));
    if (!ending_)
        widget->exec();
    const int result = result_;
    destroyWindow();
    return result;
}

void Dialog::endDialog(int result)
{
    result_ = result;
    ending_ = true;
    if (auto* widget = static_cast<DialogWidget*>(widgetOf(*this)))
        widget->done(result);
}

void Dialog::destroyWindow()
{
    if (QWidget* widget = widgetOf(*this))
        delete widget;
    bound_.clear();
    views_.clear();
    anonymousViews_.clear();
}

Window* Dialog::control(int id) const
{
    if (const auto found = bound_.find(id); found != bound_.end())
        return found->second;
    const auto found = views_.find(id);
    return found == views_.end() ? nullptr : found->second.get();
}

bool Dialog::bindControl(int id, Window& object)
{
    Window* current = control(id);
    QWidget* widget = current ? widgetOf(*current) : nullptr;
    if (!widget)
        return false;
    bindWidget(widget, object, false);
    bound_[id] = &object;
    return true;
}

void Dialog::onCommand(int id, int)
{
    if (id == commandOk)
        onOk();
    else if (id == commandCancel)
        onCancel();
}

void Dialog::onSystemCommand(unsigned command)
{
    if ((command & 0xFFF0u) == systemCommandClose)
        sendCommand(commandCancel, 0);
}

}  // namespace platform
