// Stores no palette ever wrote, met by the real program: very large, one
// enormous line, random bytes, old line ends. The palette shows, nothing
// crashes, and the close keeps the bytes that the store's rules keep: every
// line, and a copy of a store that cannot be of this format.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using real_user::Ask;
using test_support::TestFolder;

// Runs the real palette against stores built in memory and against files dated 1970, and judges it
// by its list, its exit code and the bytes left on disk. The first test walks a table of stories:
// each builds a store, starts the program in a fresh folder, reads the list, closes the window and
// compares the store with what the story derives from the entry shown. The second also goes
// through the exchange file and a mouse pick. Both put every file in place before the program
// starts, and read the store back only after waiting for it to end.
constexpr char Header[] = "300\r\n200\r\n350\r\n150\r\n0\r\n";

// The header as the close writes it: the list position is the entry shown.
std::string HeaderShowing(LRESULT entry) {
    return "300\r\n200\r\n350\r\n150\r\n" + std::to_string(entry) + "\r\n";
}

// Lines of random bytes other than CR and LF, the same in every run.
std::string RandomLines(int count, std::size_t length) {
    // Seeded afresh on each call, so a story's store and its expected bytes can call this
    // separately and still agree. RandomLines(1, 100000) therefore starts with the same 300 bytes
    // as the first line of RandomLines(50, 300).
    std::mt19937 random(20261222);
    std::string lines;
    for (int i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < length; ++j) {
            char byte = '\r';
            while (byte == '\r' || byte == '\n') byte = static_cast<char>(random() & 0xff);
            lines += byte;
        }
        lines += "\r\n";
    }
    return lines;
}

// The editor never makes more presets than this; the palette shows no more.
constexpr LRESULT MaxPresets = 32766;
constexpr std::size_t HugeCountLines = 50 << 20;

struct Story {
    const char* what;
    std::function<std::string()> store;
    LRESULT entries;                                      // in the palette's list
    std::function<std::string(LRESULT shown)> keptStore;  // after the close
    // Bytes that cannot be a store of this format (no CR LF, or NUL bytes)
    // are kept as Orlo9-kept-1.dat before the close replaces them.
    bool keptCopy = false;
};

