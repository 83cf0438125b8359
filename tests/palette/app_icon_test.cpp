/*
 * Checks the drawn application icon at each of its sizes and, outside Windows, the icon file that
 * has to match it. The 16-pixel image is the reference: its colours are checked directly, and the
 * larger images must reduce to the same pattern. Letter turns pixels into colour letters, which
 * RunsAlong counts along one line and Folded uses to strip repeated rows and columns. The icon
 * file is parsed byte by byte with Little and compared with the same images.
 */
#include "icon/app_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
    // Equality works both ways: no other colour may appear, and each of the four must be used at
    // least once.
    EXPECT_EQ(used, allowed);
}

// Colour letters of a line of pixels, consecutive equal ones counted:
// {'B', 2} is two blue pixels.
using Runs = std::vector<std::pair<char, int>>;

// The pixel must be present, since the optional is dereferenced unchecked. A colour outside the
// four becomes a question mark, which then fails the comparison with the expected runs.
char Letter(const widgets::Image& icon, int x, int y) {
    const widgets::Rgb pixel = *icon.At(x, y);
    if (pixel == widgets::Rgb{255, 255, 255}) return 'W';
    if (pixel == widgets::Rgb{0, 0, 0}) return 'K';
    if (pixel == widgets::Rgb{0, 255, 255}) return 'C';
    if (pixel == widgets::Rgb{0, 0, 255}) return 'B';
    return '?';
}

// Walks row or column number at. The width bounds both directions, so the image has to be square.
Runs RunsAlong(const widgets::Image& icon, int at, bool column) {
    Runs runs;
    for (int i = 0; i < icon.width; ++i) {
        const char letter = column ? Letter(icon, at, i) : Letter(icon, i, at);
        if (!runs.empty() && runs.back().first == letter) {
            ++runs.back().second;
        } else {
            runs.emplace_back(letter, 1);
        }
    }
    return runs;
}

// What is left when every run of repeated rows and of repeated columns is
// folded into one.
std::vector<std::string> Folded(const widgets::Image& icon) {
    std::vector<int> columns;
    for (int x = 0; x < icon.width; ++x) {
        // The first column has no left neighbour and is kept. A later one is dropped only if it
        // equals its neighbour in every row, so the loop stops at the first difference.
        bool repeated = x > 0;
        for (int y = 0; repeated && y < icon.height; ++y)
            repeated = Letter(icon, x, y) == Letter(icon, x - 1, y);
        if (!repeated) columns.push_back(x);
    }
    std::vector<std::string> lines;
    for (int y = 0; y < icon.height; ++y) {
        std::string line;
        for (const int x : columns) line += Letter(icon, x, y);
        // Rows are compared after the columns are folded. That loses nothing, because a dropped
        // column had the same letters as the one before it. Only neighbouring rows merge; the same
        // row further down is kept again.
        if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return lines;
}

TEST(AppIcon, LargerImagesRepeatRowsAndColumnsOfTheSamePattern) {
    const std::vector<widgets::Image>& images = AppIconImages();
    ASSERT_EQ(images.size(), std::size(AppIconSizes));
    EXPECT_EQ(images.front().pixels, AppIcon().pixels);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const widgets::Image& icon = images[i];
        ASSERT_EQ(icon.width, AppIconSizes[i]);
        ASSERT_EQ(icon.height, AppIconSizes[i]);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(icon.width * icon.height));
        for (const auto& pixel : icon.pixels) ASSERT_TRUE(pixel.has_value());
        // Folding removes the scale, so images of different sizes compare equal when they differ
        // only in how often rows and columns repeat.
        EXPECT_EQ(Folded(icon), Folded(AppIcon())) << icon.width;
    }
    // Twice the size is every pixel doubled.
    const widgets::Image& large = images.back();
    ASSERT_EQ(large.width, 32);
    for (int y = 0; y < 32; ++y) {
        // Integer division maps each 2 x 2 block to one small pixel: (10,7) and (11,6) both come
        // from (5,3).
        for (int x = 0; x < 32; ++x) EXPECT_EQ(large.At(x, y), AppIcon().At(x / 2, y / 2)) << x << "," << y;
    }
}

