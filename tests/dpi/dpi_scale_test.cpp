/*
 * Checks that ScaleForDpi gives value * dpi / 96 rounded to the nearest whole pixel, with halves
 * going away from zero for both signs: 2 at 120 is 2.5 and becomes 3, and -2 becomes -3.
 */
#include "widgets/dpi_scale.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using widgets::ScaleForDpi;

TEST(DpiScale, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
    const struct {
        int value;
        int dpi;
        int expected;
    } cases[] = {
        {13, 96, 13},
        {0, 144, 0},
        {32, 120, 40},
        {32, 144, 48},
        {32, 192, 64},
        {12, 120, 15},
        {11, 120, 14},
        {11, 144, 17},
        {13, 144, 20},
        {129, 144, 194},
        {1, 120, 1},
        {2, 120, 3},
        {5, 120, 6},
        {1, 144, 2},
        {3, 168, 5},
        {-1, 144, -2},
        {-2, 120, -3},
        {-5, 120, -6},
        {-3, 120, -4},
        {13, 72, 10},
        {2, 72, 2},
        {-2, 72, -2},
        {1000000, 288, 3000000},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ScaleForDpi(entry.value, entry.dpi), entry.expected) << entry.value << " at " << entry.dpi;
    }
}

#ifdef _WIN32
// The widget layer and Win32 must agree pixel for pixel on every length.
TEST(DpiScale, AgreesWithMulDiv) {
    // 96 is the base density, where a length stays as it is. ASSERT_EQ ends the test at the first
    // mismatch, as one wrong rounding rule could otherwise report thousands.
    for (const int dpi : {72, 96, 108, 120, 144, 168, 192, 240, 288}) {
        for (int value = -400; value <= 400; ++value) {
            ASSERT_EQ(ScaleForDpi(value, dpi), MulDiv(value, dpi, 96)) << value << " at " << dpi;
        }
    }
}
#endif

}  // namespace
