// The editor's window on screens of other densities, as the headless
// backend reports what the Win32 view hands the system, and a move onto a
// screen of another density.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/form2.h"
#include "editor/swatches.h"
#include "widgets/headless/headless.h"

namespace {

using widgets::Bounds;
using widgets::headless::HeadlessApplication;
using widgets::headless::SimulateDpiChange;
using widgets::headless::WindowBounds;
using widgets::headless::WindowClientArea;
using widgets::headless::WindowFontHeight;
using widgets::headless::WindowImages;
using widgets::headless::WindowRowHeight;

// Declared here and not beside Bounds, so the templates behind EXPECT_EQ would not find it; the
// checks below compare inside EXPECT_TRUE instead.
bool operator==(const Bounds& a, const Bounds& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The counts are compared first, so that the loop can index both lists by one number.
bool SamePixels(const std::vector<widgets::Image>& a, const std::vector<widgets::Image>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].pixels != b[i].pixels)
            return false;
    return true;
}

// The figures one screen shows, in its pixels.
struct Screen {
    int dpi;
    Bounds client;
    int font;
    Bounds list;    // ListBox1 {0, 16, 137, 185}
    Bounds panel;   // Panel1, docked: {0, 230, 366, 29}
    Bounds colour;  // ComboBoxEx1 on Panel2 {8, 32, 201, 22}
    // Rows of ListBox1 and ComboBox1, which hold text alone; in the table it equals the font
    // height.
    int listRow;
    // Rows of ComboBoxEx2, which are taller to hold a swatch.
    int swatchRow;
    int swatchWidth;
};

// Each figure is the 96 dpi one times dpi / 96, rounded to the nearest with halves going up. At
// 120 dpi the client width is 366 * 1.25 = 457.5, so 458, and the list width 137 * 1.25 = 171.25,
// so 171. The docked panel still ends at the client's bottom edge: 288 + 36 = 324.
constexpr Screen Screens[] = {
    {96, {0, 0, 366, 259}, 13, {0, 16, 137, 185}, {0, 230, 366, 29}, {8, 32, 201, 22}, 13, 16, 32},
    {120, {0, 0, 458, 324}, 16, {0, 20, 171, 231}, {0, 288, 458, 36}, {10, 40, 251, 28}, 16, 20, 40},
    {144, {0, 0, 549, 389}, 20, {0, 24, 206, 278}, {0, 345, 549, 44}, {12, 48, 302, 33}, 20, 24, 48},
    {192, {0, 0, 732, 518}, 26, {0, 32, 274, 370}, {0, 460, 732, 58}, {16, 64, 402, 44}, 26, 32, 64},
};

// Compares the window as the backend reports it, in screen pixels, with one row of the table. The
// trace names the density, since several screens pass through here.
void ExpectLaidOutFor(editor::TForm2& editor, const Screen& screen) {
    SCOPED_TRACE(screen.dpi);
    EXPECT_EQ(widgets::headless::WindowDpi(editor.Window()), screen.dpi);
    EXPECT_TRUE(WindowClientArea(editor.Window()) == screen.client);
    EXPECT_EQ(WindowFontHeight(editor.Window()), screen.font);
    EXPECT_TRUE(WindowBounds(editor.ListBox1) == screen.list);
    EXPECT_TRUE(WindowBounds(editor.Panel1) == screen.panel);
    EXPECT_TRUE(WindowBounds(editor.ComboBoxEx1) == screen.colour);
    EXPECT_EQ(WindowRowHeight(editor.ListBox1), screen.listRow);
    EXPECT_EQ(WindowRowHeight(editor.ComboBox1), screen.listRow);
    EXPECT_EQ(WindowRowHeight(editor.ComboBoxEx2), screen.swatchRow);
    const std::vector<widgets::Image> colours = WindowImages(editor.ComboBoxEx1);
    // Leaves this helper before front() is called on an empty list; the calling test goes on.
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front().width, screen.swatchWidth);
    // At 96 dpi the window must use the stock swatches; at other densities it must use the set
    // made for that density.
    EXPECT_TRUE(SamePixels(
        colours, screen.dpi == 96 ? editor::ColorSwatches() : editor::MakeColorSwatches(screen.dpi)));
    EXPECT_TRUE(SamePixels(WindowImages(editor.ComboBoxEx2), screen.dpi == 96
                                                                 ? editor::LineTypeSwatches()
                                                                 : editor::MakeLineTypeSwatches(screen.dpi)));
}

TEST(EditorDpi, TheWindowIsLaidOutForTheScreenItOpensOn) {
    for (const Screen& screen : Screens) {
        HeadlessApplication app;
        // The density has to be set before the forms are created, because the editor is checked
        // without ever being shown.
        app.SetScreenDpi(screen.dpi);
        const auto palette = app.CreateForm({});
        state::SharedVariables shared;
        editor::TForm2 editor(app, shared);
        ExpectLaidOutFor(editor, screen);
        // The layout itself stays in the forms' pixels.
        EXPECT_TRUE(editor.ListBox1.GetBounds() == Screens[0].list);
    }
}

TEST(EditorDpi, AMoveOntoAnotherScreenLaysTheWindowOutAgainWhereTheSystemSays) {
    HeadlessApplication app;
    const auto palette = app.CreateForm({});
    state::SharedVariables shared;
    editor::TForm2 editor(app, shared);
    ExpectLaidOutFor(editor, Screens[0]);
    // The suggested place is the screen's pixels: neither scaled nor moved.
    const struct {
        // One editor goes through the moves in turn, from 96 to 144, 192 and back to 96 dpi. The
        // last step must give the first row's figures exactly, so rounding may not add up from
        // move to move. The left of -700 stands for a screen to the left of the main one.
        const Screen& screen;
        int left, top;
    } moves[] = {{Screens[2], 1500, 300}, {Screens[3], -700, 20}, {Screens[0], 212, 107}};
    for (const auto& move : moves) {
        SimulateDpiChange(editor.Window(), move.screen.dpi, move.left, move.top);
        ExpectLaidOutFor(editor, move.screen);
        EXPECT_EQ(editor.Window().Left(), move.left);
        EXPECT_EQ(editor.Window().Top(), move.top);
    }
}

}  // namespace
