#pragma once
// The toolkit behind the layer's classes. Only Platform/ sources and the
// window tests include this.

#include "Platform/Window/Font.h"
#include "Platform/Window/Icon.h"
#include "Platform/Window/ImageList.h"
#include "Platform/Window/PaintContext.h"
#include "Platform/Window/Qt/ScaledPixmap.h"
#include "Platform/Window/Window.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "Platform/Window/Resources.h"

#include <cstddef>
#include <functional>
#include <optional>

#include <string_view>
#include <vector>

class QMenu;

namespace platform {

class Menu;

// A top-level window's frame rectangle given before the window manager
// framed it (applyPendingFrameRect).
struct PendingFrameRect {
    std::optional<QRect> rect;
    std::optional<QSize> minimumClient;  // the client area the fitted rectangle keeps
    bool appliedWithoutFrame = false;  // applied once already, before the frame was known
};

class WindowPeer {
public:
    WindowPeer(QWidget* widget, bool owned) : widget(widget), key(widget), owned(owned) {}
    QPointer<QWidget> widget;
    const QWidget* key;  // the binding's key, still known once the widget is gone
    bool owned;  // destroyed with its object
    PendingFrameRect pendingFrameRect;
};

class FontData {
public:
    FontDescription description;
    QFont font;
};

class IconData {
public:
    ScaledPixmap picture;
};

class ImageListData {
public:
    std::vector<ScaledPixmap> images;
    QSize size;  // of each, as drawn for 1x
};

class PaintContextData {
public:
    QPainter& painter;
    QWidget& widget;
};

// Bytes of the current code page to the toolkit's text and back.
QString shownText(std::string_view bytes);
std::string typedText(const QString& text);

QWidget* widgetOf(const Window& window);
// The object bound to the widget, or nullptr.
Window* windowOf(const QWidget* widget);
void bindWidget(QWidget* widget, Window& window, bool owned);
// How many widgets are bound to objects: tests see by it that no binding
// outlives its object.
std::size_t boundWidgetCount();
// A top-level window's frame is known only once it is shown, and under a
// window manager only some time after: a frame rectangle given before is
// applied again when the window is shown and when it is first moved or
// resized with a frame, until it has been applied with the real frame.
void applyPendingFrameRect(QWidget* window);

const QFont& qtFont(const Font& font);
// As drawn for 1x, or for a painter of that device pixel ratio (ScaledPixmap::forRatio).
QPixmap qtPixmap(const Icon& icon);
QPixmap qtPixmap(const Icon& icon, qreal devicePixelRatio);
// The device pixel ratio of what the painter paints on: a window's backing
// store, or the image a widget is rendered into.
qreal paintRatio(const QPainter& painter);
// Every size the icon was drawn in.
QIcon qtIcon(const Icon& icon);
QPixmap qtImage(const ImageList& images, int index);
QPixmap qtImage(const ImageList& images, int index, qreal devicePixelRatio);
// A pixmap from the PNG bytes of a resource as drawn for a scale; null when
// there is none.
QPixmap resourcePixmap(ResourceType type, int id, int scalePercent = 100);
// The resource in every scale it was drawn for; null when there is none.
ScaledPixmap resourcePicture(ResourceType type, int id);

struct WindowClass;
class WindowWidget;
WindowWidget* makeClassWindow(const WindowClass& windowClass, QWidget* parent, unsigned style, int id);
void setControlId(QWidget* widget, int id);
// Invalid for widgets that are not controls.
QVariant controlIdOf(const QWidget* widget);
// Widgets that run their object's onDestroy from their own destructor, so
// that children destroyed with their parent run theirs too.
void markReportsDestroy(QWidget* widget);
bool reportsDestroy(const QWidget* widget);

// The toolkit menu of a Menu; choosing an item calls chosen(id).
QMenu* makeQtMenu(const Menu& menu, QWidget* parent, std::function<void(unsigned)> chosen);

// A widget whose text is kept by its object (Window::text and setText ask it).
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string windowText() const = 0;
    virtual void setWindowText(std::string_view text) = 0;
};

// Calls the handlers of a bound window.
class WindowEvents {
public:
    static int create(Window& w) { return w.onCreate(); }
    static void size(Window& w, int width, int height) { w.onSize(width, height); }
    static void paint(Window& w, PaintContext& context) { w.onPaint(context); }
    static void destroy(Window& w) { w.onDestroy(); }
    static void setFocus(Window& w, Window* previous) { w.onSetFocus(previous); }
    static void killFocus(Window& w, Window* next) { w.onKillFocus(next); }
};

// The window of a registered class: hands its events to its object.
class WindowWidget : public QWidget {
public:
    explicit WindowWidget(QWidget* parent);
    ~WindowWidget() override;
    QString text;
    // The object knows the present size already (from its creation), so a
    // resize to it is not reported again.
    void markSizeReported() { reportedSize_ = size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize reportedSize_;
    friend class Window;
    friend WindowWidget* makeClassWindow(const WindowClass&, QWidget*, unsigned, int);
};

}  // namespace platform
