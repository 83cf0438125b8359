// The editor's three drop-downs in the real program open on eight whole
// rows, in this prefix and in a plain one a user makes with wineboot.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using real_user::Ask;
using real_user::ClassOf;
using test_support::TestFolder;

// The open list of `processId` on the screen, or null.
HWND OpenListOf(DWORD processId) {
    for (HWND list = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr); list;
         list = FindWindowExW(nullptr, list, L"ComboLBox", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(list, &owner);
        if (owner == processId && IsWindowVisible(list)) return list;
    }
    return nullptr;
}

TEST(OpenLists, TheEditorsDropDownsOpenOnEightWholeRows) {
    TestFolder folder;
    ASSERT_TRUE(CopyPrograms(folder.Path()));
    Process program(folder.Path() / L"Vortale.exe", L"", folder.Path());
    const HWND palette = WaitForPalette(program.Id());
    ASSERT_NE(palette, nullptr);
    PostMessageW(SettingsButton(palette), BM_CLICK, 0, 0);
    const HWND editor = WaitForEditor(program.Id());
    ASSERT_NE(editor, nullptr);

    std::vector<HWND> boxes;
    EnumChildWindows(
        editor,
        [](HWND child, LPARAM data) -> BOOL {
            if (ClassOf(child) == L"ComboBox") reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    // The colour and line-type lists (inside their image boxes) and the width list.
    ASSERT_EQ(boxes.size(), 3u);
    for (const HWND box : boxes) {
        SCOPED_TRACE(testing::Message() << (ClassOf(GetParent(box)) == L"ComboBoxEx32" ? "image" : "width")
                                        << " list at " << WindowRectOf(box).top);
        ASSERT_EQ(Ask(box, CB_SHOWDROPDOWN, TRUE), TRUE);
        HWND list = nullptr;
        ASSERT_TRUE(real_user::WaitUntil([&] { return (list = OpenListOf(program.Id())) != nullptr; }))
            << "no open list";
        const LRESULT row = Ask(list, LB_GETITEMHEIGHT);
        RECT client{};
        GetClientRect(list, &client);
        EXPECT_GT(row, 0);
        EXPECT_EQ(client.bottom, 8 * row) << "rows of " << row << " px";
        Ask(box, CB_SHOWDROPDOWN, FALSE);
        ASSERT_TRUE(real_user::WaitUntil([&] { return OpenListOf(program.Id()) == nullptr; }));
    }
    PostMessageW(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(real_user::WaitUntil([&] { return IsWindowEnabled(palette) != FALSE; }));
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCodeAfter(10000), 0u);
}

}  // namespace
}  // namespace e2e
