#pragma once
// Helpers of the window tests: a dialog template shaped like the program's
// main dialog, a way to act inside a modal loop, waiting for events, and the
// toolkit widgets behind the layer's objects, so that tests above the layer
// can send real input without including the layer's Qt side.

#include "Platform/Window/Dialog.h"
#include "Platform/Window/DialogTemplate.h"
#include "Platform/Window/Geometry.h"

#include <functional>
#include <string>

class QPixmap;
class QPoint;
class QString;
class QTreeView;
class QWidget;

namespace platform {
class CTreeListCtrl;
class Icon;
}  // namespace platform

namespace window_testing {

// The widget of a window; none when it has none.
QWidget* widgetOf(const platform::Window& window);
// The object bound to a widget, or none.
platform::Window* windowOf(const QWidget* widget);
// A text the toolkit shows, as bytes of the current code page.
std::string typedText(const QString& text);
QPixmap pixmapOf(const platform::Icon& icon);

// The view of a tree-list control, which takes its keys; its viewport takes the clicks.
QTreeView* treeViewOf(const platform::CTreeListCtrl& tree);
// A point of the control's client area in its view's viewport.
QPoint toViewport(const platform::CTreeListCtrl& tree, platform::Point client);
// The middle of a rectangle of the control's client area, in its view's viewport.
QPoint centreInViewport(const platform::CTreeListCtrl& tree, const platform::Rect& client);
// Rows the control made and deleted since it was made.
long insertedRowCount(const platform::CTreeListCtrl& tree);
long deletedRowCount(const platform::CTreeListCtrl& tree);

// Registered once by sampleTemplate(); draws nothing itself.
inline constexpr const char* customClass = "TestAttribCtrl";

// 332 x 350 dialog units, "DejaVu Sans" 8 point, Save (1002, default), Close
// (1001) and the custom control 1000, in that tab order.
platform::DialogTemplate sampleTemplate();

// Runs the dialog modally; act gets the dialog's window once it is shown and
// active. A dialog that act leaves open ends with -99 after a while, so a
// failing test does not hang.
int runModalWith(platform::Dialog& dialog, const std::function<void(QWidget*)>& act);

// Processes events until done() holds or the time is up; answers done().
bool waitUntil(const std::function<bool()>& done, int milliseconds = 2000);

}  // namespace window_testing
