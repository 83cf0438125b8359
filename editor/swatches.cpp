#include "editor/swatches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using widgets::Image;
using widgets::Rgb;

enum class Shape {
    Band,       // rows 4 to 7
    SplitBand,  // rows 0 to 3 and 8 to 11, so that "white" needs no white pixel
    Outline,    // a frame two pixels thick around rows 3 to 8
};

struct ColorSwatch {
    Shape shape;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// One entry per image, in list order.
constexpr ColorSwatch ColorTable[] = {
    {Shape::Band, 0, 192, 192},       // 線色１
    {Shape::Band, 0, 0, 0},           // 線色２
    {Shape::Band, 0, 192, 0},         // 線色３
    {Shape::Band, 192, 192, 0},       // 線色４
    {Shape::Band, 192, 0, 192},       // 線色５
    {Shape::Band, 0, 0, 255},         // 線色６
    {Shape::Band, 0, 128, 128},       // 線色７
    {Shape::Band, 255, 0, 128},       // 線色８
    {Shape::Band, 255, 128, 255},     // 補助線色
    {Shape::Band, 0, 0, 0},           // SXF 1:black
    {Shape::Band, 255, 0, 0},         // SXF 2:red
    {Shape::Band, 0, 255, 0},         // SXF 3:green
    {Shape::Band, 0, 0, 255},         // SXF 4:blue
    {Shape::Band, 255, 255, 0},       // SXF 5:yellow
    {Shape::Band, 255, 0, 255},       // SXF 6:magenta
    {Shape::Band, 0, 255, 255},       // SXF 7:cyan
    {Shape::SplitBand, 192, 192, 192},  // SXF 8:white
    {Shape::Band, 192, 0, 128},       // SXF 9:deeppink
    {Shape::Band, 192, 128, 64},      // SXF10:brown
    {Shape::Band, 255, 128, 0},       // SXF11:orange
    {Shape::Band, 128, 192, 128},     // SXF12:lightgreen
    {Shape::Band, 0, 128, 255},       // SXF13:lightblue
    {Shape::Band, 128, 64, 255},      // SXF14:lavender
    {Shape::Band, 192, 192, 192},     // SXF15:lightgray
    {Shape::Band, 128, 128, 128},     // SXF16:darkgray
    {Shape::Outline, 128, 128, 128},  // user entries
};
constexpr int ColorImageCount = static_cast<int>(std::size(ColorTable));
static_assert(ColorImageCount == ColorUserEntryImage + 1);

bool InShape(Shape shape, int x, int y) {
    switch (shape) {
        case Shape::Band:
            return y >= 4 && y <= 7;
        case Shape::SplitBand:
            return y <= 3 || y >= 8;
        case Shape::Outline:
            if (y == 3 || y == 4 || y == 7 || y == 8) return true;
            return (y == 5 || y == 6) && (x <= 1 || x >= ColorSwatchWidth - 2);
    }
    return false;
}

constexpr Rgb Black{0, 0, 0};
constexpr Rgb DarkGrey{32, 32, 32};

// '#' is a pixel in the ink colour, '.' a transparent one; rows not listed
// are transparent.
struct PatternRow {
    int image;
    Rgb ink;
    int row;
    std::string_view pixels;
};

constexpr PatternRow LineTypeRows[] = {
    {0, Black, 5, "################################"},  // 実　線
    {1, Black, 5, ".##..##..##..##..##..##..##..##."},  // 点線１
    {2, Black, 5, "##....####....####....####....##"},  // 点線２
    {3, Black, 5, "###..######..######..######..###"},  // 点線３
    {4, Black, 5, "#####..##..##########..##..#####"},  // 一点鎖線１
    {5, Black, 5, "#############..##..#############"},  // 一点鎖線２
    {6, Black, 5, "####..#..#..########..#..#..####"},  // 二点鎖線１
    {7, Black, 5, "############..#..#..############"},  // 二点鎖線２
    {8, Black, 5, "..#...#...#...#...#...#...#...#."},  // 補助線種
    {9, Black, 5, "...#######.........###.....###.."},  // ランダム線１
    {9, Black, 6, ".##.......##.....##...##.##...##"},
    {9, Black, 7, "#...........#####.......#......."},
    {10, Black, 5, "....###.......########.........."},  // ランダム線２
    {10, Black, 6, "..##...##...##........##........"},
    {10, Black, 7, "##.......###............########"},
    {11, Black, 4, "###....................#........"},  // ランダム線３
    {11, Black, 5, "...##................##.##......"},
    {11, Black, 6, ".....##............##.....##...."},
    {11, Black, 7, ".......##........##.........##.#"},
    {11, Black, 8, ".........########.............#."},
    {12, Black, 4, "##########.....................#"},  // ランダム線４
    {12, Black, 5, "..........##.................##."},
    {12, Black, 6, "............##.............##..."},
    {12, Black, 7, "..............##.........##....."},
    {12, Black, 8, "................#########......."},
    {13, Black, 4, "....############................"},  // ランダム線５
    {13, Black, 5, "..##............##.............."},
    {13, Black, 6, "##................##............"},
    {13, Black, 7, "....................##.........."},
    {13, Black, 8, "......................##########"},
    {14, DarkGrey, 5, "###########...####...###########"},  // 倍長線種１
    {15, DarkGrey, 5, "##########...##...##...#########"},  // 倍長線種２
    {16, Black, 5, "#######.#######.#######.########"},  // 倍長線種３
    {17, Black, 5, "###############.################"},  // 倍長線種４
    {18, Black, 5, "################################"},  // SXF 1:実線
    {19, Black, 5, "#######...#############...######"},  // SXF 2:破線
    {20, Black, 5, "####........########........####"},  // SXF 3:跳び破線
    {21, Black, 5, "#############.###.##############"},  // SXF 4:一点長鎖線
    {22, Black, 5, "###########.###.###.############"},  // SXF 5:二点長鎖線
    {23, Black, 5, "#########.###.###.###.##########"},  // SXF 6:三点長鎖線
    {24, Black, 5, "...#.......#.......#.......#...."},  // SXF 7:点線
    {25, Black, 5, "##############.##.##############"},  // SXF 8:一点鎖線
    {26, Black, 5, "############.##.##.#############"},  // SXF 9:二点鎖線
    {27, Black, 5, "############....#....###########"},  // SXF10:一点短鎖線
    {28, Black, 5, "######...###########...#...#####"},  // SXF11:一点二短鎖線
    {29, Black, 5, "#########....#....#....#########"},  // SXF12:二点短鎖線
    {30, Black, 5, "#####...#########...#...#...####"},  // SXF13:二点二短鎖線
    {31, Black, 5, "#######....#....#....#....######"},  // SXF14:三点短鎖線
    {32, Black, 5, "#####..#########..#..#..#..#####"},  // SXF15:三点二短鎖線
    {33, Black, 5, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},  // user entries
};
constexpr int LineTypeImageCount = LineTypeUserEntryImage + 1;

constexpr bool PatternsWellFormed() {
    for (const PatternRow& row : LineTypeRows) {
        if (row.pixels.size() != static_cast<std::size_t>(LineTypeSwatchWidth)) return false;
        if (row.pixels.find_first_not_of("#.") != std::string_view::npos) return false;
        if (row.image < 0 || row.image >= LineTypeImageCount) return false;
        if (row.row < 0 || row.row >= LineTypeSwatchHeight) return false;
    }
    return true;
}
static_assert(PatternsWellFormed());

// Pixels drawn lighter than the ink, where the dashes of the double-length
// line begin again after a gap.
struct PixelOverride {
    int image;
    int x;
    int y;
    Rgb color;
};
constexpr PixelOverride LineTypeOverrides[] = {
    {14, 14, 5, {191, 191, 191}},
    {14, 21, 5, {191, 191, 191}},
};

Image TransparentImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height), std::nullopt);
    return image;
}

