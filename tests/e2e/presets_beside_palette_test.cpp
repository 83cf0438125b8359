// The preset tool beside the real palette: an import waits until the
// palette of that folder has closed, since the palette writes its own
// presets when it closes; a palette started during an import waits for it.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "platform/single_start.h"
#include "platform/unique_handle.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using platform::UniqueKernelHandle;
using real_user::Ask;
using real_user::WaitUntil;
using test_support::TestFolder;

constexpr char Store[] = "300\r\n200\r\n400\r\n250\r\n0\r\n1\r\nx,1,0,0\r\n";
constexpr char Csv[] =
    "name,colour position,colour caption,line-type position,line-type caption,width\r\nnew,2,,3,,50\r\n";
constexpr char Imported[] = "300\r\n200\r\n400\r\n250\r\n0\r\n1\r\nnew,2,3,50\r\n";

fs::path OfficeFolder(const fs::path& path) {
    fs::create_directories(path);
    EXPECT_TRUE(CopyPrograms(path));
    fs::copy_file(OwnFolder() / L"vortale-presets.exe", path / L"vortale-presets.exe");
    EXPECT_TRUE(WriteBytes(path / L"Orlo9.dat", Store));
    EXPECT_TRUE(WriteBytes(path / L"presets.csv", Csv));
    return path;
}

// The tool of `tools` run in the console's folder `from`, as a user would.
DWORD Import(const fs::path& tools, const fs::path& from, const std::wstring& folder, const fs::path& csv) {
    Process tool(tools / L"vortale-presets.exe", L"import \"" + folder + L"\" \"" + csv.wstring() + L"\"",
                 from);
    return tool.Started() ? tool.ExitCodeAfter(20000) : 1000;
}

TEST(PresetToolBesideAPalette, ImportsOnlyOnceThePaletteOfThatFolderHasClosed) {
    TestFolder root;
    const fs::path office = OfficeFolder(root.Path() / L"Office");
    const fs::path other = OfficeFolder(root.Path() / L"other");

    Process palette(office / L"Vortale.exe", L"", office);
    const HWND window = WaitForPalette(palette.Id());
    ASSERT_NE(window, nullptr) << "no palette";
    const FileState before = StateOf(office / L"Orlo9.dat");
    // The folder as typed: relative, absolute, in other letters' case.
    EXPECT_EQ(Import(office, office, L".", office / L"presets.csv"), 1u);
    EXPECT_EQ(Import(other, other, office.wstring(), office / L"presets.csv"), 1u);
    EXPECT_EQ(Import(other, root.Path(), L"OFFICE\\", office / L"presets.csv"), 1u);
    EXPECT_EQ(StateOf(office / L"Orlo9.dat"), before);
    // A palette in another folder holds nothing back here.
    EXPECT_EQ(Import(other, other, L".", other / L"presets.csv"), 0u);
    EXPECT_EQ(root.Read(L"other\\Orlo9.dat"), Imported);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(palette.ExitCodeAfter(10000), 0u);
    EXPECT_EQ(Import(office, office, L".", office / L"presets.csv"), 0u);
    EXPECT_EQ(root.Read(L"Office\\Orlo9.dat"), Imported);
}

