// The palette's options in the real program: kept above another program's
// window, chosen from its system menu with the keyboard, the preset keys
// pressed while another program has the focus, and the drop-down's tooltip.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"

namespace e2e {
namespace {

using namespace real_user;
using test_support::TestFolder;

// Stands for another program: a plain window of this process.
class OtherProgram {
public:
    explicit OtherProgram(const wchar_t* windowClass = L"STATIC")
        : window_(CreateWindowExW(0, windowClass, L"other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80,
                                  500, 400, nullptr, nullptr, nullptr, nullptr)) {}
    ~OtherProgram() { DestroyWindow(window_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    HWND Window() const { return window_; }
    // Over `palette`, and the one the keyboard reaches.
    bool ActivateOver(HWND palette) {
        const RECT rect = WindowRectOf(palette);
        SetWindowPos(window_, HWND_TOP, rect.left - 20, rect.top - 20, 400, 300, SWP_SHOWWINDOW);
        return BringToFront(window_, &pump_);
    }
    void RunFor(std::uint32_t milliseconds) { PumpFor(pump_, milliseconds); }
    core::EventPump& Pump() { return pump_; }

private:
    // This thread's messages, for the window to answer while the test waits.
    class ThreadPump final : public core::EventPump {
    public:
        std::uint32_t TickCount() override { return GetTickCount(); }
        void ProcessMessages() override {
            MSG message{};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        }
        void WaitForEvent(std::uint32_t timeoutMs) override {
            MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
    };
    HWND window_;
    ThreadPump pump_;
};

// A colour the palette never shows: where the screen shows it over the
// palette, another window covers it there.
constexpr COLORREF CoverColour = RGB(255, 0, 255);

LRESULT CALLBACK CoverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_ERASEBKGND) return DefWindowProcW(window, message, wParam, lParam);
    const auto dc = reinterpret_cast<HDC>(wParam);
    RECT client{};
    GetClientRect(window, &client);
    SetDCBrushColor(dc, CoverColour);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    return 1;
}

const wchar_t* CoverClass() {
    static const wchar_t* const name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CoverProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VortaleTestCover";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

// What the screen shows at the centre of the palette's drop-down, its
// caption and its button.
bool ShownOnScreen(HWND palette) {
    const platform::WindowDc screen(nullptr);
    RECT outer = WindowRectOf(palette);
    std::vector<POINT> points = {
        {(outer.left + outer.right) / 2, outer.top + GetSystemMetrics(SM_CYCAPTION) / 2}};
    for (HWND control = GetWindow(palette, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        points.push_back(CentreOf(control));
    for (const POINT point : points)
        if (GetPixel(screen.get(), point.x, point.y) == CoverColour) return false;
    return true;
}

bool Above(HWND upper, HWND lower) {
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

bool TopMost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The tip the palette's process shows for its drop-down, read through
// memory of that process: the tooltip's answer is written where it points.
std::wstring ToolTipOf(const Process& program, HWND palette, HWND list) {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    struct Remote {
        TOOLINFOW tool;
        wchar_t text[256];
    };
    for (HWND window : windows) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != program.Id() || ClassOf(window) != TOOLTIPS_CLASSW) continue;
        void* remote = VirtualAllocEx(program.Handle(), nullptr, sizeof(Remote), MEM_COMMIT, PAGE_READWRITE);
        if (!remote) return L"(no memory)";
        Remote local{};
        local.tool.cbSize = TTTOOLINFOW_V2_SIZE;
        local.tool.hwnd = palette;
        local.tool.uId = reinterpret_cast<UINT_PTR>(list);
        local.tool.lpszText = static_cast<Remote*>(remote)->text;
        WriteProcessMemory(program.Handle(), remote, &local, sizeof local, nullptr);
        Ask(window, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(program.Handle(), remote, &local, sizeof local, nullptr);
        VirtualFreeEx(program.Handle(), remote, 0, MEM_RELEASE);
        local.text[255] = L'\0';
        return local.text;
    }
    return L"(no tooltip)";
}

class Options : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyPrograms(folder_.Path())); }

    void Start(const std::string& settings) {
        if (!settings.empty()) {
            ASSERT_TRUE(folder_.Write(L"Vortale.ini", settings));
        }
        program_ = Process(folder_.Path() / L"Vortale.exe", L"", folder_.Path());
        palette_ = WaitForPalette(program_.Id());
        ASSERT_NE(palette_, nullptr) << "no palette";
    }
    void Close() {
        PostMessageW(palette_, WM_CLOSE, 0, 0);
        EXPECT_EQ(program_.ExitCodeAfter(10000), 0u);
    }

    TestFolder folder_;
    Process program_;
    HWND palette_ = nullptr;
    OtherProgram other_;
};

TEST_F(Options, ThePaletteStaysAboveAnotherProgramUntilTheMenuItemIsTurnedOffAndAgainWhenOn) {
    Start("[Palette]\r\nTopMost=1\r\n");
    ASSERT_TRUE(other_.ActivateOver(palette_));
    EXPECT_TRUE(TopMost(palette_));
    EXPECT_TRUE(Above(palette_, other_.Window()));

    // Alt+Space opens the system menu, T chooses "常に手前に表示(&T)".
    const auto chooseStayInView = [&] {
        ASSERT_TRUE(BringToFront(palette_));
        PressKeys({VK_MENU, VK_SPACE});
        ASSERT_TRUE(WaitUntil([] {
            const HWND menu = FindWindowW(L"#32768", nullptr);
            return menu && IsWindowVisible(menu);
        })) << "Alt+Space opened no menu";
        PressKeys({'T'});
    };
    ASSERT_NO_FATAL_FAILURE(chooseStayInView());
    EXPECT_TRUE(WaitUntil([&] { return !TopMost(palette_); })) << "the palette is still kept above others";
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"Vortale.ini") == "[Palette]\r\nTopMost=0\r\n"; }))
        << folder_.Read(L"Vortale.ini");
    ASSERT_TRUE(other_.ActivateOver(palette_));
    EXPECT_TRUE(Above(other_.Window(), palette_));

    // And on again the same way.
    ASSERT_NO_FATAL_FAILURE(chooseStayInView());
    EXPECT_TRUE(WaitUntil([&] { return TopMost(palette_); })) << "the palette is not kept above others";
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"Vortale.ini") == "[Palette]\r\nTopMost=1\r\n"; }))
        << folder_.Read(L"Vortale.ini");
    ASSERT_TRUE(other_.ActivateOver(palette_));
    EXPECT_TRUE(Above(palette_, other_.Window()));
    Close();
}

