// The store file in the real program's hard moments: a save killed at any
// moment, a store that was not read at the start and then a list the user
// accepts, a name with a line break, and a start while the palette of that
// folder is still closing.
#include <windows.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <iostream>
#include <string>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"
#include "tests/win32_forms/forms_texts.h"

namespace e2e {
namespace {

using real_user::Ask;
using real_user::FocusIsIn;
using real_user::FocusOf;
using real_user::TextOf;
using real_user::WaitUntil;
using test_support::TestFolder;

// `count` presets, every line ended by `end`.
std::string StoreOf(int count, const char* end) {
    std::string bytes;
    for (const char* line : {"300", "200", "350", "150", "0"}) {
        bytes += line;
        bytes += end;
    }
    bytes += std::to_string(count);
    bytes += end;
    for (int i = 0; i < count; ++i) {
        bytes += 'p';
        bytes += std::to_string(i);
        bytes += ",1,0,0";
        bytes += end;
    }
    return bytes;
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The editor's parts a user needs for adding a preset.
struct EditorParts {
    HWND window = nullptr;
    HWND name = nullptr;
    HWND list = nullptr;
    HWND add = nullptr;
    HWND ok = nullptr;
};

EditorParts OpenEditor(HWND palette, DWORD processId) {
    EditorParts parts;
    PostMessageW(SettingsButton(palette), BM_CLICK, 0, 0);
    parts.window = WaitForEditor(processId);
    if (!parts.window) return parts;
    for (HWND child : ChildrenOf(parts.window)) {
        const std::wstring kind = real_user::ClassOf(child);
        const std::wstring holder = real_user::ClassOf(GetParent(child));
        if (kind == L"Edit" && holder != L"ComboBox") parts.name = child;
        if (kind == L"ListBox") parts.list = child;
        if (kind == L"Button" && TextOf(child) == win32_forms::AddCaption.unicode) parts.add = child;
        if (kind == L"Button" && TextOf(child) == win32_forms::OkCaption.unicode) parts.ok = child;
    }
    return parts;
}

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyPrograms(folder_.Path())); }
    fs::path StorePath() const { return folder_.Path() / L"Orlo9.dat"; }

    TestFolder folder_;
};

// Killed at many moments of the close of a large store: at every one of
// them the old or the new store is there, whole.
TEST_F(StoreFaults, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewStoreWhole) {
    // Written with LF alone, so the palette's CR LF tells the new from the old.
    const std::string old = StoreOf(100000, "\n");
    const std::string saved = StoreOf(100000, "\r\n");
    int sawOld = 0, sawNew = 0;
    for (DWORD delay = 0; delay <= 150; delay += 6) {
        SCOPED_TRACE(testing::Message() << "killed " << delay << " ms into the close");
        ASSERT_TRUE(WriteBytes(StorePath(), old));
        Process palette(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
        const HWND window = WaitForPalette(palette.Id(), 30000);
        ASSERT_NE(window, nullptr);
        PostMessageW(window, WM_CLOSE, 0, 0);
        Sleep(delay);
        TerminateProcess(palette.Handle(), 9);
        ASSERT_EQ(WaitForSingleObject(palette.Handle(), 10000), WAIT_OBJECT_0) << "the kill did not end it";
        const std::string left = StateOf(StorePath()).bytes;
        EXPECT_TRUE(left == old || left == saved) << "a store of " << left.size() << " bytes";
        sawOld += left == old ? 1 : 0;
        sawNew += left == saved ? 1 : 0;
        for (const std::wstring& name : NamesIn(folder_.Path()))
            EXPECT_NE(name.rfind(L"rf", 0), 0u) << "left behind: " << fs::path(name).string();
    }
    std::cout << "old store " << sawOld << " times, new store " << sawNew << " times\n";
}

// Held by another program at the start, so never read; then the user adds a
// preset and closes the editor with OK. The close writes that list, and the
// old store is kept beside it byte for byte.
TEST_F(StoreFaults, AnAcceptedListReplacesAStoreHeldAtTheStartAndTheOldOneIsKept) {
    const std::string old = "300\r\n200\r\n350\r\n150\r\n0\r\n1\r\nold,0,5,0\r\n";
    ASSERT_TRUE(WriteBytes(StorePath(), old));
    FileHeld other(StorePath());
    ASSERT_TRUE(other.Started());
    Process program(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
    const HWND palette = WaitForPalette(program.Id());
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(Ask(PaletteList(palette), CB_GETCOUNT), 1) << "the held store was read";
    other.Release();

    const EditorParts editor = OpenEditor(palette, program.Id());
    ASSERT_TRUE(editor.window && editor.name && editor.list && editor.add && editor.ok);
    ASSERT_TRUE(SendMessageW(editor.name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new")));
    PostMessageW(editor.add, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return Ask(editor.list, LB_GETCOUNT) == 1; }));
    PostMessageW(editor.ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return Ask(PaletteList(palette), CB_GETCOUNT) == 2; }));
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCodeAfter(10000), 0u);

    EXPECT_TRUE(StateOf(StorePath()).bytes.ends_with("\r\n1\r\nnew,0,0,0\r\n")) << StateOf(StorePath()).bytes;
    EXPECT_EQ(StateOf(folder_.Path() / L"Orlo9-kept-1.dat").bytes, old);
}

