// The names a palette's folder gives its mutex and its window mark, and the
// holds of the folder by a palette and by an import.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/single_start.h"

namespace {

TEST(PaletteMutexName, OneFolderOneNameWhateverItsSpelling) {
    struct Case {
        const wchar_t* one;
        const wchar_t* other;
        bool same;
    };
    const Case cases[] = {
        {L"C:\\Tools\\Vortale\\", L"C:\\Tools\\Vortale\\", true},
        {L"C:\\Tools\\Vortale\\", L"c:\\TOOLS\\vortale\\", true},
        {L"C:\\Tools\\Vortale\\", L"C:/Tools/Vortale/", true},
        {L"C:\\Tools\\Vortale\\", L"C:\\Tools\\Vortale", true},
        {L"C:\\Werkzeug\\\u00c4nderung\\", L"C:\\WERKZEUG\\\u00e4NDERUNG\\", true},  // beyond ASCII
        {L"C:\\\uff21\\", L"C:\\\uff41\\", true},                                    // full-width letters
        {L"C:\\Tools\\Vortale\\", L"C:\\Tools\\Vortale2\\", false},
        {L"C:\\Host A\\", L"D:\\Host A\\", false},
        {L"C:\\\u7dda\u5c5e\u6027\\", L"C:\\\u7dda\u5c5e\\", false},
    };
    for (const Case& c : cases) {
        const std::wstring one = platform::PaletteFolder(c.one).MutexName();
        EXPECT_EQ(one == platform::PaletteFolder(c.other).MutexName(), c.same)
            << std::string(one.begin(), one.end());
        EXPECT_EQ(
            platform::PaletteFolder(c.one).WindowMark() == platform::PaletteFolder(c.other).WindowMark(),
            c.same);
        // The session's namespace: copies run by other users do not meet.
        EXPECT_EQ(one.rfind(L"Local\\", 0), 0u);
    }
}

// A folder that is there is known by its identity: its short name, and (under
// Wine) the same folder through the drive of the whole Unix tree, name it so.
TEST(PaletteMutexName, AFolderThatIsThereHasOneNameHoweverItIsReached) {
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring folder =
        std::wstring(temp) + L"vortale folder identity " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring other = folder + L"other\\";
    ASSERT_TRUE(CreateDirectoryW(other.c_str(), nullptr));
    std::vector<std::wstring> spellings;
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(folder.c_str(), shortName, MAX_PATH);
    if (length > 0 && length < MAX_PATH && folder != shortName) spellings.emplace_back(shortName, length);
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (char* name = unixName ? unixName(folder.c_str()) : nullptr) {
        std::wstring spelled = L"Z:";
        for (const char* c = name; *c != '\0'; ++c) spelled += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        HeapFree(GetProcessHeap(), 0, name);
        spellings.push_back(spelled);
    }
    EXPECT_FALSE(spellings.empty()) << "no other spelling of the folder on this system";
    for (const std::wstring& spelled : spellings) {
        EXPECT_EQ(platform::PaletteFolder(spelled).MutexName(), platform::PaletteFolder(folder).MutexName())
            << std::string(spelled.begin(), spelled.end());
        EXPECT_EQ(platform::PaletteFolder(spelled).WindowMark(),
                  platform::PaletteFolder(folder).WindowMark());
    }
    EXPECT_NE(platform::PaletteFolder(other).MutexName(), platform::PaletteFolder(folder).MutexName());
    RemoveDirectoryW(other.c_str());
    RemoveDirectoryW(folder.c_str());
}

// The name an older build gave a folder that is there, from the volume's
// serial and the file index of GetFileInformationByHandle, so that a palette
// of that build and a start of this one still meet.
std::wstring NameOfOlderBuilds(const std::wstring& folder) {
    const HANDLE file = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) return L"(no identity)";
    const std::wstring key = L"|" + std::to_wstring(info.dwVolumeSerialNumber) + L"|" +
                             std::to_wstring(info.nFileIndexHigh) + L"|" +
                             std::to_wstring(info.nFileIndexLow);
    std::uint64_t hash = 14695981039346656037ULL;
    for (const wchar_t unit : key) {
        for (const unsigned byte : {unit & 0xffU, (unit >> 8) & 0xffU}) {
            hash ^= byte;
            hash *= 1099511628211ULL;
        }
    }
    wchar_t digits[17] = {};
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = L"0123456789abcdef"[hash & 0xfU];
    return std::wstring(L"Local\\Vortale.Palette.") + digits;
}

TEST(PaletteMutexName, AFolderThatIsThereKeepsTheNameOlderBuildsGaveIt) {
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    for (const std::wstring& folder : {std::wstring(temp), std::wstring(L"C:\\windows\\")}) {
        SCOPED_TRACE(std::string(folder.begin(), folder.end()));
        EXPECT_EQ(platform::PaletteFolder(folder).MutexName(), NameOfOlderBuilds(folder));
    }
}

TEST(PaletteFolderHeld, TrueExactlyWhileAPaletteHoldsTheFolder) {
    const platform::PaletteFolder folder(L"C:\\vortale-single-start-test\\" +
                                         std::to_wstring(GetCurrentProcessId()) + L"\\");
    EXPECT_FALSE(folder.Held());
    {
        const platform::PaletteMutex first(folder);
        EXPECT_FALSE(first.OtherFirst());
        EXPECT_TRUE(folder.Held());
        EXPECT_TRUE(
            platform::PaletteFolder(L"c:/VORTALE-single-start-test/" + std::to_wstring(GetCurrentProcessId()))
                .Held());
        EXPECT_FALSE(platform::PaletteFolder(L"C:\\vortale-single-start-test\\other\\").Held());
        EXPECT_FALSE(folder.ImportUnderWay());
        const platform::PaletteMutex second(folder);
        EXPECT_TRUE(second.OtherFirst());
    }
    EXPECT_FALSE(folder.Held());
}

// An import and a palette of one folder exclude each other: the import holds
// the palette's own mutex, and says that it is an import.
TEST(ImportHold, HoldsTheFolderOnlyWhereNoPaletteRuns) {
    const platform::PaletteFolder folder(L"C:\\vortale-import-hold-test\\" +
                                         std::to_wstring(GetCurrentProcessId()) + L"\\");
    {
        const platform::PaletteMutex palette(folder);
        const platform::ImportHold refused(folder);
        EXPECT_FALSE(refused.Held());
        EXPECT_FALSE(folder.ImportUnderWay());
    }
    {
        const platform::ImportHold import(folder);
        EXPECT_TRUE(import.Held());
        EXPECT_TRUE(folder.Held());
        EXPECT_TRUE(folder.ImportUnderWay());
        const platform::PaletteMutex start(folder);
        EXPECT_TRUE(start.OtherFirst());
        const platform::ImportHold second(folder);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(folder.ImportUnderWay());
    }
    EXPECT_FALSE(folder.Held());
    EXPECT_FALSE(folder.ImportUnderWay());
}

}  // namespace
