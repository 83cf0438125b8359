// Both windows as a user sees them on the screen of this run (96 DPI, or
// VORTALE_TEST_DPI when ./test runs it again on a denser one): laid out for
// that density, and leaving the store as it was.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/form2.h"
#include "editor/swatches.h"
#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "icon/app_icon.h"
#include "palette/form1.h"
#include "palette/program.h"
#include "platform/unique_handle.h"
#include "tests/editor/canvas.h"
#include "tests/win32_forms/forms_texts.h"
#include "widgets/dpi_scale.h"
#include "widgets/win32/win32_application.h"

namespace {

using test_support::TestFolder;
using widgets::ScaleForDpi;
using widgets::win32::NativeHandle;

int ScreenDpi() {
    const char* setting = std::getenv("VORTALE_TEST_DPI");
    return setting == nullptr || *setting == '\0' ? 96 : std::atoi(setting);
}

// Exact at 96 DPI; a pixel of rounding where the layout is scaled.
int Slack(int dpi) {
    return dpi == widgets::LayoutDpi ? 0 : 1;
}

RECT InParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectNear(int shown, int formPixels, int dpi, const char* what) {
    const int scaled = ScaleForDpi(formPixels, dpi);
    EXPECT_LE(std::abs(shown - scaled), Slack(dpi)) << what << ": " << shown << " for " << formPixels;
}

// The drop-down itself: an image drop-down's inner one.
BOOL CALLBACK KeepToolTips(HWND window, LPARAM found) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == TOOLTIPS_CLASSW) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The tooltip windows this thread made.
std::vector<HWND> ToolTipWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), KeepToolTips, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND DropDownOf(HWND window) {
    const auto inner = reinterpret_cast<HWND>(SendMessageW(window, CBEM_GETCOMBOCONTROL, 0, 0));
    return inner ? inner : window;
}

class WindowDpi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Write(L"ATTR.dat", "2\r\n1\r\n0\r\n7\r\n8\r\n"));
        ASSERT_TRUE(folder.Write(L"Orlo9.dat", store));
        application = widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
        program = std::make_unique<palette::Program>(*application, folder.AppFolder());
        palette = NativeHandle(program->Form1.Window());
        editor = NativeHandle(program->Form2.Window());
        // As the palette's start gives it, without moving the windows.
        program->Form1.Window().SetToolTip(program->Form1.ComboBox1, "2 / 1 / 0");
    }
    void TearDown() override { program.reset(); }
    // Both windows and their controls as a screen of `dpi` shows them.
    void ExpectLaidOutFor(int dpi);

    // Window places that a store written at another density would hold.
    const std::string store = "300\r\n200\r\n250\r\n150\r\n1\r\n3\r\n" + win32_forms::DefaultPresetLines();
    TestFolder folder;
    std::unique_ptr<widgets::Application> application;
    std::unique_ptr<palette::Program> program;
    HWND palette = nullptr;
    HWND editor = nullptr;
};

TEST_F(WindowDpi, TheScreenHasTheDensityOfTheRun) {
    const platform::WindowDc screen(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), ScreenDpi());
}

