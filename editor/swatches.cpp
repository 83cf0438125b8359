#include "editor/swatches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "widgets/dpi_scale.h"

namespace editor {

namespace {

using widgets::Image;
using widgets::Rgb;

enum class Shape {
    Band,       // rows 4 to 7
    SplitBand,  // rows 0 to 3 and 8 to 11, so that "white" needs no white pixel
    Outline,    // a frame two pixels thick around rows 3 to 8
};

// The shapes in 96-DPI rows and columns; the pictures for other screens are
// drawn from these figures, not stretched from the 96-DPI pixels.
constexpr int BandTop = 4;
constexpr int BandBottom = 8;  // the first row below the band
constexpr int OutlineTop = 3;
constexpr int OutlineBottom = 9;
constexpr int OutlineFrame = 2;

struct ColorSwatch {
    Shape shape;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// One entry per image, in list order.
constexpr ColorSwatch ColorTable[] = {
    {Shape::Band, 0, 192, 192},         // 線色１
    {Shape::Band, 0, 0, 0},             // 線色２
    {Shape::Band, 0, 192, 0},           // 線色３
    {Shape::Band, 192, 192, 0},         // 線色４
    {Shape::Band, 192, 0, 192},         // 線色５
    {Shape::Band, 0, 0, 255},           // 線色６
    {Shape::Band, 0, 128, 128},         // 線色７
    {Shape::Band, 255, 0, 128},         // 線色８
    {Shape::Band, 255, 128, 255},       // 補助線色
    {Shape::Band, 0, 0, 0},             // SXF 1:black
    {Shape::Band, 255, 0, 0},           // SXF 2:red
    {Shape::Band, 0, 255, 0},           // SXF 3:green
    {Shape::Band, 0, 0, 255},           // SXF 4:blue
    {Shape::Band, 255, 255, 0},         // SXF 5:yellow
    {Shape::Band, 255, 0, 255},         // SXF 6:magenta
    {Shape::Band, 0, 255, 255},         // SXF 7:cyan
    {Shape::SplitBand, 192, 192, 192},  // SXF 8:white
    {Shape::Band, 192, 0, 128},         // SXF 9:deeppink
    {Shape::Band, 192, 128, 64},        // SXF10:brown
    {Shape::Band, 255, 128, 0},         // SXF11:orange
    {Shape::Band, 128, 192, 128},       // SXF12:lightgreen
    {Shape::Band, 0, 128, 255},         // SXF13:lightblue
    {Shape::Band, 128, 64, 255},        // SXF14:lavender
    {Shape::Band, 192, 192, 192},       // SXF15:lightgray
    {Shape::Band, 128, 128, 128},       // SXF16:darkgray
    {Shape::Outline, 128, 128, 128},    // user entries
};
constexpr int ColorImageCount = static_cast<int>(std::size(ColorTable));
static_assert(ColorImageCount == ColorUserEntryImage + 1);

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
    {9, Black, 6, ".##.......##.....##...##.##...##"},     {9, Black, 7, "#...........#####.......#......."},
    {10, Black, 5, "....###.......########.........."},  // ランダム線２
    {10, Black, 6, "..##...##...##........##........"},    {10, Black, 7, "##.......###............########"},
    {11, Black, 4, "###....................#........"},  // ランダム線３
    {11, Black, 5, "...##................##.##......"},    {11, Black, 6, ".....##............##.....##...."},
    {11, Black, 7, ".......##........##.........##.#"},    {11, Black, 8, ".........########.............#."},
    {12, Black, 4, "##########.....................#"},  // ランダム線４
    {12, Black, 5, "..........##.................##."},    {12, Black, 6, "............##.............##..."},
    {12, Black, 7, "..............##.........##....."},    {12, Black, 8, "................#########......."},
    {13, Black, 4, "....############................"},  // ランダム線５
    {13, Black, 5, "..##............##.............."},    {13, Black, 6, "##................##............"},
    {13, Black, 7, "....................##.........."},    {13, Black, 8, "......................##########"},
    {14, DarkGrey, 5, "###########...####...###########"},  // 倍長線種１
    {15, DarkGrey, 5, "##########...##...##...#########"},  // 倍長線種２
    {16, Black, 5, "#######.#######.#######.########"},     // 倍長線種３
    {17, Black, 5, "###############.################"},     // 倍長線種４
    {18, Black, 5, "################################"},     // SXF 1:実線
    {19, Black, 5, "#######...#############...######"},     // SXF 2:破線
    {20, Black, 5, "####........########........####"},     // SXF 3:跳び破線
    {21, Black, 5, "#############.###.##############"},     // SXF 4:一点長鎖線
    {22, Black, 5, "###########.###.###.############"},     // SXF 5:二点長鎖線
    {23, Black, 5, "#########.###.###.###.##########"},     // SXF 6:三点長鎖線
    {24, Black, 5, "...#.......#.......#.......#...."},     // SXF 7:点線
    {25, Black, 5, "##############.##.##############"},     // SXF 8:一点鎖線
    {26, Black, 5, "############.##.##.#############"},     // SXF 9:二点鎖線
    {27, Black, 5, "############....#....###########"},     // SXF10:一点短鎖線
    {28, Black, 5, "######...###########...#...#####"},     // SXF11:一点二短鎖線
    {29, Black, 5, "#########....#....#....#########"},     // SXF12:二点短鎖線
    {30, Black, 5, "#####...#########...#...#...####"},     // SXF13:二点二短鎖線
    {31, Black, 5, "#######....#....#....#....######"},     // SXF14:三点短鎖線
    {32, Black, 5, "#####..#########..#..#..#..#####"},     // SXF15:三点二短鎖線
    {33, Black, 5, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},     // user entries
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

// The row the straight line types are drawn on: the middle one.
constexpr int LineRow = 5;

int Scale(int value, int dpi) {
    return widgets::ScaleForDpi(value, dpi);
}

// No screen is less dense than the layout's; below it the 96-DPI pictures stand.
int ScreenDpi(int dpi) {
    return std::max(dpi, widgets::LayoutDpi);
}

Image TransparentImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height), std::nullopt);
    return image;
}

