#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "icon/app_icon.h"
#include "widgets/win32/handle.h"

namespace {

using widgets::win32::UniqueBitmap;
using widgets::win32::UniqueIcon;

// What the shell shows for the exe must be what the windows show.
TEST(IconResource, DrawsTheSamePixelsAsTheWindowsIcon) {
    const UniqueIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    const UniqueBitmap colour(info.hbmColor);
    const UniqueBitmap mask(info.hbmMask);
    ASSERT_TRUE(colour);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = 16;
    format.bmiHeader.biHeight = -16;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(16 * 16);
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, colour.get(), 0, 16, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(rows, 16);

    const widgets::Image& expected = AppIcon();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * 16 + x)];
            const widgets::Rgb want = *expected.At(x, y);
            EXPECT_EQ((pixel >> 16) & 0xffu, want.red) << x << "," << y;
            EXPECT_EQ((pixel >> 8) & 0xffu, want.green) << x << "," << y;
            EXPECT_EQ(pixel & 0xffu, want.blue) << x << "," << y;
        }
    }
}

}  // namespace
