// Run once on the usual 96-DPI screen and once more on a denser one: the
// screen reports the density the run expects (VORTALE_TEST_DPI, 96 when
// unset), and the swatches drawn for it make native image lists of their
// size that show exactly their pixels.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "canvas.h"
#include "editor/swatches.h"
#include "platform/unique_handle.h"
#include "widgets/win32/native_images.h"

namespace {

using widgets::Image;
using widgets::Rgb;

// Text that is not a number becomes 0 through atoi, a density no table row has, so a mistyped
// setting fails both tests instead of falling back to 96.
int ExpectedDpi() {
    const char* setting = std::getenv("VORTALE_TEST_DPI");
    return setting == nullptr || *setting == '\0' ? 96 : std::atoi(setting);
}

TEST(ScreenDpi, ScreenReportsTheExpectedDensity) {
    const platform::WindowDc screen(nullptr);
    ASSERT_TRUE(screen);
    // Windows reports 96 here to a process that is not DPI-aware whatever the monitor's density,
    // so a run on a denser screen also depends on the awareness of the test process.
    const int across = GetDeviceCaps(screen.get(), LOGPIXELSX);
    const int down = GetDeviceCaps(screen.get(), LOGPIXELSY);
    EXPECT_EQ(across, ExpectedDpi());
    EXPECT_EQ(down, ExpectedDpi());
}

TEST(ScreenDpi, SwatchesForTheScreenDrawAtTheirSize) {
    // Widths and heights are the 96-DPI ones scaled and rounded, halves upwards: the line height
    // 11 gives 13.75, so 14, at 120 DPI and 16.5, so 17, at 144. A run at another density needs
    // its own row here.
    const struct {
        int dpi;
        int width;
        int colorHeight;
        int lineHeight;
    } screens[] = {{96, 32, 12, 11}, {120, 40, 15, 14}, {144, 48, 18, 17}, {192, 64, 24, 22}};
    const int dpi = ExpectedDpi();
    const auto* screen =
        std::find_if(std::begin(screens), std::end(screens), [&](const auto& s) { return s.dpi == dpi; });
    ASSERT_NE(screen, std::end(screens)) << "no figures for " << dpi << " DPI";
    const struct {
        const char* name;
        std::vector<Image> images;
        int height;
    } lists[] = {
        {"colour image", editor::MakeColorSwatches(dpi), screen->colorHeight},
        {"line-type image", editor::MakeLineTypeSwatches(dpi), screen->lineHeight},
    };
    const Rgb background{255, 255, 255};
    for (const auto& list : lists) {
        const auto native = widgets::win32::CreateNativeImageList(screen->width, list.height, list.images);
        ASSERT_TRUE(native) << list.name;
        int width = 0;
        int height = 0;
        // The size is read back from the native list, and the canvases below take it from there.
        ASSERT_TRUE(ImageList_GetIconSize(native.get(), &width, &height));
        EXPECT_EQ(width, screen->width) << list.name;
        EXPECT_EQ(height, list.height) << list.name;
        ASSERT_EQ(ImageList_GetImageCount(native.get()), static_cast<int>(list.images.size()));
        for (std::size_t i = 0; i < list.images.size(); ++i) {
            // Each image gets a fresh canvas, because clear pixels leave what is already there and
            // would let the previous image show through.
            const vortale_test::Canvas canvas(width, height, background);
            ASSERT_TRUE(canvas.Ready());
            ASSERT_TRUE(ImageList_Draw(native.get(), static_cast<int>(i), canvas.Dc(), 0, 0, ILD_NORMAL));
            EXPECT_EQ(vortale_test::CompareWithImage(canvas, list.images[i], background, list.name,
                                                     static_cast<int>(i)),
                      0);
        }
    }
}

}  // namespace
