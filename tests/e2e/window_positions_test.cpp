// Where the windows of the real program show and what the store keeps of
// them: a place no screen shows, and a window closed while minimised.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using real_user::WaitUntil;
using test_support::TestFolder;

// The rest of a store after its first four lines: a fifth number, a preset count of 1 and that one
// preset.
constexpr char Presets[] = "0\r\n1\r\nx,1,0,0\r\n";

// The first pair is the palette's left and top, the second the editor's. Each number ends in CR LF
// because the tests compare the saved store byte for byte.
std::string Lines(int a, int b, int c, int d) {
    return std::to_string(a) + "\r\n" + std::to_string(b) + "\r\n" + std::to_string(c) + "\r\n" +
           std::to_string(d) + "\r\n";
}

class WindowPositions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyPrograms(folder_.Path())); }

    // A failed ASSERT leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Start(const std::string& store) {
        ASSERT_TRUE(folder_.Write(L"Orlo9.dat", store));
        program_ = Process(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
        palette_ = WaitForPalette(program_.Id());
        ASSERT_NE(palette_, nullptr) << "no palette";
    }

    // Waits for the process to end, so the store can be read, or written for the next start, once
    // this returns.
    void CloseWith(WPARAM command) {
        PostMessageW(palette_, WM_SYSCOMMAND, command, 0);
        ASSERT_EQ(program_.ExitCodeAfter(10000), 0u) << "the program did not end";
    }

    TestFolder folder_;
    Process program_;
    HWND palette_ = nullptr;
};

// The primary screen without its task bar; it stays all zero if the system call fails.
RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

TEST_F(WindowPositions, APlaceNoScreenShowsMovesOntoTheWorkAreaAndIsStoredAsShown) {
    const RECT area = WorkArea();
    struct Case {
        int left;
        int top;
        bool moves;
    };
    // The last place is reckoned from the screen: with a work area ending at 1920 it starts at
    // 3920.
    const Case cases[] = {
        {300, 200, false},      {-100, 50, false},  // partly visible
        {-32000, -32000, true}, {-5000, 300, true}, {area.right + 2000, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        ASSERT_NO_FATAL_FAILURE(Start(Lines(c.left, c.top, 212, 107) + Presets));
        const RECT shown = WindowRectOf(palette_);
        if (!c.moves) {
            EXPECT_EQ(shown.left, c.left);
            EXPECT_EQ(shown.top, c.top);
        } else {
            EXPECT_GE(shown.left, area.left);
            EXPECT_GE(shown.top, area.top);
            EXPECT_LE(shown.right, area.right);
            EXPECT_LE(shown.bottom, area.bottom);
            // Shifted only as far as it takes: an edge the screen shows stays.
            if (c.top >= area.top && c.top < area.bottom - (shown.bottom - shown.top)) {
                // Reached by -5000,300, where only the left edge has to move; -32000 lies above
                // the work area, so there both edges may change.
                EXPECT_EQ(shown.top, c.top);
            }
        }
        ASSERT_NO_FATAL_FAILURE(CloseWith(SC_CLOSE));
        // A moved palette is stored at its new place, not the one read. The editor was never
        // opened, so its 212 and 107 come back unchanged.
        EXPECT_EQ(folder_.Read(L"Orlo9.dat"), Lines(shown.left, shown.top, 212, 107) + Presets);
    }
}

TEST_F(WindowPositions, WindowsClosedWhileMinimisedStoreTheirRestoredPlaces) {
    ASSERT_NO_FATAL_FAILURE(Start(Lines(300, 200, 350, 150) + Presets));

    // The editor, minimised and closed, comes back restored where it was.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first opening" : "opened again");
        // Posted, so the test can go on to find the editor even if the click's handler runs until
        // it closes.
        PostMessageW(SettingsButton(palette_), BM_CLICK, 0, 0);
        const HWND editor = WaitForEditor(program_.Id());
        ASSERT_NE(editor, nullptr) << "the editor did not open";
        EXPECT_TRUE(WaitUntil([&] { return !IsIconic(editor); })) << "the editor opened minimised";
        // On the second pass this shows that closing while minimised did not replace the editor's
        // place with that of the minimised window.
        EXPECT_EQ(WindowRectOf(editor).left, 350);
        EXPECT_EQ(WindowRectOf(editor).top, 150);
        PostMessageW(editor, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(editor) != FALSE; })) << "the editor did not minimise";
        PostMessageW(editor, WM_CLOSE, 0, 0);
        // The palette must take input again before the next pass clicks its button.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor) && IsWindowEnabled(palette_); }));
    }

    PostMessageW(palette_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(palette_) != FALSE; })) << "the palette did not minimise";
    // As the task bar's close does.
    ASSERT_NO_FATAL_FAILURE(CloseWith(SC_CLOSE));
    // Both pairs equal those written at the start, though each window was minimised when it
    // closed.
    EXPECT_EQ(folder_.Read(L"Orlo9.dat"), Lines(300, 200, 350, 150) + Presets);
}

}  // namespace
}  // namespace e2e
