#include "icon/app_icon.h"

#include <array>
#include <string_view>

namespace {

// B blue, W white, K black, C cyan. scripts/make_icon.py reads these rows.
// icon-rows-begin
constexpr std::array<std::string_view, 16> IconRows = {
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "BWWWWWWWWWWWWWWB",
    "BWWWWWWWWWWKKKWB",
    "BWWWWWWWWWWWKWWB",
    "BWWWWWWWWWWWWWWB",
    "BBBBBBBBBBBBBBBB",
    "BWWWWWWWWWWWBBBB",
    "BWWWWWWWWWWWBBBB",
    "BWKKKKKKKKKWBBBB",
    "BWWWWWWWWWWWBBBB",
    "BWWWWWWWWWWWBBBB",
    "BWCCCWCWCCCWBBBB",
    "BWWWWWWWWWWWBBBB",
    "BWWWWWWWWWWWBBBB",
    "BBBBBBBBBBBBBBBB",
};
// icon-rows-end

widgets::Rgb ColourOf(char letter) {
    switch (letter) {
    case 'W': return {255, 255, 255};
    case 'K': return {0, 0, 0};
    case 'C': return {0, 255, 255};
    default: return {0, 0, 255};
    }
}

widgets::Image MakeIcon() {
    widgets::Image image;
    image.width = 16;
    image.height = 16;
    image.pixels.reserve(16 * 16);
    for (std::string_view row : IconRows) {
        for (char letter : row) {
            image.pixels.emplace_back(ColourOf(letter));
        }
    }
    return image;
}

}  // namespace

const widgets::Image& AppIcon() {
    static const widgets::Image icon = MakeIcon();
    return icon;
}
