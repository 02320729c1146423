// Tests of fitting a window's rectangle into the screen area it may use, for
// any four values a file or caller may give.
#include "Platform/Window/RectFit.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::Rect;
using platform::Size;

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

TEST(RectFitTest, AnyRectangleIsFittedIntoTheAreaAndNotBelowTheMinimum)
{
    const Rect screen{0, 0, 800, 600};
    const Size minimum{100, 50};
    const struct {
        const char* what;
        Rect rect;
        Rect area;
        Rect fitted;
    } cases[] = {
        {"inside stays", {10, 20, 410, 320}, screen, {10, 20, 410, 320}},
        {"inside a second screen stays", {2000, 100, 2600, 600}, {1920, 0, 3840, 1080}, {2000, 100, 2600, 600}},
        {"larger than the area", {-100, -100, 1000, 900}, screen, screen},
        {"taller than the area, its width kept", {100, -200, 500, 1000}, screen, {100, 0, 500, 600}},
        {"wider than the area and below it", {-300, 700, 1200, 900}, screen, {0, 400, 800, 600}},
        {"larger than an area that does not start at 0, 0", {0, 0, 3000, 3000}, {1920, 30, 3840, 1080}, {1920, 30, 3840, 1080}},
        {"the whole 32-bit range", {intMin, intMin, intMax, intMax}, screen, screen},
        {"over the right and bottom edges", {700, 500, 900, 700}, screen, {600, 400, 800, 600}},
        {"over the left and top edges", {-50, -30, 150, 170}, screen, {0, 0, 200, 200}},
        {"wholly outside", {100000, 100000, 100400, 100300}, screen, {400, 300, 800, 600}},
        {"smaller than the minimum", {10, 10, 20, 20}, screen, {10, 10, 110, 60}},
        {"inverted", {500, 400, 100, 100}, screen, {500, 400, 600, 450}},
        {"a width that wraps in 32 bits", {intMax - 10, 0, intMin + 10, 100}, screen, {700, 0, 800, 100}},
        {"an area smaller than the minimum", {10, 10, 60, 30}, {0, 0, 80, 40}, {0, 0, 100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::fitRect(c.rect, c.area, minimum), c.fitted) << c.what;
}

TEST(RectFitTest, ARectangleIsSaneWhenItsSizeIsPositiveAndAtLeastTheMinimum)
{
    const Size minimum{100, 50};
    const struct {
        const char* what;
        Rect rect;
        bool sane;
    } cases[] = {
        {"an ordinary rectangle", {10, 20, 410, 320}, true},
        {"exactly the minimum", {0, 0, 100, 50}, true},
        {"the whole 32-bit range", {intMin, intMin, intMax, intMax}, true},
        {"empty", {300, 300, 300, 500}, false},
        {"inverted", {500, 400, 100, 100}, false},
        {"narrower than the minimum", {0, 0, 99, 300}, false},
        {"lower than the minimum", {0, 0, 300, 49}, false},
        {"a width that wraps to a positive value in 32 bits", {intMax - 10, 0, intMin + 10, 100}, false},
        {"a height that wraps to a positive value in 32 bits", {0, intMax - 10, 200, intMin + 100}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isSaneRect(c.rect, minimum), c.sane) << c.what;
}

}  // namespace
