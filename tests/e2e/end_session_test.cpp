// How a day with the palette ends. The session ends with the palette open,
// as at a logoff: `wineboot --end-session` sends every window of the prefix
// WM_QUERYENDSESSION and WM_ENDSESSION, then ends the process at once, with
// no WM_CLOSE. Run alone: it ends every program with a window in the prefix.
// Or the process is killed right after the editor's OK.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using real_user::WaitUntil;
using test_support::TestFolder;

constexpr char Store[] = "192\r\n107\r\n212\r\n107\r\n1\r\n2\r\nA,1,0,0\r\nB,0,5,0\r\n";

// The programs and the store in `folder`, made for them.
bool LayOut(const fs::path& folder) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    return !failed && CopyPrograms(folder) && WriteBytes(folder / L"Orlo9.dat", Store);
}

// Ends the prefix's session as a logoff does; false when wineboot did not
// end in time or failed.
bool EndSession(const fs::path& folder) {
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), MAX_PATH));
    Process wineboot(fs::path(system) / L"wineboot.exe", L"--end-session", folder, true);
    return wineboot.Started() && wineboot.ExitCodeAfter(30000) == 0;
}

// The first window of `className` (and `text`, when given) among all the
// windows inside `parent`.
HWND Inside(HWND parent, const wchar_t* className, const wchar_t* text = nullptr) {
    for (HWND child = FindWindowExW(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExW(parent, child, nullptr, nullptr)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        wchar_t caption[64] = {};
        GetWindowTextW(child, caption, 64);
        if (std::wstring(name) == className && (!text || std::wstring(caption) == text)) return child;
        if (const HWND found = Inside(child, className, text)) return found;
    }
    return nullptr;
}

// Opens the editor and adds a preset "new" to its list; the editor, or null
// when that did not happen.
HWND AddInTheEditor(const Process& palette, HWND window) {
    PostMessageW(SettingsButton(window), BM_CLICK, 0, 0);
    const HWND editor = WaitForEditor(palette.Id());
    if (!editor) return nullptr;
    const HWND list = Inside(editor, L"ListBox");
    if (!WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 2; })) return nullptr;
    SendMessageW(Inside(editor, L"Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new"));
    PostMessageW(Inside(editor, L"Button", L"追加登録"), BM_CLICK, 0, 0);
    if (!WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; })) return nullptr;
    return editor;
}

// Moved, and with the editor open over it (a preset added that the user
// never accepted): the session's end writes the place and the list it had.
TEST(EndOfDay,
     AtTheEndOfTheSessionThePaletteWritesItsStoreBeforeTheProcessEndsAndAnOpenEditorCountsAsCancelled) {
    for (const bool editorOpen : {false, true}) {
        SCOPED_TRACE(editorOpen ? "the editor open" : "the palette alone");
        TestFolder root;
        const fs::path folder = root.Path() / L"cad";
        ASSERT_TRUE(LayOut(folder));
        Process palette(folder / L"Vortale.exe", L"", folder);
        const HWND window = WaitForPalette(palette.Id());
        ASSERT_NE(window, nullptr) << "no palette";
        SetWindowPos(window, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(WaitUntil([&] { return WindowRectOf(window).left == 300; }))
            << "the palette did not move";
        if (editorOpen) {
            ASSERT_NE(AddInTheEditor(palette, window), nullptr) << "no preset added in the editor";
        }

        ASSERT_TRUE(EndSession(folder)) << "wineboot --end-session failed";
        EXPECT_NE(palette.ExitCodeAfter(10000), 1001u) << "the palette was still running";
        EXPECT_EQ(StateOf(folder / L"Orlo9.dat").bytes,
                  "300\r\n200\r\n212\r\n107\r\n0\r\n2\r\nA,1,0,0\r\nB,0,5,0\r\n");
    }
}

TEST(EndOfDay, AKillRightAfterOkKeepsTheAcceptedList) {
    TestFolder root;
    const fs::path folder = root.Path() / L"cad";
    ASSERT_TRUE(LayOut(folder));
    Process palette(folder / L"Vortale.exe", L"", folder);
    const HWND window = WaitForPalette(palette.Id());
    ASSERT_NE(window, nullptr) << "no palette";
    const HWND editor = AddInTheEditor(palette, window);
    ASSERT_NE(editor, nullptr) << "no preset added in the editor";
    PostMessageW(Inside(editor, L"Button", L"ＯＫ(&Y)"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(PaletteList(window), CB_GETCOUNT, 0, 0) == 4; }))
        << "the palette did not show the accepted list";
    ASSERT_TRUE(TerminateProcess(palette.Handle(), 9));
    EXPECT_EQ(palette.ExitCodeAfter(10000), 9u);
    EXPECT_EQ(StateOf(folder / L"Orlo9.dat").bytes,
              "192\r\n107\r\n212\r\n107\r\n3\r\n3\r\nA,1,0,0\r\nB,0,5,0\r\nnew,0,0,0\r\n");
}

}  // namespace
}  // namespace e2e
