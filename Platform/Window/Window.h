#pragma once
// A window of the window system and the object that handles its events.
//
// A Window object is bound to at most one window. create() makes a window of
// a registered class bound to this object; a dialog binds its controls to
// views of its own, and Dialog::bindControl binds one to a host's object
// instead. Texts are bytes of the current code page (Platform/System/TextCodec.h).

#include "Platform/Window/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Font;
class Icon;
class PaintContext;
class WindowPeer;

// Commands of dialogs and of the system menu.
inline constexpr int commandOk = 1;
inline constexpr int commandCancel = 2;
// The code that comes with command 2 when Escape sent it; a button sends 0.
inline constexpr int commandCodeEscape = 1;
// The system menu's own Close item and the title-bar close box. System
// commands of the window system itself lie above 0xF000, those of programs
// below; the lowest four bits are the window system's own.
inline constexpr unsigned systemCommandClose = 0xF060;

// A notification a child sends its parent. Kits derive from it to carry more.
struct Notification {
    class Window* from = nullptr;
    int controlId = 0;
    int code = 0;
    virtual ~Notification() = default;
};

enum class IconKind { large, small };

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes a window of a registered class, bound to this object; rect is in
    // the parent's client coordinates (screen coordinates without parent).
    // Runs onCreate, then onSize; false when the class is unknown or
    // onCreate answers -1.
    bool create(std::string_view className, std::string_view text, unsigned style, const Rect& rect,
                Window* parent, int id);
    // Runs onDestroy and destroys the window (and its children).
    void destroy();
    bool exists() const;

    int id() const;
    Window* parent() const;
    // A direct child by control identifier, or nullptr.
    Window* child(int id) const;

    Rect windowRect() const;  // the whole window, in screen coordinates
    Rect clientRect() const;  // always at 0, 0
    Point clientToScreen(Point point) const;
    Point screenToClient(Point point) const;
    // rect: a child's in the parent's client coordinates, a top-level
    // window's frame in screen coordinates.
    void move(const Rect& rect, bool repaint = true);
    // A top-level window's move to a frame rectangle from a file or a caller:
    // fitted into the available area of the screen it is on, or of the
    // primary screen (Platform/Window/RectFit.h), and never with a client area
    // smaller than minimumClient. Fitted again when the window is shown and
    // the window system has told its frame. A child is moved as by move.
    void moveOnScreen(const Rect& rect, Size minimumClient);
    // The smallest client area a person can size a top-level window to.
    void setMinimumClientSize(Size size);

    void invalidate();  // paints later
    void update();      // paints what is invalid now

    void setText(std::string_view text);
    std::string text() const;  // what the window shows or a person typed
    // What a screen reader says of the window, where its text does not say it.
    void setAccessibleName(std::string_view name);
    void setAccessibleDescription(std::string_view description);
    void setFont(const Font& font, bool redraw = true);
    void setIcon(const Icon& icon, IconKind kind);
    const Icon& icon(IconKind kind) const;

    void show(bool visible);
    bool isVisible() const;
    bool isMinimized() const;
    void setFocus();
    bool hasFocus() const;
    void enable(bool enabled);
    bool isEnabled() const;

    // Runs this window's command handler, as a menu or a child does.
    void sendCommand(int id, int code = 0);
    void sendSystemCommand(unsigned command) { onSystemCommand(command); }
    // Fills in the sender and hands the notification to the parent's handler;
    // answers what it answered (0 without parent).
    long notifyParent(Notification& notification);

    // For the layer itself.
    WindowPeer* peer() const { return peer_.get(); }
    void attachPeer(std::unique_ptr<WindowPeer> peer);
    std::unique_ptr<WindowPeer> detachPeer();

protected:
    friend class WindowEvents;

    virtual int onCreate() { return 0; }
    virtual void onSize(int width, int height);
    virtual void onPaint(PaintContext& context);
    virtual void onDestroy() {}
    virtual void onCommand(int id, int code);
    virtual void onSystemCommand(unsigned command);
    virtual long onNotify(Notification& notification);
    virtual void onSetFocus(Window* previous);
    virtual void onKillFocus(Window* next);

private:
    std::unique_ptr<WindowPeer> peer_;
    std::unique_ptr<Icon> largeIcon_;
    std::unique_ptr<Icon> smallIcon_;
};

}  // namespace platform