// Fills columns [left, right) of rows [top, bottom), clipped to the picture.
void Fill(Image& image, int left, int top, int right, int bottom, Rgb color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width);
    bottom = std::min(bottom, image.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            image.pixels[static_cast<std::size_t>(y * image.width + x)] = color;
    }
}

// Every position and length of a shape scaled on its own, as the controls'
// are; the outline's frame is as thick on every side.
void DrawColorShape(Image& image, Shape shape, Rgb color, int dpi) {
    const int width = image.width;
    const int bandTop = Scale(BandTop, dpi);
    const int bandHeight = Scale(BandBottom - BandTop, dpi);
    switch (shape) {
        case Shape::Band:
            Fill(image, 0, bandTop, width, bandTop + bandHeight, color);
            return;
        case Shape::SplitBand:
            Fill(image, 0, 0, width, Scale(BandTop, dpi), color);
            Fill(image, 0, Scale(BandBottom, dpi), width, image.height, color);
            return;
        case Shape::Outline: {
            const int top = Scale(OutlineTop, dpi);
            const int bottom = top + Scale(OutlineBottom - OutlineTop, dpi);
            const int frame = Scale(OutlineFrame, dpi);
            Fill(image, 0, top, width, top + frame, color);
            Fill(image, 0, bottom - frame, width, bottom, color);
            Fill(image, 0, top + frame, frame, bottom - frame, color);
            Fill(image, width - frame, top + frame, width, bottom - frame, color);
            return;
        }
    }
}

bool Ink(const PatternRow& row, int x) {
    return x >= 0 && x < LineTypeSwatchWidth && row.pixels[static_cast<std::size_t>(x)] == '#';
}

