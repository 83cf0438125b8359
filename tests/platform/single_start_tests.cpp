// The name a palette's folder gives its mutex, and the query on it.
#include <windows.h>
#include <gtest/gtest.h>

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
        const std::wstring one = platform::PaletteMutexName(c.one);
        EXPECT_EQ(one == platform::PaletteMutexName(c.other), c.same) << std::string(one.begin(), one.end());
        EXPECT_EQ(platform::PaletteWindowMark(c.one) == platform::PaletteWindowMark(c.other), c.same);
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
        EXPECT_EQ(platform::PaletteMutexName(spelled), platform::PaletteMutexName(folder))
            << std::string(spelled.begin(), spelled.end());
        EXPECT_EQ(platform::PaletteWindowMark(spelled), platform::PaletteWindowMark(folder));
    }
    EXPECT_NE(platform::PaletteMutexName(other), platform::PaletteMutexName(folder));
    RemoveDirectoryW(other.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST(PaletteRunningIn, TrueExactlyWhileAPaletteHoldsTheFolder) {
    const std::wstring folder =
        L"C:\\vortale-single-start-test\\" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    EXPECT_FALSE(platform::PaletteRunningIn(folder));
    {
        const platform::PaletteMutex first(folder);
        EXPECT_FALSE(first.OtherFirst());
        EXPECT_TRUE(platform::PaletteRunningIn(folder));
        EXPECT_TRUE(platform::PaletteRunningIn(L"c:/VORTALE-single-start-test/" +
                                               std::to_wstring(GetCurrentProcessId())));
        EXPECT_FALSE(platform::PaletteRunningIn(folder + L"other\\"));
        const platform::PaletteMutex second(folder);
        EXPECT_TRUE(second.OtherFirst());
    }
    EXPECT_FALSE(platform::PaletteRunningIn(folder));
}

}  // namespace
