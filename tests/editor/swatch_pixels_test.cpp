// What a user sees of the swatches and the icon: native image lists drawn
// onto a background, pixel by pixel.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/swatches.h"
#include "widgets/win32/native_images.h"

namespace {

using widgets::Image;
using widgets::Rgb;
using widgets::win32::SelectGuard;
using widgets::win32::UniqueBitmap;
using widgets::win32::UniqueBrush;
using widgets::win32::UniqueMemoryDc;

// A memory DC the size of one picture, painted in one colour.
class Canvas {
public:
    Canvas(int width, int height, Rgb background)
        : width_(width),
          dc_(CreateCompatibleDC(nullptr)),
          bitmap_(widgets::win32::CreateColorBitmap(width, height, bits_)),
          select_(dc_.get(), bitmap_.get()) {
        const RECT all{0, 0, width, height};
        const UniqueBrush brush(CreateSolidBrush(RGB(background.red, background.green, background.blue)));
        FillRect(dc_.get(), &all, brush.get());
    }
    bool Ready() const { return dc_ && bitmap_ && bits_ != nullptr; }
    HDC Dc() const { return dc_.get(); }
    Rgb At(int x, int y) const {
        GdiFlush();
        const std::uint32_t pixel = bits_[y * width_ + x];
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    }

private:
    int width_;
    std::uint32_t* bits_ = nullptr;
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    SelectGuard select_;
};

// Counts the pixels that differ, reporting the first few.
int CompareWithImage(const Canvas& canvas, const Image& expected, Rgb background, const char* what, int index) {
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const Rgb want = expected.At(x, y).value_or(background);
            const Rgb seen = canvas.At(x, y);
            if (seen == want) continue;
            if (++wrong <= 3) {
                ADD_FAILURE() << what << " " << index << " pixel (" << x << ", " << y << "): saw "
                              << int{seen.red} << "," << int{seen.green} << "," << int{seen.blue} << " want "
                              << int{want.red} << "," << int{want.green} << "," << int{want.blue};
            }
        }
    }
    return wrong;
}

const Rgb Backgrounds[] = {{255, 255, 255}, {0, 120, 215}};

struct SwatchList {
    const char* name;
    const std::vector<Image>& (*images)();
    int width;
    int height;
    std::size_t count;
};

const SwatchList SwatchLists[] = {
    {"colour image", ColorSwatches, ColorSwatchWidth, ColorSwatchHeight, 26},
    {"line-type image", LineTypeSwatches, LineTypeSwatchWidth, LineTypeSwatchHeight, 34},
};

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
                EXPECT_EQ(CompareWithImage(canvas, images[i], background, swatches.name, static_cast<int>(i)), 0);
            }
        }
    }
}

TEST(SwatchPixels, ImagesOfTheWrongSizeMakeNoList) {
    std::vector<Image> images = ColorSwatches();
    images.back().height = ColorSwatchHeight - 1;
    EXPECT_FALSE(widgets::win32::CreateNativeImageList(ColorSwatchWidth, ColorSwatchHeight, images));
}

TEST(NativeIcon, OpaqueImageDrawsExactly) {
    Image image;
    image.width = 16;
    image.height = 16;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.pixels.push_back(
                Rgb{static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 17), static_cast<std::uint8_t>(255 - x * 8)});
        }
    }
    const auto icon = widgets::win32::CreateNativeIcon(image);
    ASSERT_TRUE(icon);
    for (const Rgb background : Backgrounds) {
        const Canvas canvas(16, 16, background);
        ASSERT_TRUE(canvas.Ready());
        ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, icon.get(), 16, 16, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(CompareWithImage(canvas, image, background, "icon", 0), 0);
    }
}

}  // namespace
