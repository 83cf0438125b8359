// The store file in the real program's hard moments: a save killed at any
// moment, a store that was not read at the start and then a list the user
// accepts, a name with a line break, and a start while the palette of that
// folder is still closing.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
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

// A balloon of the process that shows, as a refusal's does.
bool BalloonShown(DWORD processId) {
    return real_user::FindTopLevel(processId, [](HWND window) {
               return IsWindowVisible(window) && real_user::ClassOf(window) == TOOLTIPS_CLASSW &&
                      (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) != 0;
           }) != nullptr;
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
        ASSERT_NE(window, nullptr) << "no palette within 30 s: " << palette.Describe();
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
// to the name box, a balloon there says why, and the store never gets the
// line.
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
        EXPECT_TRUE(WaitUntil([&] { return BalloonShown(program.Id()); })) << "no balloon shows";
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

// Starts the palette in `folder`, adds a preset `name` in the editor, OK,
// and closes; the exit code (0 when all went well).
DWORD AddPresetAndClose(const fs::path& folder, const wchar_t* name) {
    Process program(folder / L"Vortale.exe", L"", folder);
    const HWND palette = WaitForPalette(program.Id());
    if (!palette) return 2001;
    const LRESULT entries = Ask(PaletteList(palette), CB_GETCOUNT);
    const EditorParts editor = OpenEditor(palette, program.Id());
    if (!editor.window || !editor.name || !editor.list || !editor.add || !editor.ok) return 2002;
    const LRESULT lines = Ask(editor.list, LB_GETCOUNT);
    SendMessageW(editor.name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    PostMessageW(editor.add, BM_CLICK, 0, 0);
    if (!WaitUntil([&] { return Ask(editor.list, LB_GETCOUNT) == lines + 1; })) return 2003;
    PostMessageW(editor.ok, BM_CLICK, 0, 0);
    if (!WaitUntil([&] { return Ask(PaletteList(palette), CB_GETCOUNT) == entries + 1; })) return 2004;
    PostMessageW(palette, WM_CLOSE, 0, 0);
    return program.ExitCodeAfter(10000);
}

const std::string OldStore = "300\r\n200\r\n350\r\n150\r\n0\r\n1\r\nold,0,5,0\r\n";
constexpr char SavedTail[] = "\r\n2\r\nold,0,5,0\r\nnew,0,0,0\r\n";

// A second name of the store (a hard link, as a team's set may have) sees
// the saved list: the close writes in place instead of cutting the names
// apart by a rename.
TEST_F(StoreFaults, AStoreWithASecondNameIsSavedForBothNames) {
    ASSERT_TRUE(WriteBytes(StorePath(), OldStore));
    const fs::path other = folder_.Path() / L"team.dat";
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), StorePath().c_str(), nullptr));
    EXPECT_EQ(AddPresetAndClose(folder_.Path(), L"new"), 0u);
    EXPECT_TRUE(StateOf(StorePath()).bytes.ends_with(SavedTail))
        << testing::PrintToString(StateOf(StorePath()));
    EXPECT_EQ(StateOf(other), StateOf(StorePath()));
}