// Whether the stroke goes on at column x on the row above or below: a wavy
// line's runs meet their neighbours diagonally and must keep touching.
bool StrokeGoesOn(int image, int row, int x) {
    for (const PatternRow& other : LineTypeRows) {
        if (other.image == image && (other.row == row - 1 || other.row == row + 1) && Ink(other, x))
            return true;
    }
    return false;
}

// A line type is drawn with a pen one scaled 96-DPI pixel wide: every run of
// ink starts where its first pixel's column scales to and is as long as its
// length scaled, so that equal dashes and dots stay equal. The rows of a wavy
// line lie one pen width apart around the middle.
struct Pen {
    int width;
    int middleTop;
    int dpi;
    int Top(int row) const { return middleTop + (row - LineRow) * width; }
    int Left(int column) const { return Scale(column, dpi); }
};

void DrawPatternRow(Image& image, const PatternRow& row, const Pen& pen) {
    for (int x = 0; x < LineTypeSwatchWidth;) {
        if (!Ink(row, x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (Ink(row, x)) ++x;
        int right = pen.Left(start) + Scale(x - start, pen.dpi);
        if (StrokeGoesOn(row.image, row.row, x)) right = std::max(right, pen.Left(x));
        if (x == LineTypeSwatchWidth) right = image.width;  // a line that leaves the picture still does
        // Rounding must not close a gap of the pattern.
        int next = x;
        while (next < LineTypeSwatchWidth && !Ink(row, next)) ++next;
        if (next < LineTypeSwatchWidth) right = std::min(right, pen.Left(next) - 1);
        Fill(image, pen.Left(start), pen.Top(row.row), right, pen.Top(row.row) + pen.width, row.ink);
    }
}

}  // namespace

SwatchSize ColorSwatchSize(int dpi) {
    dpi = ScreenDpi(dpi);
    return {Scale(ColorSwatchWidth, dpi), Scale(ColorSwatchHeight, dpi)};
}

SwatchSize LineTypeSwatchSize(int dpi) {
    dpi = ScreenDpi(dpi);
    return {Scale(LineTypeSwatchWidth, dpi), Scale(LineTypeSwatchHeight, dpi)};
}

std::vector<Image> MakeColorSwatches(int dpi) {
    dpi = ScreenDpi(dpi);
    const SwatchSize size = ColorSwatchSize(dpi);
    std::vector<Image> images;
    images.reserve(static_cast<std::size_t>(ColorImageCount));
    for (const ColorSwatch& swatch : ColorTable) {
        Image image = TransparentImage(size.width, size.height);
        DrawColorShape(image, swatch.shape, {swatch.red, swatch.green, swatch.blue}, dpi);
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<Image> MakeLineTypeSwatches(int dpi) {
    dpi = ScreenDpi(dpi);
    const SwatchSize size = LineTypeSwatchSize(dpi);
    const int penWidth = Scale(1, dpi);
    const Pen pen{penWidth, (size.height - penWidth) / 2, dpi};
    std::vector<Image> images(static_cast<std::size_t>(LineTypeImageCount),
                              TransparentImage(size.width, size.height));
    for (const PatternRow& row : LineTypeRows)
        DrawPatternRow(images[static_cast<std::size_t>(row.image)], row, pen);
    for (const PixelOverride& pixel : LineTypeOverrides) {
        Fill(images[static_cast<std::size_t>(pixel.image)], pen.Left(pixel.x), pen.Top(pixel.y),
             pen.Left(pixel.x) + pen.width, pen.Top(pixel.y) + pen.width, pixel.color);
    }
    return images;
}

const std::vector<Image>& ColorSwatches() {
    static const std::vector<Image> images = MakeColorSwatches(widgets::LayoutDpi);
    return images;
}

const std::vector<Image>& LineTypeSwatches() {
    static const std::vector<Image> images = MakeLineTypeSwatches(widgets::LayoutDpi);
    return images;
}

}  // namespace editor
