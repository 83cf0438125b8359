// Pixels of the swatch pictures where their shapes and patterns are easy to
// get wrong: edges of the bands, the hollow frame, the lighter dash starts.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "editor/swatches.h"

namespace {

using widgets::Image;
using widgets::Rgb;

constexpr std::optional<Rgb> Clear = std::nullopt;

TEST(Swatches, ListsHoldPicturesOfTheirSize) {
    const struct {
        const std::vector<Image>& images;
        std::size_t count;
        int width;
        int height;
    } lists[] = {{ColorSwatches(), 26, 32, 12}, {LineTypeSwatches(), 34, 32, 11}};
    for (const auto& list : lists) {
        ASSERT_EQ(list.images.size(), list.count);
        for (const Image& image : list.images) {
            EXPECT_EQ(image.width, list.width);
            EXPECT_EQ(image.height, list.height);
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(list.width * list.height));
        }
    }
}

TEST(Swatches, PixelsAtTheEdgesOfTheShapes) {
    const Rgb grey{128, 128, 128};
    const Rgb lightGrey{192, 192, 192};
    const Rgb black{0, 0, 0};
    const struct {
        bool colour;  // else line type
        int image;
        int x;
        int y;
        std::optional<Rgb> pixel;
    } cases[] = {
        {true, 0, 0, 3, Clear},
        {true, 0, 0, 4, Rgb{0, 192, 192}},
        {true, 0, 31, 7, Rgb{0, 192, 192}},
        {true, 0, 31, 8, Clear},
        {true, 22, 10, 5, Rgb{128, 64, 255}},
        {true, 16, 0, 0, lightGrey},
        {true, 16, 31, 3, lightGrey},
        {true, 16, 5, 4, Clear},
        {true, 16, 5, 7, Clear},
        {true, 16, 5, 8, lightGrey},
        {true, 16, 31, 11, lightGrey},
        {true, 25, 10, 2, Clear},
        {true, 25, 10, 3, grey},
        {true, 25, 10, 4, grey},
        {true, 25, 1, 5, grey},
        {true, 25, 2, 5, Clear},
        {true, 25, 29, 6, Clear},
        {true, 25, 30, 6, grey},
        {true, 25, 10, 7, grey},
        {true, 25, 10, 8, grey},
        {true, 25, 10, 9, Clear},
        {false, 0, 0, 5, black},
        {false, 0, 0, 4, Clear},
        {false, 0, 31, 6, Clear},
        {false, 1, 0, 5, Clear},
        {false, 1, 1, 5, black},
        {false, 11, 30, 7, Clear},
        {false, 11, 31, 7, black},
        {false, 11, 30, 8, black},
        {false, 11, 31, 8, Clear},
        {false, 13, 0, 6, black},
        {false, 13, 31, 8, black},
        {false, 14, 13, 5, Clear},
        {false, 14, 14, 5, Rgb{191, 191, 191}},
        {false, 14, 15, 5, Rgb{32, 32, 32}},
        {false, 14, 21, 5, Rgb{191, 191, 191}},
        {false, 15, 14, 5, Rgb{32, 32, 32}},
        {false, 33, 30, 5, black},
        {false, 33, 31, 5, Clear},
    };
    for (const auto& entry : cases) {
        const Image& image = (entry.colour ? ColorSwatches() : LineTypeSwatches())[static_cast<std::size_t>(entry.image)];
        EXPECT_EQ(image.At(entry.x, entry.y), entry.pixel)
            << (entry.colour ? "colour" : "line type") << " image " << entry.image << " at " << entry.x << ", " << entry.y;
    }
}

}  // namespace
