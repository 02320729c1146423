// Tests of window classes, window creation and destruction, children, painting
// and icons.
#include "Platform/Window/Dialog.h"
#include "Platform/Window/Icon.h"
#include "Platform/Window/PaintContext.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/TreeListCtrl.h"
#include "Platform/Window/Qt/TreeListWidget.h"
#include "Platform/Window/Window.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"

#include "tests/platform/WindowTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using window_testing::runModalWith;
using window_testing::sampleTemplate;

// Records the events it handles, in order.
class RecordingWindow : public Window {
public:
    std::vector<std::string> events;
    int createAnswer = 0;
    Window* focusFrom = nullptr;
    Window* focusTo = nullptr;
    Notification lastNotification;

protected:
    int onCreate() override
    {
        events.push_back("create");
        return createAnswer;
    }
    void onSize(int width, int height) override
    {
        events.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void onPaint(PaintContext& context) override
    {
        events.push_back("paint");
        context.fillRect(clientRect(), rgb(0xFF0000));
    }
    void onDestroy() override { events.push_back("destroy"); }
    void onCommand(int id, int) override { events.push_back("command " + std::to_string(id)); }
    long onNotify(Notification& notification) override
    {
        lastNotification = notification;
        return 42;
    }
    void onSetFocus(Window* previous) override
    {
        events.push_back("set focus");
        focusFrom = previous;
    }
    void onKillFocus(Window* next) override
    {
        events.push_back("kill focus");
        focusTo = next;
    }
};

const char* testClass()
{
    registerWindowClass({"TestWindowClass", WindowBackground::window});
    return "TestWindowClass";
}

TEST(WindowClass, TheFirstRegistrationOfANameStays)
{
    EXPECT_TRUE(registerWindowClass({"TestOnceClass", WindowBackground::none}));
    EXPECT_FALSE(registerWindowClass({"TestOnceClass", WindowBackground::dialog}));
    ASSERT_TRUE(isWindowClassRegistered("TestOnceClass"));
    EXPECT_EQ(findWindowClass("TestOnceClass")->background, WindowBackground::none);
    EXPECT_FALSE(isWindowClassRegistered("TestNeverClass"));
}

TEST(Window, CreationRunsCreateThenSizeAndDestructionRunsDestroy)
{
    RecordingWindow window;
    ASSERT_TRUE(window.create(testClass(), "Title", style::popup, Rect{10, 20, 210, 120}, nullptr, 0));
    EXPECT_EQ(window.events, (std::vector<std::string>{"create", "size 200x100"}));
    EXPECT_EQ(window.clientRect(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(window.text(), "Title");
    EXPECT_FALSE(window.isVisible()) << "not asked to be visible";
    window.destroy();
    EXPECT_FALSE(window.exists());
    EXPECT_EQ(window.events.back(), "destroy");

    RecordingWindow refused;
    refused.createAnswer = -1;
    EXPECT_FALSE(refused.create(testClass(), "", style::popup, Rect{0, 0, 10, 10}, nullptr, 0));
    EXPECT_FALSE(refused.exists());
    EXPECT_FALSE(refused.create("TestUnregistered", "", style::popup, Rect{0, 0, 10, 10}, nullptr, 0));
}

// A control whose widget went with its parent's may be made again; once the
// object is gone, no binding names it, so a widget made later at the same
// address is not taken for it.
TEST(Window, AControlMadeAgainAfterItsParentWentLeavesNoBindingBehind)
{
    const std::size_t before = boundWidgetCount();
    {
        RecordingWindow first;
        RecordingWindow second;
        CTreeListCtrl control;
        ASSERT_TRUE(first.create(testClass(), "", style::popup, Rect{0, 0, 100, 100}, nullptr, 0));
        ASSERT_TRUE(control.create(style::child, Rect{0, 0, 50, 50}, &first, 7));
        first.destroy();
        ASSERT_FALSE(control.exists()) << "the control's widget went with its parent's";
        // Takes the old widget's memory, so that the new one is made elsewhere.
        const auto oldWidgetsMemory = std::make_unique<char[]>(sizeof(TreeListWidget));
        ASSERT_TRUE(second.create(testClass(), "", style::popup, Rect{0, 0, 100, 100}, nullptr, 0));
        ASSERT_TRUE(control.create(style::child, Rect{0, 0, 50, 50}, &second, 7));
        EXPECT_EQ(windowOf(widgetOf(control)), &control);
    }
    EXPECT_EQ(boundWidgetCount(), before);
}

TEST(Window, ChildrenHaveRectanglesIdentifiersAndNotifyTheirParent)
{
    RecordingWindow parent;
    RecordingWindow child;
    ASSERT_TRUE(parent.create(testClass(), "", style::popup | style::visible, Rect{50, 60, 350, 260}, nullptr, 0));
    ASSERT_TRUE(child.create(testClass(), "", style::child | style::visible, Rect{10, 20, 110, 70}, &parent, 7));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(parent.child(7), &child);
    EXPECT_EQ(parent.child(8), nullptr);
    EXPECT_EQ(child.id(), 7);

    const Point origin = parent.clientToScreen({10, 20});
    EXPECT_EQ(child.windowRect(), (Rect{origin.x, origin.y, origin.x + 100, origin.y + 50}));
    EXPECT_EQ(child.screenToClient(origin), (Point{0, 0}));

    child.events.clear();
    child.move(Rect{5, 5, 125, 45});
    EXPECT_EQ(child.events, std::vector<std::string>{"size 120x40"});
    EXPECT_EQ(child.windowRect().left, parent.clientToScreen({5, 5}).x);
    child.move(Rect{5, 5, 125, 45});
    EXPECT_EQ(child.events.size(), 1u) << "an unchanged size is not reported again";

    Notification notification;
    notification.code = 3;
    EXPECT_EQ(child.notifyParent(notification), 42);
    EXPECT_EQ(parent.lastNotification.from, &child);
    EXPECT_EQ(parent.lastNotification.controlId, 7);
    EXPECT_EQ(parent.lastNotification.code, 3);

    parent.events.clear();
    child.events.clear();
    parent.destroy();
    EXPECT_EQ(parent.events, std::vector<std::string>{"destroy"});
    EXPECT_EQ(child.events, std::vector<std::string>{"destroy"}) << "children go with their parent";
    EXPECT_FALSE(child.exists());
}

TEST(Window, PaintsThroughItsHandlerOnUpdate)
{
    RecordingWindow window;
    ASSERT_TRUE(window.create(testClass(), "", style::popup | style::visible, Rect{0, 0, 40, 30}, nullptr, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(window)));
    QCoreApplication::processEvents();
    window.events.clear();
    window.invalidate();
    EXPECT_TRUE(window.events.empty()) << "invalidating paints later";
    window.update();
    EXPECT_EQ(window.events, std::vector<std::string>{"paint"});
    const QImage shown = widgetOf(window)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 15), QColor(255, 0, 0));
}

TEST(Window, TopLevelWindowsTakeALargeAndASmallIcon)
{
    RecordingWindow window;
    ASSERT_TRUE(window.create(testClass(), "", style::popup, Rect{0, 0, 40, 30}, nullptr, 0));
    const Icon icon = Icon::load(128);
    ASSERT_TRUE(icon.valid());
    EXPECT_EQ(icon.size(), systemIconSize());
    window.setIcon(icon, IconKind::large);
    window.setIcon(icon, IconKind::small);
    EXPECT_TRUE(window.icon(IconKind::large).valid());
    EXPECT_TRUE(window.icon(IconKind::small).valid());
    const QList<QSize> sizes = widgetOf(window)->windowIcon().availableSizes();
    // The large one in every size it was drawn in, for scaled screens too.
    for (const int size : {16, 32, 48, 64})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(Icon::load(4711).valid());
}

TEST(Window, AnIconIsDrawnForOneAndAHalfAndTwiceTheScale)
{
    const Icon icon = Icon::load(128);
    ASSERT_TRUE(icon.valid());
    const QImage base = qtPixmap(icon).toImage();
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap pixmap = qtPixmap(icon, ratio);
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        EXPECT_EQ(pixmap.size(), QSize(32, 32) * ratio);
        if (ratio > 1) {
            EXPECT_NE(pixmap.toImage(), base.scaled(pixmap.size())) << "not the 32-pixel icon blown up, at " << ratio;
        }
    }
}

