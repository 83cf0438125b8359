// The exchange file as other programs leave it while the real palette runs:
// held open by a host in the middle of its write (at start, at a pick, at a
// tick, at the editor's import), deleted, replaced by a folder and put back.
// Nothing crashes, and the file's failure rules hold throughout.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"
#include "tests/win32_forms/forms_texts.h"

namespace e2e {
namespace {

using real_user::Ask;
using real_user::FromShiftJis;
using real_user::PickWithMouse;
using real_user::TextOf;
using real_user::WaitUntil;
using test_support::TestFolder;

// The outline's codes (entry 1 of the default presets), with the host's two
// values of its own.
constexpr char OutlineAttr[] = "2\r\n1\r\n0\r\n7\r\n8\r\n";
constexpr char CentreLineAttr[] = "1\r\n6\r\n0\r\n7\r\n8\r\n";  // entry 2 picked over it
constexpr int NoPreset = 0;
constexpr int OutlineEntry = 1;
constexpr int CentreLineEntry = 2;
constexpr int DatumLineEntry = 3;

class ExchangeFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyPrograms(folder_.Path())); }

    fs::path Attr() const { return folder_.Path() / L"ATTR.dat"; }

    void Start() {
        program_ = Process(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
        palette_ = WaitForPalette(program_.Id());
        ASSERT_NE(palette_, nullptr) << "no palette";
        list_ = PaletteList(palette_);
    }

    LRESULT Shown() const { return Ask(list_, CB_GETCURSEL); }
    bool ShowsSoon(LRESULT entry) const {
        return WaitUntil([&] { return Shown() == entry; }, 4000);
    }

    // Closes the palette; it must still answer and end normally.
    void CloseNormally() {
        ASSERT_TRUE(program_.Running()) << "the palette ended on its own";
        PostMessageW(palette_, WM_CLOSE, 0, 0);
        EXPECT_EQ(program_.ExitCodeAfter(10000), 0u);
    }

    TestFolder folder_;
    Process program_;
    HWND palette_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(ExchangeFaults, HeldAtStartTheValuesAreTheDefaultsAndTheFileStaysAsItIs) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    FileHeld host(Attr());
    ASSERT_TRUE(host.Started());
    const FileState before = StateOf(Attr());
    ASSERT_NO_FATAL_FAILURE(Start());
    // 1, 1, 0 match none of the presets.
    EXPECT_EQ(Shown(), NoPreset);
    host.Release();
    EXPECT_EQ(StateOf(Attr()), before);

    // Once the host lets go, a pick reads its values and carries them.
    ASSERT_TRUE(PickWithMouse(list_, CentreLineEntry));
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") == CentreLineAttr; }))
        << folder_.Read(L"ATTR.dat");
    CloseNormally();
}

TEST_F(ExchangeFaults, APickWhileTheHostHoldsTheFileWritesNothingAndTheNextPickWrites) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Shown(), OutlineEntry);
    {
        FileHeld host(Attr());
        ASSERT_TRUE(host.Started());
        const FileState before = StateOf(Attr());
        ASSERT_TRUE(PickWithMouse(list_, CentreLineEntry));
        // Through two ticks, at which the palette's own failed write must not
        // show as a change either, nothing may come into the file.
        EXPECT_FALSE(WaitUntil([&] { return StateOf(Attr()) != before; }, 2200)) << folder_.Read(L"ATTR.dat");
        EXPECT_TRUE(program_.Running());
    }
    ASSERT_TRUE(PickWithMouse(list_, DatumLineEntry));
    ASSERT_TRUE(PickWithMouse(list_, CentreLineEntry));
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") == CentreLineAttr; }))
        << folder_.Read(L"ATTR.dat");
    CloseNormally();
}

// A pick the host blocks is tried again for a second: written once the host
// lets go within it; given up after it, the list then showing the entry of
// the values the file holds, never a preset the host did not get.
TEST_F(ExchangeFaults, APickTheHostBlocksIsWrittenOnceItLetsGoOrTheListComesBack) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Shown(), OutlineEntry);
    {
        FileHeld host(Attr());
        ASSERT_TRUE(host.Started());
        ASSERT_TRUE(PickWithMouse(list_, CentreLineEntry));
    }
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") == CentreLineAttr; }))
        << "let go within the second: " << folder_.Read(L"ATTR.dat");
    EXPECT_EQ(Shown(), CentreLineEntry);

    {
        FileHeld host(Attr());
        ASSERT_TRUE(host.Started());
        const FileState before = StateOf(Attr());
        ASSERT_TRUE(PickWithMouse(list_, DatumLineEntry));
        EXPECT_TRUE(ShowsSoon(CentreLineEntry)) << "held past the second: the list stayed on " << Shown();
        EXPECT_EQ(StateOf(Attr()), before);
    }
    EXPECT_FALSE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") != CentreLineAttr; }, 1500))
        << "written after it was given up: " << folder_.Read(L"ATTR.dat");
    EXPECT_EQ(Shown(), CentreLineEntry);
    CloseNormally();
}

// How often the reading notice came into the caption in the next `ms`.
int NoticesWithin(HWND palette, DWORD ms) {
    int notices = 0;
    bool shown = false;
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        const bool now = TextOf(palette) == win32_forms::Notice.unicode;
        if (now && !shown) ++notices;
        shown = now;
        Sleep(10);
    }
    return notices;
}

