// Tests of the size layout manager's anchoring of controls to the dialog's
// edges.
#include "Util/MFC/SizeLayoutManager.h"

#include "Platform/Window/Window.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "tests/TestSupport.h"
#include "tests/serialization/EditTreeSupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::MessageAnswer;
using platform::Rect;
using testing_support::RecordingResponder;
using testing_support::reportedExpressions;

// A resizable dialog that hands its size messages to its layout manager.
class Host : public platform::Window {
public:
    SizeLayoutManager layout;
    platform::Size lastSize;

protected:
    void onSize(int width, int height) override
    {
        lastSize = {width, height};
        if (layout.initialized())
            layout.onSize(width, height);
    }
};

struct Anchors {
    bool left, top, right, bottom;
};

// The control's place for a client size, from its registration at 10, 20,
// 110, 70 in a client area of 300 x 200: margins 190 right, 130 bottom.
Rect expectedPlace(Anchors a, int width, int height)
{
    int left = 10, top = 20, right = 110, bottom = 70;
    if (a.right) {
        right = width - 190;
        left = a.left ? 10 : right - 100;
    }
    if (a.bottom) {
        bottom = height - 130;
        top = a.top ? 20 : bottom - 50;
    }
    return {left, top, right, bottom};
}

class SizeLayoutManagerTest : public ::testing::Test {
protected:
    static constexpr std::array<Anchors, 6> anchors{{
        {true, true, true, true},     // stretches both ways
        {false, false, true, true},   // moves with the right and bottom edges
        {true, false, true, true},    // stretches across, moves down
        {true, true, false, false},   // stays
        {false, false, false, false}, // stays too
        {false, true, false, true},   // stretches down only
    }};

    void SetUp() override
    {
        platform::registerWindowClass({"LayoutTestHost", platform::WindowBackground::dialog});
        platform::registerWindowClass({"LayoutTestControl", platform::WindowBackground::window});
        ASSERT_TRUE(host.create("LayoutTestHost", "Host", platform::style::popup | platform::style::visible,
                                Rect{40, 40, 340, 240}, nullptr, 0));
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            controls.push_back(std::make_unique<platform::Window>());
            ASSERT_TRUE(controls.back()->create("LayoutTestControl", "", platform::style::child | platform::style::visible,
                                                Rect{10, 20, 110, 70}, &host, controlId(i)));
        }
    }

    static int controlId(std::size_t i) { return 100 + static_cast<int>(i); }

    void registerAll()
    {
        host.layout.initialize(&host);
        for (std::size_t i = 0; i < anchors.size(); ++i)
            host.layout.add(anchors[i].left, anchors[i].top, anchors[i].right, anchors[i].bottom, controlId(i));
    }

    // Gives the host that client size as a person would, and waits for its size message.
    void resizeHost(int width, int height)
    {
        const Rect outer = host.windowRect();
        const Rect client = host.clientRect();
        host.move(Rect{outer.left, outer.top, outer.left + width + outer.width() - client.width(),
                       outer.top + height + outer.height() - client.height()});
        EXPECT_TRUE(QTest::qWaitFor([&] { return host.lastSize == platform::Size{width, height}; }, 2000));
    }

    Rect placeOf(const platform::Window& control) const
    {
        const Rect screen = control.windowRect();
        const platform::Point topLeft = host.screenToClient({screen.left, screen.top});
        return {topLeft.x, topLeft.y, topLeft.x + screen.width(), topLeft.y + screen.height()};
    }

    Host host;
    std::vector<std::unique_ptr<platform::Window>> controls;
};

TEST_F(SizeLayoutManagerTest, ControlsKeepTheirDistancesToTheEdgesTheyAreAnchoredTo)
{
    registerAll();
    // Growing, then shrinking below the controls' extents: there is no minimum
    // size, so controls move off the client area (the window system makes
    // negative sizes empty).
    for (const platform::Size size : {platform::Size{340, 230}, platform::Size{150, 100}, platform::Size{300, 200}}) {
        resizeHost(size.width, size.height);
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " control " + std::to_string(i));
            const Rect expected = expectedPlace(anchors[i], size.width, size.height);
            const Rect place = placeOf(*controls[i]);
            EXPECT_EQ(place.left, expected.left);
            EXPECT_EQ(place.top, expected.top);
            EXPECT_EQ(place.width(), std::max(expected.width(), 0));
            EXPECT_EQ(place.height(), std::max(expected.height(), 0));
        }
    }
}

TEST_F(SizeLayoutManagerTest, TheSizeSeenLastMovesNothing)
{
    registerAll();
    const Rect outer = host.windowRect();
    controls[0]->move(Rect{1, 2, 3, 4});
    // The size kept by initialisation is the outer one.
    host.layout.onSize(outer.width(), outer.height());
    EXPECT_EQ(placeOf(*controls[0]), (Rect{1, 2, 3, 4}));

    resizeHost(340, 230);
    EXPECT_EQ(placeOf(*controls[0]), (Rect{10, 20, 150, 100}));
    controls[0]->move(Rect{1, 2, 3, 4});
    host.layout.onSize(340, 230);
    EXPECT_EQ(placeOf(*controls[0]), (Rect{1, 2, 3, 4}));
}

TEST_F(SizeLayoutManagerTest, RegistrationNeedsTheWindowAndAnExistingControl)
{
    RecordingResponder responder({MessageAnswer::retry});
    SizeLayoutManager early;
    early.add(true, true, true, true, controlId(0));
    host.layout.initialize(&host);
    host.layout.add(true, true, true, true, 99);
    host.layout.add(true, true, true, true, controlId(0));
    host.layout.add(true, true, true, true, controlId(1));
    EXPECT_EQ(reportedExpressions(responder),
              (std::vector<std::string>{"initialized_ && wnd_",
                                        "\"Layout Manager: Unable to register such control\" && control && "
                                        "IsWindow (control->GetSafeHwnd ())"}));

    // A control gone since is skipped; a second initialisation forgets the first's controls.
    controls[1]->destroy();
    resizeHost(340, 230);
    EXPECT_EQ(placeOf(*controls[0]), (Rect{10, 20, 150, 100}));
    host.layout.initialize(&host);
    resizeHost(400, 300);
    EXPECT_EQ(placeOf(*controls[0]), (Rect{10, 20, 150, 100}));
    EXPECT_EQ(responder.requests().size(), 2u);
}

}  // namespace