// A host that binds the custom control 1000 to its own object.
class HostDialog : public Dialog {
public:
    HostDialog() : Dialog(sampleTemplate()) {}
    RecordingWindow editor;
    bool bound = false;
    Notification received;

protected:
    bool onInitDialog() override
    {
        bound = bindControl(1000, editor);
        return true;
    }
    long onNotify(Notification& notification) override
    {
        received = notification;
        return 1;
    }
};

TEST(Dialog, ACustomControlFromTheTemplateIsBoundToTheHostsObjectById)
{
    HostDialog dialog;
    runModalWith(dialog, [&](QWidget*) {
        ASSERT_TRUE(dialog.bound);
        EXPECT_EQ(dialog.control(1000), &dialog.editor);
        EXPECT_TRUE(dialog.editor.exists());
        EXPECT_EQ(dialog.editor.id(), 1000);
        EXPECT_EQ(dialog.editor.parent(), &dialog);
        EXPECT_EQ(dialog.child(1000), &dialog.editor);
        const Rect expected = dialog.mapDialogRect(7, 7, 318, 315);
        EXPECT_EQ(dialog.editor.clientRect(), (Rect{0, 0, expected.width(), expected.height()}));
        for (const std::string& event : dialog.editor.events)
            EXPECT_EQ(event, "paint") << "bound after its creation: neither create nor size";

        // Its events reach the host's object now.
        QCoreApplication::processEvents();
        dialog.editor.events.clear();
        dialog.editor.update();
        EXPECT_EQ(dialog.editor.events, std::vector<std::string>{"paint"});
        QTest::mouseClick(widgetOf(dialog.editor), Qt::LeftButton);
        EXPECT_TRUE(dialog.editor.hasFocus());
        EXPECT_EQ(dialog.editor.focusFrom, dialog.control(1002)) << "the focus came from Save";
        QTest::mouseClick(widgetOf(*dialog.control(1001)), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(dialog.editor.focusTo, dialog.control(1001));
        Notification notification;
        notification.code = 9;
        dialog.editor.notifyParent(notification);
        EXPECT_EQ(dialog.received.controlId, 1000);
        EXPECT_EQ(dialog.received.code, 9);
        dialog.editor.events.clear();
        dialog.endDialog(1);
    });
    EXPECT_EQ(dialog.editor.events, std::vector<std::string>{"destroy"}) << "the dialog's end destroys the control";
    EXPECT_FALSE(dialog.editor.exists());
}

}  // namespace