// Under Wine the screen raises a window that is activated over the topmost
// ones, though the window list keeps them first: a program started after
// the palette, and each click that activates it, covered the palette.
TEST_F(Options, ThePaletteComesBackInViewOverAProgramStartedAfterItAndOverEachClickIntoIt) {
    Start("[Palette]\r\nTopMost=1\r\n");
    OtherProgram later(CoverClass());
    ASSERT_TRUE(later.ActivateOver(palette_));
    const auto shown = [&] { return ShownOnScreen(palette_); };
    EXPECT_TRUE(WaitUntil(shown, 3000, &later.Pump()))
        << "the palette stays under a program started after it";

    for (int click = 1; click <= 3; ++click) {
        ASSERT_TRUE(BringToFront(palette_, &later.Pump()));
        const RECT cover = WindowRectOf(later.Window());
        ASSERT_TRUE(ClickAt({cover.right - 40, cover.bottom - 40}));
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == later.Window(); }, 3000, &later.Pump()))
            << "click " << click << " did not activate the other program";
        EXPECT_TRUE(WaitUntil(shown, 3000, &later.Pump()))
            << "click " << click << " into the other program buried the palette";
        EXPECT_TRUE(Above(palette_, later.Window()));
    }
    Close();
}

TEST_F(Options, CtrlAlt2WhileAnotherProgramHasTheFocusWritesEntry2sCodes) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", "2\r\n1\r\n0\r\n7\r\n8\r\n"));
    Start("[Palette]\r\nKeys=1\r\n");
    const HWND list = PaletteList(palette_);
    ASSERT_EQ(Ask(list, CB_GETCURSEL), 1);
    ASSERT_TRUE(other_.ActivateOver(palette_));
    PressKeys({VK_CONTROL, VK_MENU, '2'});
    // 中心線,0,5,0 with the host's two other values carried.
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") == "1\r\n6\r\n0\r\n7\r\n8\r\n"; }))
        << folder_.Read(L"ATTR.dat");
    EXPECT_EQ(Ask(list, CB_GETCURSEL), 2);
    EXPECT_EQ(GetForegroundWindow(), other_.Window());

    PressKeys({VK_CONTROL, VK_MENU, '7'});  // past the list's three presets
    other_.RunFor(500);
    EXPECT_EQ(folder_.Read(L"ATTR.dat"), "1\r\n6\r\n0\r\n7\r\n8\r\n");
    EXPECT_EQ(Ask(list, CB_GETCURSEL), 2);
    Close();
}

TEST_F(Options, TheToolTipShowsTheHostsValuesAndFollowsTheHost) {
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", "2\r\n1\r\n0\r\n"));
    Start("");
    const HWND list = PaletteList(palette_);
    // The tip is made at the first moment the palette waits for input.
    EXPECT_TRUE(WaitUntil([&] { return ToolTipOf(program_, palette_, list) == L"線色２ / 実　線 / 線幅 0"; }))
        << testing::PrintToString(ToolTipOf(program_, palette_, list));

    ASSERT_TRUE(folder_.WriteLater(L"ATTR.dat", "5\r\n2\r\n25\r\n", 4));
    EXPECT_TRUE(WaitUntil([&] {
        return ToolTipOf(program_, palette_, list) == L"線色５ / 点線１ / 線幅 25";
    })) << testing::PrintToString(ToolTipOf(program_, palette_, list));
    EXPECT_EQ(Ask(list, CB_GETCURSEL), 0);
    EXPECT_EQ(folder_.Read(L"Vortale.ini"), "(missing)");
    Close();
    EXPECT_EQ(folder_.Read(L"Vortale.ini"), "(missing)");
}

}  // namespace
}  // namespace e2e