// Across the dashed line and down through its first dash: the frame, the
// lines and the dashes stay even at every size.
TEST(AppIcon, LinesAndDashesKeepOneThicknessAtEachSize) {
    // The cases stand in the order of AppIconImages, as the loop pairs them by index. The runs of
    // each line add up to the size, for example 1+1+3+1+1+1+3+1+4 = 16.
    const struct {
        int size;
        Runs acrossDashes;
        Runs downFirstDash;
    } cases[] = {
        {16,
         {{'B', 1}, {'W', 1}, {'C', 3}, {'W', 1}, {'C', 1}, {'W', 1}, {'C', 3}, {'W', 1}, {'B', 4}},
         {{'B', 2}, {'W', 4}, {'B', 1}, {'W', 2}, {'K', 1}, {'W', 2}, {'C', 1}, {'W', 2}, {'B', 1}}},
        {20,
         {{'B', 2}, {'W', 1}, {'C', 4}, {'W', 1}, {'C', 1}, {'W', 1}, {'C', 4}, {'W', 1}, {'B', 5}},
         {{'B', 2}, {'W', 5}, {'B', 1}, {'W', 3}, {'K', 1}, {'W', 3}, {'C', 1}, {'W', 3}, {'B', 1}}},
        {24,
         {{'B', 2}, {'W', 2}, {'C', 4}, {'W', 1}, {'C', 2}, {'W', 1}, {'C', 4}, {'W', 2}, {'B', 6}},
         {{'B', 2}, {'W', 8}, {'B', 2}, {'W', 2}, {'K', 2}, {'W', 2}, {'C', 2}, {'W', 2}, {'B', 2}}},
        {32,
         {{'B', 2}, {'W', 2}, {'C', 6}, {'W', 2}, {'C', 2}, {'W', 2}, {'C', 6}, {'W', 2}, {'B', 8}},
         {{'B', 4}, {'W', 8}, {'B', 2}, {'W', 4}, {'K', 2}, {'W', 4}, {'C', 2}, {'W', 4}, {'B', 2}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const widgets::Image& icon = AppIconImages()[i];
        ASSERT_EQ(icon.width, cases[i].size);
        // The column a quarter of the way across passes through the first dash: at size 16 it is
        // column 4, and the dash covers columns 2 to 4. The first cyan pixel down that column
        // therefore gives the dashed row.
        int dashRow = 0;
        while (dashRow < icon.height && Letter(icon, icon.width / 4, dashRow) != 'C') ++dashRow;
        ASSERT_LT(dashRow, icon.height);
        const Runs across = RunsAlong(icon, dashRow, false);
        EXPECT_EQ(across, cases[i].acrossDashes) << icon.width;
        // The dash begins after the frame and the white gap, so the first two run lengths add up
        // to its left column: 1+1 = 2 at size 16, 2+2 = 4 at size 24.
        const int firstDash = across[0].second + across[1].second;
        EXPECT_EQ(RunsAlong(icon, firstDash, true), cases[i].downFirstDash) << icon.width;
    }
}

#ifndef _WIN32
// Reads size bytes, at most 4, with the lowest byte first. The loop goes from the last byte down,
// so bytes 28 04 in hex give 0x0428. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended over the higher bits.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The exe's icon resource must show what the windows show, at every size.
TEST(AppIcon, IconFileHoldsTheSamePixels) {
    std::string ico(static_cast<std::size_t>(std::filesystem::file_size(VORTALE_ICON_FILE)), '\0');
    std::ifstream(VORTALE_ICON_FILE, std::ios::binary)
        .read(ico.data(), static_cast<std::streamsize>(ico.size()));
    const std::vector<widgets::Image>& images = AppIconImages();
    std::size_t expectedSize = 6;
    for (const widgets::Image& icon : images) {
        const auto size = static_cast<std::size_t>(icon.width);
        // Each image adds its directory entry, its bitmap header, four bytes per pixel and the
        // mask: for size 16 that is 16+40+1024+64 = 1144.
        expectedSize += 16 + 40 + size * size * 4 + size * 4;  // mask rows of up to 32 pixels take 4 bytes
    }
    ASSERT_EQ(ico.size(), expectedSize);
    EXPECT_EQ(Little(ico, 2, 2), 1u);  // an icon
    ASSERT_EQ(Little(ico, 4, 2), images.size());
    // Image data starts right after the header and all directory entries, at 6+16*4 = 70 for four
    // images.
    std::size_t next = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const widgets::Image& icon = images[i];
        const std::size_t entry = 6 + 16 * i;
        const auto size = static_cast<std::size_t>(icon.width);
        EXPECT_EQ(Little(ico, entry, 1), size);
        EXPECT_EQ(Little(ico, entry + 1, 1), size);
        EXPECT_EQ(Little(ico, entry + 6, 2), 32u);
        const std::size_t image = Little(ico, entry + 12, 4);
        // The images must follow each other without gaps in directory order. The check stops the
        // test, since the reads below depend on this offset.
        ASSERT_EQ(image, next) << size;
        ASSERT_EQ(Little(ico, entry + 8, 4), 40 + size * size * 4 + size * 4) << size;
        next += Little(ico, entry + 8, 4);
        EXPECT_EQ(Little(ico, image + 4, 4), size);
        EXPECT_EQ(Little(ico, image + 8, 4), 2 * size);  // colour and mask halves
        EXPECT_EQ(Little(ico, image + 14, 2), 32u);

        const std::size_t pixels = image + 40;
        for (std::size_t y = 0; y < size; ++y) {
            for (std::size_t x = 0; x < size; ++x) {
                // Bottom row first, blue green red alpha.
                const std::size_t at = pixels + ((size - 1 - y) * size + x) * 4;
                const widgets::Rgb expected = *icon.At(static_cast<int>(x), static_cast<int>(y));
                EXPECT_EQ(Little(ico, at + 2, 1), expected.red) << size << ": " << x << "," << y;
                EXPECT_EQ(Little(ico, at + 1, 1), expected.green) << size << ": " << x << "," << y;
                EXPECT_EQ(Little(ico, at, 1), expected.blue) << size << ": " << x << "," << y;
                EXPECT_EQ(Little(ico, at + 3, 1), 255u) << size << ": " << x << "," << y;
            }
        }
        const std::string mask = ico.substr(pixels + size * size * 4, size * 4);
        EXPECT_EQ(mask, std::string(size * 4, '\0')) << size;  // nothing see-through
    }
}
#endif

}  // namespace