// A control character set into the name box (a line break after a first
// byte of a pair or anywhere, a tab, U+0080, which the system stores as a
// lone first byte), a leading double quote and the name of a preset already
// there are refused like any bad name: the list stays, the focus goes back
// to the name box, and the store never gets the line.
TEST_F(StoreFaults, ANameThePaletteWouldReadOtherwiseIsRefusedAndTheFocusGoesBackToTheName) {
    Process program(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
    const HWND palette = WaitForPalette(program.Id());
    ASSERT_NE(palette, nullptr);
    const EditorParts editor = OpenEditor(palette, program.Id());
    ASSERT_TRUE(editor.window && editor.name && editor.list && editor.add && editor.ok);
    const LRESULT lines = Ask(editor.list, LB_GETCOUNT);
    const DWORD thread = GetWindowThreadProcessId(editor.window, nullptr);
    for (const wchar_t* name :
         {L"a\r\nb", L"\u8868\nB", L"tab\there", L"A\u0080 B", L"\"quoted", L"\u5916\u5f62\u7dda"}) {
        SCOPED_TRACE(testing::Message() << "name of " << wcslen(name) << " characters");
        ASSERT_TRUE(SendMessageW(editor.name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name)));
        // Sent, not posted: the click's handler has run when it returns.
        DWORD_PTR clicked = 0;
        ASSERT_NE(SendMessageTimeoutW(editor.add, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, &clicked), 0)
            << "the editor did not take the click within 10 s";
        EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(FocusOf(thread), editor.name); }))
            << "the focus is not in the name box";
        EXPECT_EQ(Ask(editor.list, LB_GETCOUNT), lines);
    }
    PostMessageW(editor.ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(palette) != FALSE; }));
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCodeAfter(10000), 0u);
    const std::string store = StateOf(StorePath()).bytes;
    EXPECT_FALSE(store.empty()) << "the close wrote no store";
    for (const char* part : {"\t", "tab", "\x95\x5c", "a\r\nb", "A\x80", "quoted"})
        EXPECT_EQ(store.find(part), std::string::npos) << testing::PrintToString(store);
    const std::string outline = "\x8a\x4f\x8c\x60\x90\xfc,";  // 外形線, the first preset's name
    EXPECT_EQ(store.find(outline, store.find(outline) + 1), std::string::npos)
        << testing::PrintToString(store);
}

// A start while the palette of the folder is still closing (saving a large
// store) waits for it and then shows its own palette with the saved store,
// instead of ending unseen.
TEST_F(StoreFaults, AStartWhileThePaletteClosesShowsAPaletteOnceTheStoreIsSaved) {
    // Lines past the lists' limit are kept and written back: a long save.
    ASSERT_TRUE(WriteBytes(StorePath(), StoreOf(2000000, "\r\n")));
    Process first(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
    const HWND palette = WaitForPalette(first.Id(), 60000);
    ASSERT_NE(palette, nullptr);
    PostMessageW(palette, WM_CLOSE, 0, 0);
    Sleep(50);
    Process second(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
    ASSERT_TRUE(second.Started());
    const HWND next = WaitForPalette(second.Id(), 60000);
    ASSERT_NE(next, nullptr) << "the second start showed no palette";
    EXPECT_EQ(first.ExitCodeAfter(20000), 0u);
    EXPECT_EQ(Ask(PaletteList(next), CB_GETCOUNT), 32767);
    EXPECT_EQ(AllPalettes().size(), 1u);
    PostMessageW(next, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.ExitCodeAfter(60000), 0u);
}

}  // namespace
}  // namespace e2e
