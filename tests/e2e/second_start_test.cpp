// A second start of the program: in the folder where a palette runs it
// gives way to that palette; in another folder it runs beside it.
#include <windows.h>
#include <gtest/gtest.h>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using real_user::WaitUntil;
using test_support::TestFolder;

// Matches the preset x in Store: the file counts colour and line type from 1 and the store from 0,
// so 1,0,0 there is 2, 1, 0 here. The last two lines belong to no preset.
constexpr char Attr[] = "2\r\n1\r\n0\r\n7\r\n8\r\n";
// Two window positions, the list position, the number of presets, then the presets. List position
// 1 is x, the entry that Attr selects, so a palette closed without changes writes these same bytes
// again.
constexpr char Store[] = "300\r\n200\r\n400\r\n250\r\n1\r\n1\r\nx,1,0,0\r\n";

fs::path MakeProgramFolder(const fs::path& path) {
    fs::create_directories(path);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(CopyPrograms(path));
    return path;
}

TEST(SecondStart, InTheSameFolderRestoresTheRunningPaletteAndEndsTouchingNoFile) {
    TestFolder root;
    const fs::path folder = MakeProgramFolder(root.Path() / L"host");
    ASSERT_TRUE(WriteBytes(folder / L"ATTR.dat", Attr));
    ASSERT_TRUE(WriteBytes(folder / L"Orlo9.dat", Store));

    Process first(folder / L"Vortale.exe", L"", folder);
    const HWND palette = WaitForPalette(first.Id());
    ASSERT_NE(palette, nullptr) << "no palette";
    PostMessageW(palette, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The minimise command is only posted, so the test must see it take effect; otherwise the
    // later check for a restored window could pass with nothing restored.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(palette) != FALSE; })) << "the palette did not minimise";
    // Taken once the first palette is up and minimised, so that what its own start did to the
    // folder is already included and a difference points to the second start.
    const FileState attr = StateOf(folder / L"ATTR.dat");
    const FileState store = StateOf(folder / L"Orlo9.dat");
    const auto names = NamesIn(folder);

    Process second(folder / L"Vortale.exe", L"", folder);
    ASSERT_TRUE(second.Started());
    // A second start that stayed open would be killed after ten seconds and give 1001.
    EXPECT_EQ(second.ExitCodeAfter(10000), 0u) << "the second start did not end";
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(palette) && GetForegroundWindow() == palette; }))
        << "the running palette was not restored to the front";
    EXPECT_EQ(AllPalettes().size(), 1u);
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(StateOf(folder / L"ATTR.dat"), attr);
    EXPECT_EQ(StateOf(folder / L"Orlo9.dat"), store);
    // Catches files added or removed beside the two compared above.
    EXPECT_EQ(NamesIn(folder), names);

    // The first palette is still the one that keeps the files.
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCodeAfter(10000), 0u);
    EXPECT_EQ(StateOf(folder / L"Orlo9.dat").bytes, Store);
}

// Each round starts one palette, then a second from the folder as the case spells it, and expects
// either two palettes or an early end with code 0.
TEST(SecondStart, GivesWayOnlyInTheSameFolderWhateverTheCaseOfItsName) {
    struct Case {
        const wchar_t* firstFolder;
        const wchar_t* secondFolder;  // as the second start names it
        bool bothRun;
    };
    const Case cases[] = {
        {L"host", L"other", true},
        {L"Host", L"HOST", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "second start in " << fs::path(c.secondFolder).string());
        // Declared before the processes, so it is destroyed after them: the programs have ended
        // when the folder goes, and no palette is left to upset the next round's count.
        TestFolder root;
        const fs::path first = MakeProgramFolder(root.Path() / c.firstFolder);
        const fs::path second = root.Path() / c.secondFolder;
        // HOST is already there as Host, so only a truly separate folder gets its own copies.
        if (c.bothRun) MakeProgramFolder(second);
        Process one(first / L"Vortale.exe", L"", first);
        ASSERT_NE(WaitForPalette(one.Id()), nullptr);
        Process two(second / L"Vortale.exe", L"", second);
        ASSERT_TRUE(two.Started());
        if (c.bothRun) {
            EXPECT_NE(WaitForPalette(two.Id()), nullptr) << "the copy in another folder did not start";
            EXPECT_EQ(AllPalettes().size(), 2u);
        } else {
            EXPECT_EQ(two.ExitCodeAfter(10000), 0u) << "the second start did not end";
            EXPECT_EQ(AllPalettes().size(), 1u);
        }
    }
}

// The same folder under the drive that maps the whole Unix tree (Wine's Z:),
// or empty where there is none.
std::wstring ThroughTheRootDrive(const fs::path& folder) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    // Looked up at run time because only Wine's kernel32 exports it; on Windows the pointer is
    // null and the result empty.
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return {};
    char* name = unixName(folder.c_str());
    if (!name) return {};
    std::wstring spelled = L"Z:";
    // For example, /tmp/a becomes Z:\tmp\a.
    for (const char* c = name; *c != '\0'; ++c) spelled += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    // Wine allocates the name on the process heap, so it is given back there, after the loop has
    // read it.
    HeapFree(GetProcessHeap(), 0, name);
    return spelled;
}

std::wstring ShortNameOf(const fs::path& folder) {
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(folder.c_str(), name, MAX_PATH);
    // Zero means failure, and a value of MAX_PATH or more is the size that would have been needed.
    // Both give an empty string, which the test reports as a missing spelling.
    return length > 0 && length < MAX_PATH ? std::wstring(name, length) : std::wstring();
}

// Another spelling of the folder the palette runs from reaches the same
// folder, and so the same palette.
TEST(SecondStart, GivesWayToThePaletteOfItsFolderHoweverThePathIsSpelled) {
    TestFolder root;
    // Long and with spaces, so its short name, where the system makes one, differs from it.
    const fs::path folder = MakeProgramFolder(root.Path() / L"a folder with a long name");
    Process first(folder / L"Vortale.exe", L"", folder);
    const HWND palette = WaitForPalette(first.Id());
    ASSERT_NE(palette, nullptr);
    const struct {
        const char* how;
        std::wstring spelled;
    } spellings[] = {
        {"another drive letter", ThroughTheRootDrive(folder)},
        {"the short name", ShortNameOf(folder)},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.how);
        if (spelling.spelled.empty()) {
            // A missing spelling fails the test, but the loop goes on to try the others.
            ADD_FAILURE() << "this system gives no such spelling";
            continue;
        }
        // Paths compare as text, so this proves the spelling differs, and the next check that it
        // still reaches the program. Without both, the second start would prove nothing.
        ASSERT_NE(fs::path(spelling.spelled), folder);
        ASSERT_TRUE(fs::exists(fs::path(spelling.spelled) / L"Vortale.exe"));
        Process second(fs::path(spelling.spelled) / L"Vortale.exe", L"", spelling.spelled);
        ASSERT_TRUE(second.Started());
        EXPECT_EQ(second.ExitCodeAfter(10000), 0u) << "the second start did not end";
        EXPECT_EQ(AllPalettes().size(), 1u);
    }
    // The first palette served every spelling and must still close normally.
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCodeAfter(10000), 0u);
}

}  // namespace
}  // namespace e2e
