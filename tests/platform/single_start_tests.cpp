// The name a palette's folder gives its mutex, and the query on it.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/single_start.h"

namespace {

// Each row holds two spellings of a folder and whether they must give the same name. Letter case,
// slash direction and a missing closing backslash make no difference, and case is folded beyond
// ASCII too; another drive or another last part makes another name.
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
        // The window mark must tell folders apart exactly as the mutex name does, so one table
        // serves both.
        EXPECT_EQ(platform::PaletteWindowMark(c.one) == platform::PaletteWindowMark(c.other), c.same);
        // The session's namespace: copies run by other users do not meet.
        EXPECT_EQ(one.rfind(L"Local\\", 0), 0u);
    }
}

TEST(PaletteRunningIn, TrueExactlyWhileAPaletteHoldsTheFolder) {
    // The process id keeps two test runs at the same time from sharing a folder; a mutex held by
    // one would fail the other's first check.
    const std::wstring folder =
        L"C:\\vortale-single-start-test\\" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    EXPECT_FALSE(platform::PaletteRunningIn(folder));
    {
        // The inner block bounds the lives of both mutex objects: they are gone at its closing
        // brace, which the last check relies on.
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
