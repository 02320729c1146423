// The window tests' helpers: the sample dialog template, acting inside a modal
// loop, waiting for events, and the widgets behind the layer's objects.
#include "tests/platform/WindowTestSupport.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/TreeListCtrlTestAccess.h"
#include "Platform/Window/Qt/TreeListWidget.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace window_testing {

using namespace platform;

QWidget* widgetOf(const Window& window) { return platform::widgetOf(window); }

Window* windowOf(const QWidget* widget) { return platform::windowOf(widget); }

std::string typedText(const QString& text) { return platform::typedText(text); }

QPixmap pixmapOf(const Icon& icon) { return qtPixmap(icon); }

QTreeView* treeViewOf(const CTreeListCtrl& tree) { return TreeListCtrlTestAccess::widget(tree); }

QPoint toViewport(const CTreeListCtrl& tree, Point client)
{
    return TreeListCtrlTestAccess::widget(tree)->toViewport(QPoint(client.x, client.y));
}

QPoint centreInViewport(const CTreeListCtrl& tree, const Rect& client)
{
    return toViewport(tree, Point{(client.left + client.right) / 2, (client.top + client.bottom) / 2});
}

long insertedRowCount(const CTreeListCtrl& tree) { return TreeListCtrlTestAccess::insertedRowCount(tree); }

long deletedRowCount(const CTreeListCtrl& tree) { return TreeListCtrlTestAccess::deletedRowCount(tree); }

DialogTemplate sampleTemplate()
{
    registerWindowClass({customClass, WindowBackground::window});
    DialogTemplate dialog;
    dialog.caption = "Sample Dialog";
    dialog.width = 332;
    dialog.height = 350;
    dialog.fontFace = "DejaVu Sans";
    dialog.fontPoints = 8;
    dialog.style = style::popup | style::visible | style::caption | style::systemMenu | style::modalFrame |
                   style::setFont | style::fixedSystem;
    dialog.extendedStyle = extendedStyle::appWindow;
    dialog.controls = {
        {1002, buttonClass, "Save", 223, 327, 50, 16, style::defaultPushButton | style::tabStop, 0},
        {1001, buttonClass, "Close", 275, 327, 50, 16, style::tabStop, 0},
        {1000, customClass, "", 7, 7, 318, 315, style::tabStop, 0},
    };
    return dialog;
}

int runModalWith(Dialog& dialog, const std::function<void(QWidget*)>& act)
{
    application();
    bool acted = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = platform::widgetOf(dialog);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        acted = true;
        act(window);
        QTimer::singleShot(3000, window, [&dialog] { dialog.endDialog(-99); });
    });
    const int result = dialog.runModal();
    return acted ? result : -98;
}

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QTest::qWait(10);
    return done();
}

}  // namespace window_testing
