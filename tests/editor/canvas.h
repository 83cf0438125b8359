#pragma once
// A picture drawn by Win32 read back pixel by pixel, for the tests that check
// what a user sees of the swatches and the icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "widgets/widgets.h"
#include "widgets/win32/native_images.h"

namespace vortale_test {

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
inline int CompareWithImage(const Canvas& canvas, const Image& expected, Rgb background, const char* what,
                            int index) {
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

}  // namespace vortale_test
