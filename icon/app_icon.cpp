#include "icon/app_icon.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace {

// B blue, W white, K black, C cyan. scripts/make_icon.py reads these rows.
// icon-rows-begin
constexpr std::array<std::string_view, 16> IconRows = {
    "BBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBB", "BWWWWWWWWWWWWWWB", "BWWWWWWWWWWKKKWB",
    "BWWWWWWWWWWWKWWB", "BWWWWWWWWWWWWWWB", "BBBBBBBBBBBBBBBB", "BWWWWWWWWWWWBBBB",
    "BWWWWWWWWWWWBBBB", "BWKKKKKKKKKWBBBB", "BWWWWWWWWWWWBBBB", "BWWWWWWWWWWWBBBB",
    "BWCCCWCWCCCWBBBB", "BWWWWWWWWWWWBBBB", "BWWWWWWWWWWWBBBB", "BBBBBBBBBBBBBBBB",
};
// icon-rows-end

// The larger images repeat rows and columns of the same pattern: each digit
// is how many pixels that row or column takes, chosen so that the lines, the
// dashes and the frame stay even (at 24 every line is two pixels). Sizes are
// the small icon's at 96, 120, 144 and 192 DPI. scripts/make_icon.py reads
// these too.
struct IconLayout {
    std::string_view rows;
    std::string_view columns;
};
// icon-sizes-begin
constexpr IconLayout IconLayouts[] = {
    {"1111111111111111", "1111111111111111"},
    {"1111121211211211", "2112111112111112"},
    {"1122222112112112", "2212112112122112"},
    {"2222222222222222", "2222222222222222"},
};
// icon-sizes-end

static_assert(std::size(IconLayouts) == std::size(AppIconSizes));

constexpr bool LayoutsFit() {
    for (std::size_t i = 0; i < std::size(IconLayouts); ++i) {
        const IconLayout& layout = IconLayouts[i];
        for (std::string_view widths : {layout.rows, layout.columns}) {
            if (widths.size() != IconRows.size()) return false;
            int sum = 0;
            for (char digit : widths) {
                if (digit < '1' || digit > '9') return false;
                sum += digit - '0';
            }
            if (sum != AppIconSizes[i]) return false;
        }
    }
    return true;
}
static_assert(LayoutsFit());

widgets::Rgb ColourOf(char letter) {
    switch (letter) {
        case 'W':
            return {255, 255, 255};
        case 'K':
            return {0, 0, 0};
        case 'C':
            return {0, 255, 255};
        default:
            return {0, 0, 255};
    }
}

// The pattern's row or column that each pixel of a line of the image shows.
std::vector<std::size_t> Cells(std::string_view widths) {
    std::vector<std::size_t> cells;
    for (std::size_t cell = 0; cell < widths.size(); ++cell)
        cells.insert(cells.end(), static_cast<std::size_t>(widths[cell] - '0'), cell);
    return cells;
}

widgets::Image MakeIcon(const IconLayout& layout) {
    const std::vector<std::size_t> rows = Cells(layout.rows);
    const std::vector<std::size_t> columns = Cells(layout.columns);
    widgets::Image image;
    image.width = static_cast<int>(columns.size());
    image.height = static_cast<int>(rows.size());
    image.pixels.reserve(rows.size() * columns.size());
    for (std::size_t row : rows) {
        for (std::size_t column : columns) image.pixels.emplace_back(ColourOf(IconRows[row][column]));
    }
    return image;
}

std::vector<widgets::Image> MakeIcons() {
    std::vector<widgets::Image> images;
    for (const IconLayout& layout : IconLayouts) {
        images.push_back(MakeIcon(layout));
    }
    return images;
}

}  // namespace

const std::vector<widgets::Image>& AppIconImages() {
    static const std::vector<widgets::Image> images = MakeIcons();
    return images;
}

const widgets::Image& AppIcon() {
    return AppIconImages().front();
}
