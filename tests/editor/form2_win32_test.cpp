// The editor over the real controls: what the native drop-downs hold.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/attribute_lists.h"
#include "editor/form2.h"
#include "files/shared_state.h"
#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_application.h"

namespace {

struct NativeItem {
    std::optional<Text> text;
    int image;
    int selectedImage;
};

NativeItem ItemOf(HWND box, int index) {
    wchar_t buffer[64] = {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = index;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(box, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return {widgets::win32::FromWide(buffer), item.iImage, item.iSelectedImage};
}

TEST(EditorOnWindows, DropDownsShowEachItemWithItsSwatch) {
    const auto application = widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    widgets::FormOptions paletteOptions;
    paletteOptions.name = "Form1";
    const auto palette = application->CreateForm(paletteOptions);
    ClearPresets();
    NeedUserEntries = true;
    Presets = {"\x8a\x4f\x8c\x60\x90\xfc,1,0,0"};  // 外形線,1,0,0
    PresetCount = 1;
    TForm2 editor(*application);
    editor.Window().Show();

    const struct {
        widgets::ComboBoxEx& box;
        Text (*caption)(int);
        int items;
        int fixed;
        int images;
    } lists[] = {
        {editor.ComboBoxEx1, ColorCaption, ColorListSize, FixedColorCount, 26},
        {editor.ComboBoxEx2, LineTypeCaption, LineTypeListSize, FixedLineTypeCount, 34},
    };
    for (const auto& list : lists) {
        const HWND box = widgets::win32::NativeHandle(list.box);
        ASSERT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), list.items);
        const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(box, CBEM_GETIMAGELIST, 0, 0));
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(images), list.images);
        for (int p = 0; p < list.items; ++p) {
            const NativeItem item = ItemOf(box, p);
            const int image = p < list.fixed ? p : list.fixed;
            EXPECT_EQ(item.text, list.caption(p)) << p;
            EXPECT_EQ(item.image, image) << p;
            EXPECT_EQ(item.selectedImage, image) << p;
        }
        EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
    }
    EXPECT_EQ(SendMessageW(widgets::win32::NativeHandle(editor.ListBox1), LB_GETCOUNT, 0, 0), 1);
    editor.Window().Close();
    ClearPresets();
}

}  // namespace
