#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "icon/app_icon.h"

namespace {

TEST(AppIcon, IsSixteenSquareOpaqueInTheFourColours) {
    const widgets::Image& icon = AppIcon();
    ASSERT_EQ(icon.width, 16);
    ASSERT_EQ(icon.height, 16);
    ASSERT_EQ(icon.pixels.size(), 256u);
    const std::set<std::tuple<int, int, int>> allowed = {
        {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {0, 255, 255}};
    std::set<std::tuple<int, int, int>> used;
    for (const auto& pixel : icon.pixels) {
        ASSERT_TRUE(pixel.has_value());
        used.insert({pixel->red, pixel->green, pixel->blue});
    }
    EXPECT_EQ(used, allowed);
}

#ifndef _WIN32
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The exe's icon resource must show what the windows show.
TEST(AppIcon, IconFileHoldsTheSamePixels) {
    std::string ico(static_cast<std::size_t>(std::filesystem::file_size(VORTALE_ICON_FILE)), '\0');
    std::ifstream(VORTALE_ICON_FILE, std::ios::binary).read(ico.data(), static_cast<std::streamsize>(ico.size()));
    ASSERT_EQ(ico.size(), 6u + 16u + 40u + 16u * 16u * 4u + 16u * 4u);
    EXPECT_EQ(Little(ico, 2, 2), 1u);  // an icon
    ASSERT_EQ(Little(ico, 4, 2), 1u);  // one image
    EXPECT_EQ(Little(ico, 6, 1), 16u);
    EXPECT_EQ(Little(ico, 7, 1), 16u);
    EXPECT_EQ(Little(ico, 12, 2), 32u);
    const std::size_t image = Little(ico, 18, 4);
    ASSERT_EQ(image, 22u);
    EXPECT_EQ(Little(ico, image + 8, 4), 32u);  // colour and mask halves
    EXPECT_EQ(Little(ico, image + 14, 2), 32u);

    const widgets::Image& icon = AppIcon();
    const std::size_t pixels = image + 40;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Bottom row first, blue green red alpha.
            const std::size_t at = pixels + static_cast<std::size_t>(((15 - y) * 16 + x) * 4);
            const widgets::Rgb expected = *icon.At(x, y);
            EXPECT_EQ(Little(ico, at + 2, 1), expected.red) << x << "," << y;
            EXPECT_EQ(Little(ico, at + 1, 1), expected.green) << x << "," << y;
            EXPECT_EQ(Little(ico, at, 1), expected.blue) << x << "," << y;
            EXPECT_EQ(Little(ico, at + 3, 1), 255u) << x << "," << y;
        }
    }
    const std::string mask = ico.substr(pixels + 16 * 16 * 4);
    EXPECT_EQ(mask, std::string(16 * 4, '\0'));  // nothing see-through
}
#endif

}  // namespace
