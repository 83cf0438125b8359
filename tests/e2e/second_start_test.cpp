// A second start of the program: in the folder where a palette runs it
// gives way to that palette; in another folder it runs beside it.
#include <windows.h>
#include <gtest/gtest.h>

#include "tests/e2e/running_program.h"
#include "tests/support/real_user.h"
#include "tests/win32_forms/test_folder.h"

namespace e2e {
namespace {

using real_user::WaitUntil;
using win32_forms::TestFolder;

constexpr char Attr[] = "2\r\n1\r\n0\r\n7\r\n8\r\n";
// Compared byte for byte after the palette has closed, so it must be written exactly as the
// program writes it back, line ends included.
constexpr char Store[] = "300\r\n200\r\n400\r\n250\r\n1\r\n1\r\nx,1,0,0\r\n";

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value; a failed
// copy is recorded and the test goes on.
fs::path MakeProgramFolder(const fs::path& path) {
    fs::create_directories(path);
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
    // Minimising first makes the later restore observable. The message is only posted, so the
    // state has to be polled.
    PostMessageW(palette, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(palette) != FALSE; })) << "the palette did not minimise";
    // Taken after the first palette has settled and before the second start, so a difference found
    // later arose after that start.
    const FileState attr = StateOf(folder / L"ATTR.dat");
    const FileState store = StateOf(folder / L"Orlo9.dat");
    const auto names = NamesIn(folder);

    Process second(folder / L"Vortale.exe", L"", folder);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.ExitCodeAfter(10000), 0u) << "the second start did not end";
    // Polled because the restore may show only after the second process has ended.
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(palette) && GetForegroundWindow() == palette; }))
        << "the running palette was not restored to the front";
    EXPECT_EQ(AllPalettes().size(), 1u);
    EXPECT_TRUE(first.Running());
    // The comparison covers the last-write time too, so even rewriting the same bytes would be
    // caught; the list of names catches added or removed files.
    EXPECT_EQ(StateOf(folder / L"ATTR.dat"), attr);
    EXPECT_EQ(StateOf(folder / L"Orlo9.dat"), store);
    EXPECT_EQ(NamesIn(folder), names);

    // The first palette is still the one that keeps the files.
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCodeAfter(10000), 0u);
    // Only the bytes are compared, as closing may write the file again and change its time.
    EXPECT_EQ(StateOf(folder / L"Orlo9.dat").bytes, Store);
}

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
        // Declared before both processes, so it is destroyed after they have been ended.
        TestFolder root;
        const fs::path first = MakeProgramFolder(root.Path() / c.firstFolder);
        const fs::path second = root.Path() / c.secondFolder;
        // When both names mean one folder, it already holds the programs, and the second path
        // differs from the first in case alone.
        if (c.bothRun) MakeProgramFolder(second);
        Process one(first / L"Vortale.exe", L"", first);
        // The first palette must be up before the second start, or the two would race and either
        // could give way.
        ASSERT_NE(WaitForPalette(one.Id()), nullptr);
        Process two(second / L"Vortale.exe", L"", second);
        ASSERT_TRUE(two.Started());
        if (c.bothRun) {
            EXPECT_NE(WaitForPalette(two.Id()), nullptr) << "the copy in another folder did not start";
            // The count spans the whole desktop, so a palette left open by anything else makes
            // this fail.
            EXPECT_EQ(AllPalettes().size(), 2u);
        } else {
            EXPECT_EQ(two.ExitCodeAfter(10000), 0u) << "the second start did not end";
            EXPECT_EQ(AllPalettes().size(), 1u);
        }
    }
}

}  // namespace
}  // namespace e2e