void SetPixel(Image& image, int x, int y, Rgb color) {
    image.pixels[static_cast<std::size_t>(y * image.width + x)] = color;
}

std::vector<Image> BuildColorSwatches() {
    std::vector<Image> images;
    images.reserve(static_cast<std::size_t>(ColorImageCount));
    for (const ColorSwatch& swatch : ColorTable) {
        Image image = TransparentImage(ColorSwatchWidth, ColorSwatchHeight);
        for (int y = 0; y < ColorSwatchHeight; ++y) {
            for (int x = 0; x < ColorSwatchWidth; ++x) {
                if (InShape(swatch.shape, x, y)) SetPixel(image, x, y, {swatch.red, swatch.green, swatch.blue});
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<Image> BuildLineTypeSwatches() {
    std::vector<Image> images(static_cast<std::size_t>(LineTypeImageCount),
                              TransparentImage(LineTypeSwatchWidth, LineTypeSwatchHeight));
    for (const PatternRow& row : LineTypeRows) {
        Image& image = images[static_cast<std::size_t>(row.image)];
        for (int x = 0; x < LineTypeSwatchWidth; ++x) {
            if (row.pixels[static_cast<std::size_t>(x)] == '#') SetPixel(image, x, row.row, row.ink);
        }
    }
    for (const PixelOverride& pixel : LineTypeOverrides) {
        SetPixel(images[static_cast<std::size_t>(pixel.image)], pixel.x, pixel.y, pixel.color);
    }
    return images;
}

}  // namespace

const std::vector<Image>& ColorSwatches() {
    static const std::vector<Image> images = BuildColorSwatches();
    return images;
}

const std::vector<Image>& LineTypeSwatches() {
    static const std::vector<Image> images = BuildLineTypeSwatches();
    return images;
}
