// The store's write at close failing after its open: the program runs from
// a small file system that is full by then (tests/e2e/full_disk_run mounts
// one where the machine allows it and names it in VORTALE_FULL_DISK_FOLDER).
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness/real_user.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using real_user::PickWithMouse;
using real_user::WaitUntil;

std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? value : L"";
}

// Writes until the file system refuses; the bytes it took.
ULONGLONG FillUp(const fs::path& path) {
    platform::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    ULONGLONG total = 0;
    const std::string chunk(65536, 'f');
    for (DWORD size = 65536; size > 0; size /= 2) {
        DWORD written = 0;
        while (WriteFile(file.get(), chunk.data(), size, &written, nullptr) && written == size)
            total += written;
        total += written;
    }
    return total;
}

TEST(FullDisk, AStoreWriteThatFailsAtCloseLeavesTheOldStoreAndNoOtherFile) {
    const fs::path folder = Environment(L"VORTALE_FULL_DISK_FOLDER");
    if (folder.empty())
        GTEST_SKIP() << "no small file system to fill: "
                     << fs::path(Environment(L"VORTALE_FULL_DISK_WHY")).string();
    ASSERT_TRUE(CopyPrograms(folder));
    // Enough presets that the new store cannot fit in what is left.
    std::string store = "192\r\n107\r\n212\r\n107\r\n0\r\n400\r\n";
    for (int i = 0; i < 400; ++i)
        store += "preset_" + std::to_string(i) + std::string(40, '.') + ",1,0,0\r\n";
    {
        platform::UniqueFile file(CreateFileW((folder / L"Orlo9.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(file &&
                    WriteFile(file.get(), store.data(), static_cast<DWORD>(store.size()), &written, nullptr));
    }
    Process program(folder / L"Vortale.exe", L"", folder);
    const HWND palette = WaitForPalette(program.Id());
    ASSERT_NE(palette, nullptr);
    // A pick, so that the store at close would differ (its list position).
    ASSERT_TRUE(PickWithMouse(PaletteList(palette), 2));
    ASSERT_TRUE(WaitUntil([&] { return StateOf(folder / L"ATTR.dat").bytes == "2\r\n1\r\n0\r\n0\r\n0\r\n"; }))
        << StateOf(folder / L"ATTR.dat").bytes << " shown "
        << real_user::Ask(PaletteList(palette), CB_GETCURSEL);

    const FileState before = StateOf(folder / L"Orlo9.dat");
    std::vector<std::wstring> names = NamesIn(folder);
    ASSERT_GT(FillUp(folder / L"filler"), 0u);
    names = NamesIn(folder);

    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCodeAfter(10000), 0u);
    EXPECT_EQ(StateOf(folder / L"Orlo9.dat"), before);
    EXPECT_EQ(NamesIn(folder), names);
    for (const wchar_t* name : {L"Vortale.exe", L"attrhost.exe", L"file_holder.exe", L"filler", L"ATTR.dat"})
        DeleteFileW((folder / name).c_str());
}

}  // namespace
}  // namespace e2e