// The import holds the folder from its read to its write. A palette started
// in between waits for it as for a closing palette, then shows the imported
// presets, and its close keeps them. The tool's hook holds the import once
// it has read the store; it goes on only when the start is seen waiting.
TEST(PresetToolBesideAPalette, APaletteStartedDuringAnImportWaitsAndShowsTheImportedPresets) {
    TestFolder root;
    const fs::path office = OfficeFolder(root.Path() / L"Office");
    ASSERT_TRUE(WriteBytes(office / L"two.csv", std::string(Csv) + "two,1,,1,,10\r\n"));
    const std::wstring hook = L"Local\\VortaleTest.Import." + std::to_wstring(GetCurrentProcessId());
    const UniqueKernelHandle held(CreateEventW(nullptr, TRUE, FALSE, (hook + L".held").c_str()));
    const UniqueKernelHandle go(CreateEventW(nullptr, TRUE, FALSE, (hook + L".go").c_str()));
    ASSERT_TRUE(held && go);

    SetEnvironmentVariableW(L"VORTALE_PRESETS_IMPORT_PAUSE", hook.c_str());
    Process tool(office / L"vortale-presets.exe", L"import . two.csv", office);
    SetEnvironmentVariableW(L"VORTALE_PRESETS_IMPORT_PAUSE", nullptr);
    ASSERT_TRUE(tool.Started());
    ASSERT_EQ(WaitForSingleObject(held.get(), 20000), WAIT_OBJECT_0) << "the import did not reach its hold";
    EXPECT_EQ(StateOf(office / L"Orlo9.dat").bytes, Store);

    Process palette(office / L"Vortale.exe", L"", office);
    ASSERT_TRUE(palette.Started());
    const platform::PaletteFolder folder(office.wstring() + L"\\");
    const bool waiting = WaitUntil(
        [&] {
            return static_cast<bool>(
                UniqueKernelHandle(OpenEventW(SYNCHRONIZE, FALSE, folder.WaitingName().c_str())));
        },
        20000);
    SetEvent(go.get());
    EXPECT_TRUE(waiting) << "the palette did not wait for the import";
    EXPECT_EQ(tool.ExitCodeAfter(20000), 0u);
    const char imported[] = "300\r\n200\r\n400\r\n250\r\n0\r\n2\r\nnew,2,3,50\r\ntwo,1,1,10\r\n";
    EXPECT_EQ(StateOf(office / L"Orlo9.dat").bytes, imported);

    const HWND window = WaitForPalette(palette.Id());
    ASSERT_NE(window, nullptr) << "the palette did not start once the import had ended";
    // The two imported presets and the blank entry, not the old one preset.
    EXPECT_EQ(Ask(PaletteList(window), CB_GETCOUNT), 3);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(palette.ExitCodeAfter(10000), 0u);
    const std::string after = StateOf(office / L"Orlo9.dat").bytes;
    EXPECT_TRUE(after.ends_with("\r\n2\r\nnew,2,3,50\r\ntwo,1,1,10\r\n")) << after;
}

// The folder reached through a symbolic link is the same folder: a second
// palette started through the link gives way, and an import through it waits
// for the palette as one through the folder's own path does.
// tests/e2e/linked_folder_run makes the folder and the link.
TEST(PresetToolBesideAPalette, AFolderReachedThroughALinkIsTheSameFolder) {
    wchar_t base[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"VORTALE_LINKED_FOLDERS", base, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) GTEST_SKIP() << "run through tests/e2e/linked_folder_run";
    const fs::path office = OfficeFolder(fs::path(base) / L"real");
    const fs::path link = fs::path(base) / L"link";
    ASSERT_TRUE(fs::exists(link / L"Vortale.exe")) << "the link does not reach the folder";

    Process palette(office / L"Vortale.exe", L"", office);
    const HWND window = WaitForPalette(palette.Id());
    ASSERT_NE(window, nullptr) << "no palette";
    const FileState before = StateOf(office / L"Orlo9.dat");
    Process second(link / L"Vortale.exe", L"", link);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.ExitCodeAfter(10000), 0u) << "the start through the link did not end";
    EXPECT_EQ(AllPalettes().size(), 1u);
    EXPECT_EQ(Import(link, link, L".", office / L"presets.csv"), 1u);
    EXPECT_EQ(Import(office, office, link.wstring(), office / L"presets.csv"), 1u);
    EXPECT_EQ(StateOf(office / L"Orlo9.dat"), before);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(palette.ExitCodeAfter(10000), 0u);
    EXPECT_EQ(Import(office, office, link.wstring(), office / L"presets.csv"), 0u);
    EXPECT_EQ(StateOf(office / L"Orlo9.dat").bytes, Imported);
}

}  // namespace
}  // namespace e2e
