// What a user sees of the swatches and the icon: native image lists drawn
// onto a background, pixel by pixel.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "editor/swatches.h"
#include "widgets/win32/native_images.h"

namespace {

using vortale_test::Canvas;
using vortale_test::CompareWithImage;
using widgets::Image;
using widgets::Rgb;

// Two colours, because clear pixels wrongly filled with white would pass unnoticed on the white
// background and show only on the blue one.
const Rgb Backgrounds[] = {{255, 255, 255}, {0, 120, 215}};

struct SwatchList {
    const char* name;
    // A pointer to the function, not its result, so setting up the table below does not call into
    // the swatch code before the tests run.
    const std::vector<Image>& (*images)();
    int width;
    int height;
    std::size_t count;
};

const SwatchList SwatchLists[] = {
    {"colour image", editor::ColorSwatches, editor::ColorSwatchWidth, editor::ColorSwatchHeight, 26},
    {"line-type image", editor::LineTypeSwatches, editor::LineTypeSwatchWidth, editor::LineTypeSwatchHeight,
     34},
};

// One native list per kind is drawn over both backgrounds, so its transparency cannot be tied to a
// single colour.
TEST(SwatchPixels, EveryImageDrawsItsTableOverAnyBackground) {
    for (const SwatchList& swatches : SwatchLists) {
        const std::vector<Image>& images = swatches.images();
        ASSERT_EQ(images.size(), swatches.count) << swatches.name;
        const auto list = widgets::win32::CreateNativeImageList(swatches.width, swatches.height, images);
        ASSERT_TRUE(list) << swatches.name;
        ASSERT_EQ(ImageList_GetImageCount(list.get()), static_cast<int>(swatches.count));
        for (const Rgb background : Backgrounds) {
            for (std::size_t i = 0; i < images.size(); ++i) {
                const Canvas canvas(swatches.width, swatches.height, background);
                ASSERT_TRUE(canvas.Ready());
                ASSERT_TRUE(ImageList_Draw(list.get(), static_cast<int>(i), canvas.Dc(), 0, 0, ILD_NORMAL));
                EXPECT_EQ(CompareWithImage(canvas, images[i], background, swatches.name, static_cast<int>(i)),
                          0);
            }
        }
    }
}

// Works on a copy, so the shared swatches stay intact for other tests. Only the last image is one
// row short: the list must be refused even though the images before it fit.
TEST(SwatchPixels, ImagesOfTheWrongSizeMakeNoList) {
    std::vector<Image> images = editor::ColorSwatches();
    images.back().height = editor::ColorSwatchHeight - 1;
    EXPECT_FALSE(
        widgets::win32::CreateNativeImageList(editor::ColorSwatchWidth, editor::ColorSwatchHeight, images));
}

TEST(NativeIcon, OpaqueImageDrawsExactly) {
    Image image;
    image.width = 16;
    image.height = 16;
    // Pixels go in row by row. Red grows with x, green with y, and blue falls from 255 to 135, so
    // no two pixels are equal and a flipped, shifted or channel-swapped icon cannot match.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.pixels.push_back(Rgb{static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 17),
                                       static_cast<std::uint8_t>(255 - x * 8)});
        }
    }
    const auto icon = widgets::win32::CreateNativeIcon(image);
    ASSERT_TRUE(icon);
    for (const Rgb background : Backgrounds) {
        const Canvas canvas(16, 16, background);
        ASSERT_TRUE(canvas.Ready());
        // Drawn at the picture's own 16 by 16, so no stretching blends neighbouring pixels.
        ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, icon.get(), 16, 16, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(CompareWithImage(canvas, image, background, "icon", 0), 0);
    }
}

}  // namespace
