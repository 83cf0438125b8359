#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "icon/app_icon.h"
#include "widgets/win32/handle.h"

namespace {

using widgets::win32::UniqueBitmap;
using widgets::win32::UniqueIcon;

// Compares the colour half of an icon with the expected picture.
void ExpectIconPixels(HICON icon, const widgets::Image& expected) {
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    const UniqueBitmap colour(info.hbmColor);
    const UniqueBitmap mask(info.hbmMask);
    ASSERT_TRUE(colour);
    const int size = expected.width;

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
    const platform::WindowDc screen(nullptr);
    const int rows = GetDIBits(screen.get(), colour.get(), 0, static_cast<UINT>(size), pixels.data(), &format,
                               DIB_RGB_COLORS);
    ASSERT_EQ(rows, size);

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * size + x)];
            const widgets::Rgb want = *expected.At(x, y);
            EXPECT_EQ((pixel >> 16) & 0xffu, want.red) << size << ": " << x << "," << y;
            EXPECT_EQ((pixel >> 8) & 0xffu, want.green) << size << ": " << x << "," << y;
            EXPECT_EQ(pixel & 0xffu, want.blue) << size << ": " << x << "," << y;
        }
    }
}

// What the shell shows for the exe must be what the windows show.
TEST(IconResource, DrawsTheSamePixelsAsTheWindowsIcon) {
    const UniqueIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    ASSERT_TRUE(icon);
    ExpectIconPixels(icon.get(), AppIcon());
}

// Returns a pointer into the loaded module, which the caller must not free, or null if a step
// fails. The size is set once the resource is found and stays untouched otherwise.
const BYTE* ResourceBits(LPCWSTR name, LPCWSTR type, DWORD* size) {
    const HRSRC found = FindResourceW(nullptr, name, type);
    if (found == nullptr) return nullptr;
    *size = SizeofResource(nullptr, found);
    const HGLOBAL loaded = LoadResource(nullptr, found);
    return loaded == nullptr ? nullptr : static_cast<const BYTE*>(LockResource(loaded));
}

// A larger caption takes its own image, drawn for its size, not a stretched
// 16 x 16 one.
TEST(IconResource, HoldsAnImageOfEverySize) {
    DWORD groupSize = 0;
    const BYTE* group = ResourceBits(MAKEINTRESOURCEW(1), RT_GROUP_ICON, &groupSize);
    ASSERT_NE(group, nullptr);
    // Collects the image chosen for each size. If two sizes shared one image, the set would end up
    // smaller than the list of images.
    std::set<int> ids;
    const std::vector<widgets::Image>& images = AppIconImages();
    for (const widgets::Image& expected : images) {
        const int size = expected.width;
        // Picks the group's best match for the size, which need not be exact, so the header's
        // width and height are checked afterwards.
        const int id =
            LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << size;
        ids.insert(id);
        DWORD bitsSize = 0;
        const BYTE* bits = ResourceBits(MAKEINTRESOURCEW(id), RT_ICON, &bitsSize);
        ASSERT_NE(bits, nullptr) << size;
        ASSERT_GE(bitsSize, sizeof(BITMAPINFOHEADER));
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits);
        EXPECT_EQ(header->biWidth, size);
        EXPECT_EQ(header->biHeight, 2 * size);  // colour and mask halves

        const UniqueIcon fromBits(CreateIconFromResourceEx(const_cast<BYTE*>(bits), bitsSize, TRUE,
                                                           0x00030000, size, size, LR_DEFAULTCOLOR));
        ASSERT_TRUE(fromBits) << size;
        ExpectIconPixels(fromBits.get(), expected);

        // The same size is also loaded by name, so that the system's own choice from the group is
        // compared as well.
        const UniqueIcon loaded(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                              IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        ASSERT_TRUE(loaded) << size;
        ExpectIconPixels(loaded.get(), expected);
    }
    EXPECT_EQ(ids.size(), images.size());
}

}  // namespace