void WindowDpi::ExpectLaidOutFor(int dpi) {
    SCOPED_TRACE(dpi);
    // The client areas, as the figures a user would measure.
    const struct {
        int dpi, paletteWidth, paletteHeight, editorWidth, editorHeight, font, icon;
    } screens[] = {
        {96, 149, 21, 366, 259, 13, 16}, {144, 224, 32, 549, 389, 20, 24}, {192, 298, 42, 732, 518, 26, 32}};
    const auto* screen =
        std::find_if(std::begin(screens), std::end(screens), [dpi](const auto& s) { return s.dpi == dpi; });
    ASSERT_NE(screen, std::end(screens)) << "no figures for " << dpi << " DPI";
    const struct {
        HWND window;
        int width, height;
    } windows[] = {{palette, screen->paletteWidth, screen->paletteHeight},
                   {editor, screen->editorWidth, screen->editorHeight}};
    for (const auto& window : windows) {
        RECT client{};
        GetClientRect(window.window, &client);
        EXPECT_EQ(client.right, window.width);
        EXPECT_EQ(client.bottom, window.height);

        LOGFONTW font{};
        const HWND child = GetWindow(window.window, GW_CHILD);
        ASSERT_NE(child, nullptr);
        ASSERT_NE(
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font, &font),
            0);
        EXPECT_EQ(font.lfHeight, -screen->font);

        const auto icon = reinterpret_cast<HICON>(SendMessageW(window.window, WM_GETICON, ICON_SMALL, 0));
        ICONINFO info{};
        ASSERT_TRUE(icon && GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, screen->icon);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }

    // The drop-down's tooltip in the forms' face and size at the density.
    const std::vector<HWND> tips = ToolTipWindows();
    ASSERT_EQ(tips.size(), 1u);
    LOGFONTW tipFont{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tips.front(), WM_GETFONT, 0, 0)),
                         sizeof tipFont, &tipFont),
              0);
    EXPECT_EQ(tipFont.lfHeight, -screen->font);

    // Every control where the 96-DPI layout scaled puts it; a drop-down's
    // height is its closed box.
    const std::vector<widgets::Control*> controls = {
        &program->Form1.ComboBox1,   &program->Form1.Button1,  &program->Form2.Label1,
        &program->Form2.Label2,      &program->Form2.ListBox1, &program->Form2.Button3,
        &program->Form2.Button4,     &program->Form2.Button5,  &program->Form2.Panel2,
        &program->Form2.Label5,      &program->Form2.Edit1,    &program->Form2.ComboBoxEx1,
        &program->Form2.ComboBoxEx2, &program->Form2.Label3,   &program->Form2.ComboBox1,
        &program->Form2.Label4,      &program->Form2.Button8,  &program->Form2.Button6,
        &program->Form2.Button7,     &program->Form2.Panel1,   &program->Form2.Button1,
        &program->Form2.Button2};
    for (widgets::Control* control : controls) {
        SCOPED_TRACE(control->Name());
        const widgets::Bounds layout = control->GetBounds();
        const RECT shown = InParent(NativeHandle(*control));
        ExpectNear(shown.left, layout.left, dpi, "left");
        ExpectNear(shown.top, layout.top, dpi, "top");
        ExpectNear(shown.right - shown.left, layout.width, dpi, "width");
        ExpectNear(shown.bottom - shown.top, layout.height, dpi, "height");
    }

    // Rows, and the swatches drawn for the density.
    const struct {
        widgets::Control* control;
        int rowHeight;  // in the forms' pixels
        bool list;
    } rows[] = {{&program->Form1.ComboBox1, 13, false},
                {&program->Form2.ListBox1, 13, true},
                {&program->Form2.ComboBox1, 13, false},
                {&program->Form2.ComboBoxEx1, 16, false},
                {&program->Form2.ComboBoxEx2, 16, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->Name());
        const HWND window = DropDownOf(NativeHandle(*row.control));
        EXPECT_EQ(SendMessageW(window, row.list ? LB_GETITEMHEIGHT : CB_GETITEMHEIGHT, 0, 0),
                  ScaleForDpi(row.rowHeight, dpi));
    }
    const auto images = reinterpret_cast<HIMAGELIST>(
        SendMessageW(NativeHandle(program->Form2.ComboBoxEx1), CBEM_GETIMAGELIST, 0, 0));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &width, &height));
    EXPECT_EQ(width, ScaleForDpi(editor::ColorSwatchWidth, dpi));
    EXPECT_EQ(height, ScaleForDpi(editor::ColorSwatchHeight, dpi));
}

TEST_F(WindowDpi, ClientAreasControlsFontIconAndRowsFollowTheDensity) {
    ExpectLaidOutFor(ScreenDpi());
}

