// Pixels of the swatch pictures where their shapes and patterns are easy to
// get wrong: edges of the bands, the hollow frame, the lighter dash starts.
#include "editor/swatches.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "widgets/dpi_scale.h"

namespace {

using widgets::Image;
using widgets::Rgb;

// A pixel without a colour is transparent; comparing it with the result of At checks that nothing
// is drawn there.
constexpr std::optional<Rgb> Clear = std::nullopt;

// The sizes are literal numbers, so a changed constant in the swatch code cannot move the
// expectation along with it. The pixel count matters because pixels are indexed as y * width + x:
// 32 by 12 needs exactly 384 entries, clear ones included.
TEST(Swatches, ListsHoldPicturesOfTheirSize) {
    const struct {
        const std::vector<Image>& images;
        std::size_t count;
        int width;
        int height;
    } lists[] = {{editor::ColorSwatches(), 26, 32, 12}, {editor::LineTypeSwatches(), 34, 32, 11}};
    for (const auto& list : lists) {
        ASSERT_EQ(list.images.size(), list.count);
        for (const Image& image : list.images) {
            EXPECT_EQ(image.width, list.width);
            EXPECT_EQ(image.height, list.height);
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(list.width * list.height));
        }
    }
}

// Cases come in pairs on both sides of an edge. The band of colour image 0 fills rows 4 to 7, so
// rows 3 and 8 are clear; image 16 is the reverse, with ink above and below those rows. Image 25
// is a frame two pixels thick: rows 3, 4, 7 and 8 are inked at column 10, while rows 5 and 6 have
// ink at columns 1 and 30 but not at 2 and 29.
TEST(Swatches, PixelsAtTheEdgesOfTheShapes) {
    const Rgb grey{128, 128, 128};
    const Rgb lightGrey{192, 192, 192};
    const Rgb black{0, 0, 0};
    const struct {
        bool colour;  // else line type
        // Zero-based position in the list that the flag above selects.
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
        const Image& image =
            (entry.colour ? editor::ColorSwatches()
                          : editor::LineTypeSwatches())[static_cast<std::size_t>(entry.image)];
        EXPECT_EQ(image.At(entry.x, entry.y), entry.pixel)
            << (entry.colour ? "colour" : "line type") << " image " << entry.image << " at " << entry.x
            << ", " << entry.y;
    }
}

// The screens the pictures are drawn for, with their figures: pictures,
// band, outline and pen, in that screen's pixels.
struct Screen {
    int dpi;
    int width;
    int colorHeight;
    int lineHeight;
    // First row of the band; bandBottom is the first row below it, so 4 and 8 mean rows 4 to 7.
    // The outline's two figures work the same way.
    int bandTop;
    int bandBottom;
    int outlineTop;
    int outlineBottom;
    // Thickness of the hollow frame, the same for its sides as for its top and bottom.
    int frame;
    int pen;
    // First row of a straight stroke, equal to (lineHeight - pen) / 2 rounded down: (17 - 2) / 2
    // gives 7 at 144 DPI.
    int penTop;
};
// Not every figure is its 96-DPI value scaled and rounded alone. At 120 DPI the outline's bottom
// would be 9 * 1.25 = 11.25, yet 12 is expected: top 4 plus a height of 6 * 1.25 = 7.5, rounded to
// 8.
constexpr Screen Screens[] = {
    {96, 32, 12, 11, 4, 8, 3, 9, 2, 1, 5},
    {120, 40, 15, 14, 5, 10, 4, 12, 3, 1, 6},
    {144, 48, 18, 17, 6, 12, 5, 14, 3, 2, 7},
    {192, 64, 24, 22, 8, 16, 6, 18, 4, 2, 10},
};

// The opaque runs of one row as (first column, length).
std::vector<std::pair<int, int>> Runs(const Image& image, int y) {
    std::vector<std::pair<int, int>> runs;
    // The header has no step because both paths move x themselves: a clear pixel by one, a run by
    // its whole length. A row like "##.#" gives (0, 2) and (3, 1).
    for (int x = 0; x < image.width;) {
        if (!image.At(x, y)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < image.width && image.At(x, y)) ++x;
        runs.emplace_back(start, x - start);
    }
    return runs;
}

// Appends the inked rows to the caller's vector from top to bottom without clearing it, so pass an
// empty one. The returned set holds each run pattern once: a single element means that all inked
// rows look alike, and an image without ink gives an empty set.
std::set<std::vector<std::pair<int, int>>> RowsWithInk(const Image& image, std::vector<int>* rows) {
    std::set<std::vector<std::pair<int, int>>> distinct;
    for (int y = 0; y < image.height; ++y) {
        auto runs = Runs(image, y);
        if (runs.empty()) continue;
        rows->push_back(y);
        distinct.insert(std::move(runs));
    }
    return distinct;
}

