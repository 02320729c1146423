// Tests of placing a dialog on screens of any size and scale, and of the
// layout of a dialog shrunk to its screen.
#include "Platform/Window/DialogFit.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;
using platform::Size;

TEST(DialogFitTest, TheDialogIsCentredOrShrunkToTheAreaWithItsFrame)
{
    // The main dialog's size in device-independent pixels and an assumed frame.
    const Size client{581, 569};
    const Size frame{8, 30};
    const struct {
        const char* what;
        Rect area;
        Rect placed;
        bool resizable;
    } cases[] = {
        {"1024x768 at 1", {0, 0, 1024, 768}, {217, 84, 806, 683}, false},
        {"1366x768 at 1.25", {0, 0, 1093, 614}, {252, 7, 841, 606}, false},
        {"exactly the frame's height", {0, 0, 589, 599}, {0, 0, 589, 599}, false},
        {"1920x1080 at 2: too low", {0, 0, 960, 540}, {185, 0, 774, 540}, true},
        {"a panel above, too narrow", {0, 40, 500, 1000}, {0, 220, 500, 819}, true},
        {"a second screen", {1920, 100, 3840, 1180}, {2585, 340, 3174, 939}, false},
        {"an empty area", {0, 0, 0, 0}, {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::DialogPlacement placement = platform::placeDialog(client, frame, c.area);
        EXPECT_EQ(placement.frame, c.placed);
        EXPECT_EQ(placement.resizable, c.resizable);
    }
}

TEST(DialogFitTest, TheLargestControlTakesTheRoomAndTheOthersKeepToItsEdges)
{
    const Size designed{500, 400};
    const Size client{400, 250};  // 100 narrower, 150 lower
    const Rect tree{10, 10, 490, 360};
    const struct {
        const char* what;
        Rect control;
        Rect laidOut;
    } cases[] = {
        {"the stretching control", tree, {10, 10, 390, 210}},
        {"a button below it", {380, 370, 480, 390}, {280, 220, 380, 240}},
        {"a control right of it", {492, 10, 498, 30}, {392, 10, 398, 30}},
        {"a control above and left of it", {0, 0, 8, 8}, {0, 0, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::anchoredControlRect(c.control, tree, designed, client), c.laidOut);
    }
}

}  // namespace