// As when the user drags a window onto a screen of another density: the
// system suggests a place at the new density's size.
TEST_F(WindowDpi, AMoveToAnotherDensityLaysTheWindowsOutAgainAtThePlaceSuggested) {
    // Denser, as a window this narrow cannot shrink below the smallest
    // width the system gives a caption of this screen's density.
    const int other = ScreenDpi() == widgets::LayoutDpi ? 144 : 192;
    const auto moveTo = [&](int dpi, int shift) {
        for (const HWND window : {palette, editor}) {
            RECT suggested{};
            GetWindowRect(window, &suggested);
            OffsetRect(&suggested, shift, shift / 2);
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            RECT outer{};
            GetWindowRect(window, &outer);
            EXPECT_EQ(outer.left, suggested.left);
            EXPECT_EQ(outer.top, suggested.top);
        }
    };
    const int paletteLeft = program->Form1.Window().Left();
    const int editorTop = program->Form2.Window().Top();
    moveTo(other, 40);
    ExpectLaidOutFor(other);
    // The forms keep the place in the screen's pixels.
    EXPECT_EQ(program->Form1.Window().Left(), paletteLeft + 40);
    EXPECT_EQ(program->Form2.Window().Top(), editorTop + 20);
    moveTo(ScreenDpi(), -40);
    ExpectLaidOutFor(ScreenDpi());
}

TEST_F(WindowDpi, OpenListsShowEightRowsAtAnyDensity) {
    const struct {
        widgets::Control* control;
        int rowHeight;  // in the forms' pixels
    } boxes[] = {{&program->Form2.ComboBox1, 13},
                 {&program->Form2.ComboBoxEx1, 16},
                 {&program->Form2.ComboBoxEx2, 16}};
    program->Form2.Window().Show();
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.control->Name());
        const HWND window = DropDownOf(NativeHandle(*box.control));
        const int row = ScaleForDpi(box.rowHeight, ScreenDpi());
        SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(window, &info));
        RECT client{};
        GetClientRect(info.hwndList, &client);
        EXPECT_EQ(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0), row);
        EXPECT_EQ(client.bottom, 8 * row);
        SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
    }
    program->Form2.Window().Close();
}

TEST_F(WindowDpi, ASwatchIsDrawnForTheDensityNotStretched) {
    const auto images = reinterpret_cast<HIMAGELIST>(
        SendMessageW(NativeHandle(program->Form2.ComboBoxEx1), CBEM_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images, &width, &height));
    EXPECT_EQ(width, ScaleForDpi(editor::ColorSwatchWidth, ScreenDpi()));
    EXPECT_EQ(height, ScaleForDpi(editor::ColorSwatchHeight, ScreenDpi()));

    // The outline's colour: a frame with a hollow middle, every pixel exact.
    const widgets::Image expected = editor::MakeColorSwatches(ScreenDpi()).at(1);
    ASSERT_EQ(expected.width, width);
    const widgets::Rgb background{255, 255, 255};
    vortale_test::Canvas canvas(width, height, background);
    ASSERT_TRUE(canvas.Ready());
    ASSERT_TRUE(ImageList_Draw(images, 1, canvas.Dc(), 0, 0, ILD_TRANSPARENT));
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.At(x, y) != expected.At(x, y).value_or(background)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(WindowDpi, AStartAndACloseLeaveTheStoreByteForByte) {
    // Screen pixels, at any density.
    real_user::WhileLoopRuns(
        [&] { application->Run(); },
        [&] {
            ASSERT_TRUE(real_user::WaitUntil([&] { return IsWindowVisible(palette) != FALSE; }, 10000));
            RECT outer{};
            GetWindowRect(palette, &outer);
            EXPECT_EQ(outer.left, 300);
            EXPECT_EQ(outer.top, 200);
            GetWindowRect(editor, &outer);
            EXPECT_EQ(outer.left, 250);
            EXPECT_EQ(outer.top, 150);
        },
        [&] { PostMessageW(palette, WM_CLOSE, 0, 0); });
    EXPECT_EQ(folder.Read(L"Orlo9.dat"), store);
}

}  // namespace