// Clear pixels are left out and repeats collapse, so two pictures of different sizes compare equal
// when they use the same colours. A blended edge pixel would add an extra element.
std::set<std::vector<int>> Colours(const Image& image) {
    std::set<std::vector<int>> colours;
    for (const auto& pixel : image.pixels) {
        if (pixel) colours.insert({pixel->red, pixel->green, pixel->blue});
    }
    return colours;
}

// Half-open like the figures in Screens: Range(4, 8) is 4, 5, 6, 7, and the result is empty when
// to is not above from.
std::vector<int> Range(int from, int to) {
    std::vector<int> rows;
    for (int y = from; y < to; ++y) rows.push_back(y);
    return rows;
}

// The size functions and the drawing functions are checked against the same figures, so a caller
// can reserve space from the one and fill it with the other.
TEST(ScaledSwatches, PicturesAreTheSizeTheyAreShownAt) {
    for (const Screen& screen : Screens) {
        const struct {
            std::vector<Image> images;
            editor::SwatchSize size;
            std::size_t count;
            int height;
        } lists[] = {
            {editor::MakeColorSwatches(screen.dpi), editor::ColorSwatchSize(screen.dpi), 26,
             screen.colorHeight},
            {editor::MakeLineTypeSwatches(screen.dpi), editor::LineTypeSwatchSize(screen.dpi), 34,
             screen.lineHeight},
        };
        for (const auto& list : lists) {
            EXPECT_EQ(list.size.width, screen.width) << screen.dpi;
            EXPECT_EQ(list.size.height, list.height) << screen.dpi;
            ASSERT_EQ(list.images.size(), list.count);
            for (const Image& image : list.images) {
                ASSERT_EQ(image.width, screen.width) << screen.dpi;
                ASSERT_EQ(image.height, list.height) << screen.dpi;
                ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
            }
        }
    }
}

TEST(ScaledSwatches, NinetySixDpiGivesTheListsPixelForPixel) {
    // 72 stands for densities below 96: the pictures do not shrink there but stay as they are at
    // 96.
    for (const int dpi : {96, 72}) {
        const auto colours = editor::MakeColorSwatches(dpi);
        const auto lineTypes = editor::MakeLineTypeSwatches(dpi);
        for (std::size_t i = 0; i < colours.size(); ++i)
            EXPECT_EQ(colours[i].pixels, editor::ColorSwatches()[i].pixels) << i;
        for (std::size_t i = 0; i < lineTypes.size(); ++i) {
            EXPECT_EQ(lineTypes[i].pixels, editor::LineTypeSwatches()[i].pixels) << i;
        }
    }
}

TEST(ScaledSwatches, ColourShapesKeepTheirEdgesAndFrame) {
    for (const Screen& screen : Screens) {
        const auto images = editor::MakeColorSwatches(screen.dpi);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const Image& image = images[i];
            // One colour, no blend of it with the background.
            EXPECT_EQ(Colours(image), Colours(editor::ColorSwatches()[i])) << screen.dpi << " image " << i;
            std::vector<int> rows;
            const auto distinct = RowsWithInk(image, &rows);
            const std::vector<std::pair<int, int>> full = {{0, screen.width}};
            // The frame's top and bottom rows run the full width and the rows between show only
            // the two sides. At 144 DPI these are (0, 3) and (45, 3).
            if (i == editor::ColorUserEntryImage) {
                EXPECT_EQ(rows, Range(screen.outlineTop, screen.outlineBottom)) << screen.dpi;
                const std::vector<std::pair<int, int>> sides = {{0, screen.frame},
                                                                {screen.width - screen.frame, screen.frame}};
                for (const int y : rows) {
                    // At 96 DPI the outline covers rows 3 to 8 with a frame of 2, so rows 3, 4, 7
                    // and 8 count as edge and rows 5 and 6 must be hollow.
                    const bool edge =
                        y < screen.outlineTop + screen.frame || y >= screen.outlineBottom - screen.frame;
                    EXPECT_EQ(Runs(image, y), edge ? full : sides) << screen.dpi << " row " << y;
                }
            } else if (i == 16) {
                // This image is inked where the others are clear, so the expected rows are those
                // above the band followed by those below it, in the ascending order RowsWithInk
                // produces.
                std::vector<int> expected = Range(0, screen.bandTop);
                for (const int y : Range(screen.bandBottom, screen.colorHeight)) expected.push_back(y);
                EXPECT_EQ(rows, expected) << screen.dpi;
                EXPECT_EQ(distinct, (std::set{full})) << screen.dpi;
            } else {
                EXPECT_EQ(rows, Range(screen.bandTop, screen.bandBottom)) << screen.dpi << " image " << i;
                EXPECT_EQ(distinct, (std::set{full})) << screen.dpi << " image " << i;
            }
        }
    }
}

