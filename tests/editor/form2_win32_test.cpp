// The editor over the real controls: what the native drop-downs hold.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/attribute_lists.h"
#include "editor/form2.h"
#include "platform/code_page.h"
#include "state/shared_variables.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_application.h"

namespace {

// What a native drop-down reports for one item. Both images are indexes into the control's image
// list; the second is the one shown while the item is selected.
struct NativeItem {
    std::optional<core::Text> text;
    int image;
    int selectedImage;
};

NativeItem ItemOf(HWND box, int index) {
    wchar_t buffer[64] = {};
    COMBOBOXEXITEMW item{};
    // The control fills in just the members the mask asks for.
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = index;
    // The text is written into the caller's buffer, and cchTextMax keeps it within the 64
    // characters there.
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return {platform::WideToShiftJis(buffer), item.iImage, item.iSelectedImage};
}

TEST(EditorOnWindows, DropDownsShowEachItemWithItsSwatch) {
    const auto application = widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    widgets::FormOptions paletteOptions;
    paletteOptions.name = "Form1";
    const auto palette = application->CreateForm(paletteOptions);
    state::SharedVariables shared;
    shared.NeedUserEntries = true;
    shared.Presets = core::PresetList({"\x8a\x4f\x8c\x60\x90\xfc,1,0,0"});  // 外形線,1,0,0
    shared.PresetCount = 1;
    editor::TForm2 editor(*application, shared);
    // Not modal, so the test goes on at once and can question the open window with messages.
    editor.Window().Show();

    // Each fixed entry has a swatch of its own and the user entries share one more, so the image
    // list holds one image more than there are fixed entries: 25 + 1 = 26 colours and 33 + 1 = 34
    // line types.
    const struct {
        widgets::ComboBoxEx& box;
        core::Text (*caption)(int);
        int items;
        int fixed;
        int images;
    } lists[] = {
        {editor.ComboBoxEx1, core::ColorCaption, core::ColorListSize, core::FixedColorCount, 26},
        {editor.ComboBoxEx2, core::LineTypeCaption, core::LineTypeListSize, core::FixedLineTypeCount, 34},
    };
    for (const auto& list : lists) {
        const HWND box = widgets::win32::NativeHandle(list.box);
        ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), list.items);
        const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(box, CBEM_GETIMAGELIST, 0, 0));
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(images), list.images);
        for (int p = 0; p < list.items; ++p) {
            const NativeItem item = ItemOf(box, p);
            // Colour 24 is the last fixed one and shows image 24; from 25 on, image 25 is shown.
            const int image = p < list.fixed ? p : list.fixed;
            EXPECT_EQ(item.text, list.caption(p)) << p;
            EXPECT_EQ(item.image, image) << p;
            EXPECT_EQ(item.selectedImage, image) << p;
        }
        // The first entry is chosen once the window is shown.
        EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
    }
    EXPECT_EQ(SendMessageW(widgets::win32::NativeHandle(editor.ListBox1), LB_GETCOUNT, 0, 0), 1);
    editor.Window().Close();
}

struct OpenList {
    int rowHeight;
    int clientHeight;
};

// Opens a drop-down of this process and measures its list.
OpenList OpenListOf(HWND combo) {
    // The list is opened to be measured at its real size and closed again below, so that one box's
    // list does not stay open while the next is measured.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo, &info);
    RECT client{};
    GetClientRect(info.hwndList, &client);
    const auto row = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // A client area starts at 0, so its bottom is its height.
    return {row, static_cast<int>(client.bottom)};
}

// Where the text of a drop-down one can type into sits: its gaps above and
// below the line of text, within the closed box.
struct TextGaps {
    int above;
    int below;
};

// Works in screen coordinates: the top of the edit part plus the top of its formatting rectangle
// is where the text begins, and the font's height tells where it ends. The box's own edges give
// the two gaps.
TextGaps TextGapsOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(combo, &info);
    RECT box{};
    GetWindowRect(combo, &box);
    RECT edit{};
    GetWindowRect(info.hwndItem, &edit);
    RECT format{};
    SendMessageW(info.hwndItem, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    TEXTMETRICW metrics{};
    {
        // The guard is declared after the device context, so it is destroyed first, while the
        // context still exists.
        const platform::WindowDc dc(info.hwndItem);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(info.hwndItem, WM_GETFONT, 0, 0));
        // GetTextMetricsW measures the font selected into the context, so the control's own font
        // has to be selected before it.
        const widgets::win32::SelectGuard selected(dc.get(), font);
        GetTextMetricsW(dc.get(), &metrics);
    }
    const int textTop = edit.top + format.top;
    return {textTop - box.top, box.bottom - (textTop + metrics.tmHeight)};
}

TEST(EditorOnWindows, OpenDropDownsShowEightWholeRowsAndTheWidthTextSitsInTheMiddle) {
    const auto application = widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    widgets::FormOptions paletteOptions;
    paletteOptions.name = "Form1";
    const auto palette = application->CreateForm(paletteOptions);
    state::SharedVariables shared;
    shared.NeedUserEntries = true;
    editor::TForm2 editor(*application, shared);
    editor.Window().Show();

    const HWND colours = widgets::win32::NativeHandle(editor.ComboBoxEx1);
    const HWND lineTypes = widgets::win32::NativeHandle(editor.ComboBoxEx2);
    const HWND width = widgets::win32::NativeHandle(editor.ComboBox1);
    const struct {
        const char* name;
        HWND combo;
        int rowHeight;
    } boxes[] = {
        {"colours", reinterpret_cast<HWND>(SendMessageW(colours, CBEM_GETCOMBOCONTROL, 0, 0)), 16},
        {"line types", reinterpret_cast<HWND>(SendMessageW(lineTypes, CBEM_GETCOMBOCONTROL, 0, 0)), 16},
        {"width", width, 13},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        const OpenList open = OpenListOf(box.combo);
        EXPECT_EQ(open.rowHeight, box.rowHeight);
        // Eight whole rows and nothing over: 128 pixels for the swatch lists and 104 for the width
        // list.
        EXPECT_EQ(open.clientHeight, 8 * box.rowHeight);
    }
    const TextGaps gaps = TextGapsOf(width);
    // One pixel of difference is allowed, because an odd number of spare pixels cannot be halved.
    EXPECT_LE(std::abs(gaps.above - gaps.below), 1) << gaps.above << " above, " << gaps.below << " below";
    editor.Window().Close();
}

}  // namespace