std::string Repeated(const char* text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

TEST(BigStores, ThePaletteShowsAndTheCloseKeepsWhatTheRulesKeep) {
    const std::string presets = "A,1,0,0\r\nB,0,5,0\r\nC,0,4,0\r\n";
    // Three lines of 33 MB each, past the fields a preset reads.
    std::string hugePresets;
    for (const char* fields : {"A,1,0,0,", "B,0,5,0,", "C,0,4,0,"})
        hugePresets += fields + std::string(33'000'000, 'z') + "\r\n";
    const Story stories[] = {
        {"100 MB of presets, kept byte for byte", [&] { return Header + std::string("3\r\n") + hugePresets; },
         4, [&](LRESULT shown) { return HeaderShowing(shown) + "3\r\n" + hugePresets; }},
        {"presets followed by 100 MB that no preset covers, written back after them",
         [&] {
             return Header + std::string("3\r\n") + presets + std::string(1'000'000, '\n') +
                    std::string(99'000'000, 'z');
         },
         4,
         [&](LRESULT shown) {
             return HeaderShowing(shown) + "3\r\n" + presets + Repeated("\r\n", 1'000'000) +
                    std::string(99'000'000, 'z') + "\r\n";
         }},
        {"one line of 50 MB", [] { return std::string(50'000'000, 'x'); }, 1,
         [](LRESULT) { return std::string("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"); }, true},
        {"random preset lines, NUL bytes among them",
         [] { return Header + std::string("50\r\n") + RandomLines(50, 300) + RandomLines(1, 100000); }, 51,
         [](LRESULT shown) {
             return HeaderShowing(shown) + "50\r\n" + RandomLines(50, 300) + RandomLines(1, 100000);
         },
         true},
        {"a count of 2147483647 over 50 MB of line ends",
         [] { return Header + std::string("2147483647\r\n") + std::string(HugeCountLines, '\n'); },
         MaxPresets + 1,
         [](LRESULT shown) {
             std::string kept = HeaderShowing(shown) + std::to_string(HugeCountLines) + "\r\n";
             for (std::size_t i = 0; i < HugeCountLines; ++i) kept += "\r\n";
             return kept;
         }},
        {"CR alone ends the lines, so all is one line",
         [] { return std::string("300\r200\r212\r107\r0\r2\rA,0,5,0\rB,0,4,0\r"); }, 1,
         [](LRESULT) { return std::string("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"); }, true},
        {"random bytes throughout",
         [] {
             std::mt19937 random(7);
             std::string bytes(4'000'000, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
             return bytes;
         },
         -1, nullptr, true},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.what);
        TestFolder folder;
        ASSERT_TRUE(CopyPrograms(folder.Path()));
        ASSERT_TRUE(folder.Write(L"Orlo9.dat", story.store()));
        const ULONGLONG started = GetTickCount64();
        Process program(folder.Path() / L"Vortale.exe", L"", folder.Path());
        const HWND palette = WaitForPalette(program.Id(), 60000);
        ASSERT_NE(palette, nullptr) << "no palette";
        std::cout << "[ figures  ] " << story.what << ": palette shown after " << GetTickCount64() - started
                  << " ms\n";
        if (story.entries >= 0) {
            EXPECT_EQ(Ask(PaletteList(palette), CB_GETCOUNT), story.entries);
        }
        const LRESULT shown = Ask(PaletteList(palette), CB_GETCURSEL);
        PostMessageW(palette, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.ExitCodeAfter(30000), 0u);
        if (story.keptStore) {
            const std::string kept = folder.Read(L"Orlo9.dat");
            const std::string expected = story.keptStore(shown);
            std::size_t same = 0;
            while (same < kept.size() && same < expected.size() && kept[same] == expected[same]) ++same;
            EXPECT_TRUE(kept == expected)
                << kept.size() << " bytes where " << expected.size() << " were expected, the same up to byte "
                << same << ": " << kept.substr(same > 20 ? same - 20 : 0, 40);
        }
        const std::vector<std::wstring> names = {L"Orlo9.dat", L"Vortale.exe", L"attrhost.exe",
                                                 L"file_holder.exe"};
        const std::vector<std::wstring> withCopy = {L"Orlo9-kept-1.dat", L"Orlo9.dat", L"Vortale.exe",
                                                    L"attrhost.exe", L"file_holder.exe"};
        EXPECT_EQ(NamesIn(folder.Path()), story.keptCopy ? withCopy : names)
            << "a file left beside the store";
        if (story.keptCopy) {
            EXPECT_TRUE(folder.Read(L"Orlo9-kept-1.dat") == story.store()) << "the kept copy differs";
        }
    }
}

bool DateIn1970(const fs::path& path) {
    platform::UniqueFile file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                          nullptr));
    SYSTEMTIME time{};
    time.wYear = 1970;
    time.wMonth = 1;
    time.wDay = 2;
    FILETIME stamp{};
    // Only the last-write time changes; the null pointers leave the creation and access times
    // alone.
    return file && SystemTimeToFileTime(&time, &stamp) && SetFileTime(file.get(), nullptr, nullptr, &stamp);
}

TEST(DatedFiles, AStoreAndAnExchangeFileDated1970AreReadLikeAnyOther) {
    TestFolder folder;
    ASSERT_TRUE(CopyPrograms(folder.Path()));
    const std::string presets = "A,1,0,0\r\nB,0,5,0\r\nC,0,4,0\r\nD,2,0,0\r\n";
    ASSERT_TRUE(folder.Write(L"Orlo9.dat", Header + std::string("4\r\n") + presets));
    // The codes of "C", with two values of the host's.
    ASSERT_TRUE(folder.Write(L"ATTR.dat", "1\r\n5\r\n0\r\n7\r\n8\r\n"));
    // Dated after both writes, since a later write would stamp the file with the current time.
    ASSERT_TRUE(DateIn1970(folder.Path() / L"Orlo9.dat"));
    ASSERT_TRUE(DateIn1970(folder.Path() / L"ATTR.dat"));
    Process program(folder.Path() / L"Vortale.exe", L"", folder.Path());
    const HWND palette = WaitForPalette(program.Id());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(real_user::ComboItem(PaletteList(palette), 4), L"D");
    // The store's own list position is 0, so entry 3 can only come from the exchange file: codes
    // 1, 5, 0 are C's positions 0 and 4 plus one, with width 0.
    EXPECT_EQ(Ask(PaletteList(palette), CB_GETCURSEL), 3);
    // A pick carries the host's two values.
    ASSERT_TRUE(real_user::PickWithMouse(PaletteList(palette), 2));
    // Entry 2 is B, whose positions 0 and 5 are written as codes 1 and 6.
    EXPECT_TRUE(real_user::WaitUntil([&] { return folder.Read(L"ATTR.dat") == "1\r\n6\r\n0\r\n7\r\n8\r\n"; }))
        << folder.Read(L"ATTR.dat");
    PostMessageW(palette, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCodeAfter(10000), 0u);
    // Only the list position differs from the store written above, 2 in place of 0.
    EXPECT_EQ(folder.Read(L"Orlo9.dat"), HeaderShowing(2) + "4\r\n" + presets);
}

}  // namespace
}  // namespace e2e