// A stretched picture would make some strokes thicker than others, dashes of
// one length unequal and dots vanish or merge; a drawn one does none of that.
TEST(ScaledSwatches, StraightLinesKeepOnePenWidthAndTheirDashes) {
    for (const Screen& screen : Screens) {
        const double scale = screen.dpi / 96.0;
        const auto images = editor::MakeLineTypeSwatches(screen.dpi);
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (i >= 9 && i <= 13) continue;  // the wavy lines
            const Image& image = images[i];
            EXPECT_EQ(Colours(image), Colours(editor::LineTypeSwatches()[i])) << screen.dpi << " image " << i;
            std::vector<int> rows;
            const auto distinct = RowsWithInk(image, &rows);
            EXPECT_EQ(rows, Range(screen.penTop, screen.penTop + screen.pen)) << screen.dpi << " image " << i;
            // One pattern for all rows of the pen means that every dash has straight, upright
            // ends. The assertion also guards the dereference of begin() below.
            ASSERT_EQ(distinct.size(), 1u) << screen.dpi << " image " << i;
            const auto& runs = *distinct.begin();
            // At 96 DPI the pen is one pixel thick and lies in row 5, so that row holds the whole
            // pattern.
            const auto original = Runs(editor::LineTypeSwatches()[i], 5);
            ASSERT_EQ(runs.size(), original.size()) << screen.dpi << " image " << i;
            std::map<int, int> lengthOf;  // 96-DPI length -> length seen
            for (std::size_t r = 0; r < runs.size(); ++r) {
                const auto [start, length] = original[r];
                // Half a pixel allows rounding to the nearest column and no more: a dash starting
                // at 14 belongs at 17.5 on 120 DPI, so 17 and 18 both pass.
                EXPECT_NEAR(runs[r].first, start * scale, 0.5)
                    << screen.dpi << " image " << i << " run " << r;
                // A run that touches the right edge of the 32-pixel original is cut off there, so
                // it has to reach the new edge exactly, and its length says nothing about the
                // other dashes.
                if (start + length == 32) {
                    EXPECT_EQ(runs[r].first + runs[r].second, screen.width) << screen.dpi << " image " << i;
                    continue;
                }
                EXPECT_NEAR(runs[r].second, length * scale, 0.5)
                    << screen.dpi << " image " << i << " run " << r;
                // emplace keeps an existing entry, so the first dash of each original length sets
                // the length for the rest. A dash of 2 at 120 DPI could be 2 or 3 wide within the
                // tolerance above, but not 2 in one place and 3 in another.
                const int first = lengthOf.emplace(length, runs[r].second).first->second;
                EXPECT_EQ(runs[r].second, first) << screen.dpi << " image " << i << " run " << r;
            }
        }
    }
}

// Rows are spelled out with '.' for clear, 'o' for the lighter grey at dash starts and '#' for
// other ink. At 144 DPI the dots of image 24 are two columns wide and appear in both rows of the
// pen, which makes them square. At 120 DPI the gaps of image 33 alternate between 2 and 1, because
// starts 2, 4 and 6 scale to 2.5, 5 and 7.5 and round to 3, 5 and 8.
TEST(ScaledSwatches, DotsAreSquarePenDabs) {
    const struct {
        int dpi;
        int image;
        std::string row;
    } cases[] = {
        {144, 24, ".....##..........##..........##..........##....."},
        {144, 8, "...##....##....##....##....##....##....##....##."},
        {144, 33, "##.##.##.##.##.##.##.##.##.##.##.##.##.##.##.##."},
        {192, 24, "......##..............##..............##..............##........"},
        {120, 33, "#..#.#..#.#..#.#..#.#..#.#..#.#..#.#..#."},
        {144, 14, "#################....oo####.....oo##############"},
    };
    for (const auto& entry : cases) {
        const Image image = editor::MakeLineTypeSwatches(entry.dpi)[static_cast<std::size_t>(entry.image)];
        const int pen = widgets::ScaleForDpi(1, entry.dpi);
        // Every row of the pen must show the same string: rows 7 and 8 at 144 DPI, 10 and 11 at
        // 192, only row 6 at 120.
        for (int y = (image.height - pen) / 2; y < (image.height - pen) / 2 + pen; ++y) {
            std::string seen;
            for (int x = 0; x < image.width; ++x) {
                const auto pixel = image.At(x, y);
                // Only red is looked at, which is enough to tell the grey 191 from the darker
                // inks; the near-black 32 beside it in image 14 reads as '#'.
                seen += !pixel ? '.' : pixel->red == 191 ? 'o' : '#';
            }
            EXPECT_EQ(seen, entry.row) << entry.dpi << " image " << entry.image << " row " << y;
        }
    }
}