// A temporary name that something has (a folder) stays as it is and the
// save takes the next free name; a file a save left under such a name is
// kept as a copy by the next start, never overwritten. With no store, a
// whole read-only one becomes the store, which then saves as any store does.
TEST_F(StoreFaults, TemporaryNamesThatAreTakenStayAndLeftTemporaryFilesAreNeverLost) {
    const fs::path first = folder_.Path() / L"Orlo9.dat.tmp";
    const fs::path second = folder_.Path() / L"Orlo9.dat.tmp2";
    ASSERT_TRUE(WriteBytes(StorePath(), OldStore));
    ASSERT_TRUE(CreateDirectoryW(first.c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(second, "theirs"));
    ASSERT_TRUE(SetFileAttributesW(second.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(AddPresetAndClose(folder_.Path(), L"new"), 0u);
    EXPECT_TRUE(StateOf(StorePath()).bytes.ends_with(SavedTail))
        << testing::PrintToString(StateOf(StorePath()));
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(StateOf(folder_.Path() / L"Orlo9-kept-1.dat").bytes, "theirs");
    ASSERT_TRUE(RemoveDirectoryW(first.c_str()));

    // No store: the read-only whole one is taken over, then saved to.
    ASSERT_TRUE(DeleteFileW(StorePath().c_str()));
    ASSERT_TRUE(WriteBytes(first, OldStore));
    ASSERT_TRUE(SetFileAttributesW(first.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(AddPresetAndClose(folder_.Path(), L"new"), 0u);
    EXPECT_EQ(GetFileAttributesW(StorePath().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(StateOf(StorePath()).bytes.ends_with(SavedTail))
        << testing::PrintToString(StateOf(StorePath()));

    // A partial one, as a kill in a folder's first save leaves it.
    const std::string partial = OldStore.substr(0, OldStore.size() - 4);
    ASSERT_TRUE(DeleteFileW(StorePath().c_str()));
    ASSERT_TRUE(WriteBytes(first, partial));
    EXPECT_EQ(AddPresetAndClose(folder_.Path(), L"mine"), 0u);
    EXPECT_EQ(StateOf(folder_.Path() / L"Orlo9-kept-2.dat").bytes, partial);
    EXPECT_FALSE(fs::exists(first));
}

// The folder's cases tests/e2e/store_folders_run makes: a store that is a
// symbolic link to a shared file, and a folder where the store may be
// written but no file made.
fs::path StoreFolders() {
    wchar_t base[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"VORTALE_STORE_FOLDERS", base, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? fs::path() : fs::path(base);
}

TEST(StoreFolders, AStoreThatIsALinkSavesIntoTheFileItLeadsToAndStaysALink) {
    const fs::path base = StoreFolders();
    if (base.empty()) GTEST_SKIP() << "run through tests/e2e/store_folders_run";
    const fs::path linked = base / L"linked";
    ASSERT_TRUE(CopyPrograms(linked));
    const fs::path shared = base / L"shared" / L"Orlo9.dat";
    ASSERT_TRUE(WriteBytes(shared, OldStore));
    ASSERT_EQ(StateOf(linked / L"Orlo9.dat").bytes, OldStore) << "the link does not lead to the shared file";
    EXPECT_EQ(AddPresetAndClose(linked, L"new"), 0u);
    EXPECT_TRUE(StateOf(shared).bytes.ends_with(SavedTail)) << testing::PrintToString(StateOf(shared));
    // Still one file: what the shared file gets, the link shows.
    ASSERT_TRUE(WriteBytes(shared, OldStore));
    EXPECT_EQ(StateOf(linked / L"Orlo9.dat").bytes, OldStore) << "the link was replaced by a file";
    EXPECT_EQ(NamesIn(base / L"shared"), std::vector<std::wstring>{L"Orlo9.dat"});
}

TEST(StoreFolders, AFolderWhereNoFileCanBeMadeStillSavesTheStore) {
    const fs::path base = StoreFolders();
    if (base.empty()) GTEST_SKIP() << "run through tests/e2e/store_folders_run";
    const fs::path locked = base / L"locked";
    ASSERT_EQ(StateOf(locked / L"Orlo9.dat").bytes, OldStore);
    EXPECT_EQ(AddPresetAndClose(locked, L"new"), 0u);
    EXPECT_TRUE(StateOf(locked / L"Orlo9.dat").bytes.ends_with(SavedTail))
        << testing::PrintToString(StateOf(locked / L"Orlo9.dat"));
    EXPECT_EQ(NamesIn(locked), (std::vector<std::wstring>{L"Orlo9.dat", L"Vortale.exe"}));
}

}  // namespace
}  // namespace e2e