TEST_F(ExchangeFaults, AChangeTheTickCannotReadKeepsTheEntryAndShowsTheNoticeOnce) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Shown(), OutlineEntry);
    {
        // The host writes the datum line's codes and keeps the file open.
        FileHeld host(Attr(), L"1,5,0,3,4");
        ASSERT_TRUE(host.Started());
        ASSERT_TRUE(WaitUntil([&] { return StateOf(Attr()).bytes == "1\r\n5\r\n0\r\n3\r\n4\r\n"; }));
        // Four ticks or more: the change noticed once, the retries silent,
        // and the host's values unknown, so the entry stays.
        EXPECT_EQ(NoticesWithin(palette_, 6000), 1);
        EXPECT_EQ(Shown(), OutlineEntry);
        EXPECT_EQ(StateOf(Attr()).bytes, "1\r\n5\r\n0\r\n3\r\n4\r\n");
    }
    // Unread, the change stays due: once the host lets go, a tick reads it.
    EXPECT_TRUE(ShowsSoon(DatumLineEntry)) << "shown: " << Shown();
    // The palette still follows the host's next change.
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    ASSERT_TRUE(TouchLater(Attr(), 20));
    EXPECT_TRUE(ShowsSoon(OutlineEntry)) << "shown: " << Shown();
    CloseNormally();
}

TEST_F(ExchangeFaults, AnImportWhileTheHostHoldsTheFileFillsTheDefaults) {
    // Colour 4 (position 3), line type 3 (position 2), width 25.
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", "4\r\n3\r\n25\r\n0\r\n0\r\n"));
    ASSERT_NO_FATAL_FAILURE(Start());
    PostMessageW(SettingsButton(palette_), BM_CLICK, 0, 0);
    const HWND editor = WaitForEditor(program_.Id());
    ASSERT_NE(editor, nullptr);
    // The width box, the two image lists top to bottom, the import button.
    HWND width = nullptr, colours = nullptr, lineTypes = nullptr, import = nullptr;
    const std::wstring importCaption = L"現在の線属性設定を取込(&G)";
    std::vector<HWND> found;
    EnumChildWindows(
        editor,
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    for (HWND window : found) {
        wchar_t kind[32] = {}, holder[32] = {};
        GetClassNameW(window, kind, 32);
        GetClassNameW(GetParent(window), holder, 32);
        const std::wstring k = kind, h = holder;
        if (k == L"ComboBox" && h != L"ComboBoxEx32") width = window;
        if (k == L"ComboBoxEx32") (colours ? lineTypes : colours) = window;
        if (k == L"Button" && TextOf(window) == importCaption) import = window;
    }
    ASSERT_TRUE(width && colours && lineTypes && import);
    if (WindowRectOf(colours).top > WindowRectOf(lineTypes).top) std::swap(colours, lineTypes);
    const auto fields = [&] {
        return std::to_wstring(Ask(colours, CB_GETCURSEL)) + L"/" +
               std::to_wstring(Ask(lineTypes, CB_GETCURSEL)) + L"/" + TextOf(width);
    };

    PostMessageW(import, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return fields() == L"3/2/25"; })) << fields();
    {
        FileHeld host(Attr());
        ASSERT_TRUE(host.Started());
        PostMessageW(import, BM_CLICK, 0, 0);
        // Colour code 1 and line-type code 1 are both first; width 0.
        EXPECT_TRUE(WaitUntil([&] { return fields() == L"0/0/0"; })) << fields();
    }
    PostMessageW(import, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return fields() == L"3/2/25"; })) << fields();
    EXPECT_EQ(folder_.Read(L"ATTR.dat"), "4\r\n3\r\n25\r\n0\r\n0\r\n");
    PostMessageW(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(palette_) != FALSE; }));
    CloseNormally();
}

TEST_F(ExchangeFaults, DeletedReplacedByAFolderAndPutBackWhileThePaletteRuns) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Shown(), OutlineEntry);

    // Deleted: the defaults, and a pick makes a new file from them.
    ASSERT_TRUE(DeleteFileW(Attr().c_str()));
    EXPECT_TRUE(ShowsSoon(NoPreset)) << "shown: " << Shown();
    ASSERT_TRUE(PickWithMouse(list_, CentreLineEntry));
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") == "1\r\n6\r\n0\r\n0\r\n0\r\n"; }))
        << folder_.Read(L"ATTR.dat");

    // A folder in its place: the defaults, and a pick cannot write.
    ASSERT_TRUE(DeleteFileW(Attr().c_str()));
    ASSERT_TRUE(CreateDirectoryW(Attr().c_str(), nullptr));
    EXPECT_TRUE(ShowsSoon(NoPreset)) << "shown: " << Shown();
    ASSERT_TRUE(PickWithMouse(list_, DatumLineEntry));
    EXPECT_FALSE(WaitUntil([&] { return !fs::is_directory(Attr()) || !fs::is_empty(Attr()); }, 1500))
        << "the pick wrote into or over the folder";
    EXPECT_TRUE(program_.Running());

    // Put back by the host: the palette follows it again.
    ASSERT_TRUE(RemoveDirectoryW(Attr().c_str()));
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", OutlineAttr));
    EXPECT_TRUE(ShowsSoon(OutlineEntry)) << "shown: " << Shown();
    CloseNormally();
    EXPECT_EQ(folder_.Read(L"ATTR.dat"), OutlineAttr);
}

}  // namespace
}  // namespace e2e