// Counts the 8-connected pieces of ink.
int Pieces(const Image& image) {
    std::vector<bool> seen(image.pixels.size());
    int pieces = 0;
    for (int start = 0; start < static_cast<int>(image.pixels.size()); ++start) {
        // Ink not yet seen belongs to no earlier piece, so it starts a new one; the fill below
        // then marks everything connected to it.
        if (!image.pixels[static_cast<std::size_t>(start)] || seen[static_cast<std::size_t>(start)]) continue;
        ++pieces;
        std::vector<int> stack{start};
        seen[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            // Diagonal neighbours count as connected because a thin wave steps that way: in
            // line-type image 11 the inked pixels (31, 7) and (30, 8) touch only at a corner.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % image.width + dx;
                    const int y = at / image.width + dy;
                    // Tested on x and y before they become an index. Otherwise column -1 of row 1
                    // in a 32-pixel picture would turn into index 31, the far end of row 0, and
                    // join ink that does not touch.
                    if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                    const auto next = static_cast<std::size_t>(y * image.width + x);
                    if (!image.pixels[next] || seen[next]) continue;
                    // Marked when pushed, not when popped, so a pixel reached from several
                    // neighbours goes onto the stack once.
                    seen[next] = true;
                    stack.push_back(static_cast<int>(next));
                }
            }
        }
    }
    return pieces;
}

TEST(ScaledSwatches, WavyLinesStayOneStrokeOfTheirHeight) {
    for (const Screen& screen : Screens) {
        const auto images = editor::MakeLineTypeSwatches(screen.dpi);
        for (std::size_t i = 9; i <= 13; ++i) {
            const Image& original = editor::LineTypeSwatches()[i];
            std::vector<int> originalRows;
            RowsWithInk(original, &originalRows);
            std::vector<int> rows;
            RowsWithInk(images[i], &rows);
            // Each original row becomes pen rows, counted from the straight stroke's row 5. A wave
            // whose first row is 4 would start at 7 + (4 - 5) * 2 = 5 on 144 DPI, and three
            // original rows would cover six.
            const int top = screen.penTop + (originalRows.front() - 5) * screen.pen;
            EXPECT_EQ(rows, Range(top, top + static_cast<int>(originalRows.size()) * screen.pen))
                << screen.dpi << " image " << i;
            // More pieces than in the original would mean a broken stroke, fewer would mean that
            // separate strokes have merged.
            EXPECT_EQ(Pieces(images[i]), Pieces(original)) << screen.dpi << " image " << i;
            EXPECT_EQ(Colours(images[i]), Colours(original)) << screen.dpi << " image " << i;
        }
    }
}

// Between the densities above too: no gap of a pattern closes, no wavy line
// breaks, the outline stays hollow.
TEST(ScaledSwatches, EveryDensityKeepsGapsStrokesAndTheHollowFrame) {
    // Goes through every whole density up to three times 96, since rounding can close a gap at one
    // value and not at the next. There are no tabulated figures for these, so the checks compare
    // counts with the 96-DPI pictures instead of positions.
    for (int dpi = 97; dpi <= 288; ++dpi) {
        const auto lineTypes = editor::MakeLineTypeSwatches(dpi);
        const int pen = widgets::ScaleForDpi(1, dpi);
        for (std::size_t i = 0; i < lineTypes.size(); ++i) {
            const Image& original = editor::LineTypeSwatches()[i];
            if (i >= 9 && i <= 13) {
                EXPECT_EQ(Pieces(lineTypes[i]), Pieces(original)) << dpi << " image " << i;
                continue;
            }
            // First row of the pen, by the same formula that gives penTop in Screens.
            const int middle = (lineTypes[i].height - pen) / 2;
            EXPECT_EQ(Runs(lineTypes[i], middle).size(), Runs(original, 5).size()) << dpi << " image " << i;
        }
        const Image outline = editor::MakeColorSwatches(dpi)[editor::ColorUserEntryImage];
        const int centre = outline.height / 2;
        // Two runs are the left and right sides with a clear middle; a frame grown shut would
        // leave one.
        EXPECT_EQ(Runs(outline, centre).size(), 2u) << dpi;
    }
}

}  // namespace
