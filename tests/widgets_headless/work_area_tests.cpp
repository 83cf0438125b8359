// Where a window goes when its stored place is off every screen.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "widgets/work_area.h"

namespace {

using widgets::Bounds;
using widgets::KeepOnWorkArea;

// A 1280 x 1024 monitor with a 40-pixel task bar along its bottom, and a
// second one of 1920 x 1080 to its right, lower by 100 pixels.
const std::vector<Bounds> TwoMonitors = {{0, 0, 1280, 984}, {1280, 100, 1920, 1080}};

// A window that shows even one pixel on some work area stays where it is. Otherwise it moves just
// far enough to lie inside a near one, and its size is kept.
TEST(KeepOnWorkArea, MovesOnlyAWindowThatNoWorkAreaShows) {
    struct Case {
        const char* what;
        Bounds window;
        Bounds expected;
    };
    // The second area ends at 1280 + 1920 = 3200 and 100 + 1080 = 1180, so a 155 x 44 window goes
    // no further than 3045, 1136. One larger than the area is aligned to its left and top. In the
    // row with INT_MAX, left + width does not fit in an int.
    const Case cases[] = {
        {"inside the first", {192, 107, 155, 44}, {192, 107, 155, 44}},
        {"inside the second", {2000, 500, 155, 44}, {2000, 500, 155, 44}},
        {"partly off the left", {-100, 50, 155, 44}, {-100, 50, 155, 44}},
        {"one pixel in, at the bottom right", {3199, 1179, 155, 44}, {3199, 1179, 155, 44}},
        {"across both", {1200, 500, 155, 44}, {1200, 500, 155, 44}},
        {"closed while minimised on Windows", {-32000, -32000, 160, 28}, {0, 0, 160, 28}},
        {"far left, at a height the first shows", {-5000, 300, 155, 44}, {0, 300, 155, 44}},
        {"just past the second's right edge", {3200, 400, 155, 44}, {3045, 400, 155, 44}},
        {"below the first's task bar", {100, 990, 155, 44}, {100, 940, 155, 44}},
        {"above the second, in the gap the first leaves", {1500, -60, 155, 44}, {1500, 100, 155, 44}},
        {"a monitor that is gone, far right", {9000, 9000, 374, 288}, {2826, 892, 374, 288}},
        {"larger than the work area", {-3000, -3000, 1500, 1200}, {0, 0, 1500, 1200}},
        {"the largest stored edges", {INT_MAX, INT_MAX, 155, 44}, {3045, 1136, 155, 44}},
        {"the smallest stored edges", {INT_MIN, INT_MIN, 155, 44}, {0, 0, 155, 44}},
    };
    for (const Case& c : cases) {
        const Bounds placed = KeepOnWorkArea(c.window, TwoMonitors);
        EXPECT_EQ(placed.left, c.expected.left) << c.what;
        EXPECT_EQ(placed.top, c.expected.top) << c.what;
        // Compared with the window passed in, since no row may change the size.
        EXPECT_EQ(placed.width, c.window.width) << c.what;
        EXPECT_EQ(placed.height, c.window.height) << c.what;
    }
}

// With no area to move to, even a place far off is returned as it came.
TEST(KeepOnWorkArea, WithoutWorkAreasEveryPlaceStands) {
    const Bounds placed = KeepOnWorkArea({-32000, -32000, 160, 28}, {});
    EXPECT_EQ(placed.left, -32000);
    EXPECT_EQ(placed.top, -32000);
}

}  // namespace
