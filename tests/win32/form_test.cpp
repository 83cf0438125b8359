/*
 * Checks forms, panels, labels, icons and timers against real windows. The tests make forms
 * through the fixture's application, act on them through the widget interface or by messages to
 * the native handle, and mostly read the result back from Windows. The first form made is the
 * application's main one: closing it, or the session ending on it, sets Terminated() and ends
 * Run(), while another form is only hidden and can be shown again. Handlers are plain callbacks
 * that record into locals of the test, and tests that need time to pass pump messages or call
 * Run().
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/font_name.h"
#include "core/my_func.h"
#include "editor/editor_texts.h"
#include "palette/palette_texts.h"
#include "platform/unique_handle.h"
#include "tests/win32/win32_test.h"
#include "widgets/win32/handle.h"

namespace widgets::win32::testing {
namespace {

// Left and top place the outer frame, while width and height are those of the client area. The
// font height of 13 comes back from Windows as -13, where the minus sign means character height
// and not cell height.
FormOptions Options(int left, int top, int width, int height) {
    FormOptions options;
    options.caption = palette::ApplicationTitle;
    options.left = left;
    options.top = top;
    options.clientWidth = width;
    options.clientHeight = height;
    options.fontName = core::JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

using FormTest = Win32Test;

TEST_F(FormTest, FixedSingleFrameWithExactClientArea) {
    struct Case {
        int left, top, width, height;
    };
    for (const Case& c : {Case{192, 107, 149, 21}, Case{212, 107, 366, 259}}) {
        SCOPED_TRACE(c.width);
        auto form = application->CreateForm(Options(c.left, c.top, c.width, c.height));
        form->Show();
        const HWND window = NativeHandle(*form);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        // Comparing with the whole mask demands every bit of it; a test for non-zero would pass
        // with just one of the styles present.
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
                  DWORD{WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX});
        EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), DWORD{0});
        RECT client{}, outer{};
        GetClientRect(window, &client);
        GetWindowRect(window, &outer);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and the height.
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
        EXPECT_EQ(outer.left, c.left);
        EXPECT_EQ(outer.top, c.top);
        EXPECT_EQ(form->Left(), c.left);
        form->SetLeft(c.left + 30);
        form->SetTop(c.top + 40);
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer.left, c.left + 30);
        EXPECT_EQ(outer.top, c.top + 40);
        EXPECT_EQ(TextOf(window), L"Vortale for Norvask");
    }
}

TEST_F(FormTest, ControlsUseTheFormFontAndPanelsDockToTheBottom) {
    auto form = application->CreateForm(Options(10, 10, 366, 259));
    // Docking to the bottom keeps only the height of these bounds. The top becomes 259 - 29 = 230
    // and the width grows from the 300 given to the client area's 366.
    Panel& panel = form->AddPanel({.name = "Panel1",
                                   .bounds = {0, 230, 300, 29},
                                   .dock = Dock::Bottom,
                                   .background = Rgb{232, 232, 232},
                                   .raisedEdge = true});
    Button& button = form->AddButton(Named("Button1", {8, 2, 89, 25}, editor::OkButtonCaption), &panel);

    const Bounds docked = panel.GetBounds();
    EXPECT_EQ(docked.left, 0);
    EXPECT_EQ(docked.top, 259 - 29);
    EXPECT_EQ(docked.width, 366);
    EXPECT_EQ(docked.height, 29);
    EXPECT_EQ(button.GetBounds().left, 8);
    // The mnemonic's ampersand stays in the window text; only the drawing turns it into an
    // underline.
    EXPECT_EQ(TextOf(NativeHandle(button)), L"\uff2f\uff2b(&Y)");

    const auto font = reinterpret_cast<HFONT>(SendMessageW(NativeHandle(button), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW logical{};
    // GetObjectW returns the number of bytes it stored, so 0 means that logical was not filled.
    ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0);
    EXPECT_EQ(logical.lfHeight, -13);
    EXPECT_EQ(logical.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(logical.lfWeight, FW_NORMAL);
    EXPECT_STREQ(logical.lfFaceName, L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af");
}

// A label narrower than its caption (a wider substitute font does that)
// loses the end of its one line at the right edge; it never breaks the
// caption onto a second line that it has no room for.
TEST_F(FormTest, LabelsClipAtTheRightInsteadOfWrapping) {
    auto form = application->CreateForm(Options(10, 10, 200, 60));
    Label& label =
        form->AddLabel(Named("Label1", {0, 0, 50, 30}, editor::DataListCaption));  // 5 characters, 65 pixels
    form->Show();
    // The pixels are read from the window itself, so nothing may cover it.
    ASSERT_TRUE(BringToFront(NativeHandle(*form), &Pump()));
    const HWND native = NativeHandle(label);
    // Carries out a pending paint now; without it the pixels could be read before the caption is
    // drawn.
    UpdateWindow(native);
    const platform::WindowDc dc(native);
    // Tells whether any pixel of the half-open rectangle is not white. The mask drops the top byte
    // of the colour, so the CLR_INVALID that GetPixel gives outside the clipping region counts as
    // white.
    auto inkIn = [&dc](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((GetPixel(dc.get(), x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
        return false;
    };
    // At 13 pixels a character the fourth one covers columns 39 to 51, across the label's edge at
    // 50. Ink in columns 44 to 49 thus shows that the line is cut there and not broken before that
    // character.
    const bool firstLineReachesTheEdge = inkIn(44, 0, 50, 13);
    // The label is 30 pixels high, so a wrapped second line would show in these rows.
    const bool secondLine = inkIn(0, 14, 50, 30);
    EXPECT_TRUE(firstLineReachesTheEdge);
    EXPECT_FALSE(secondLine);
}

TEST_F(FormTest, CloseBoxRaisesOnCloseAndHidesWithoutDestroying) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    auto other = application->CreateForm(Options(300, 10, 200, 100));
    int mainCloses = 0, otherCloses = 0;
    main->onClose = [&] { ++mainCloses; };
    other->onClose = [&] { ++otherCloses; };
    main->Show();
    other->Show();

    // This is the message that a click on the close box leads to. SendMessageW returns after it
    // has been handled, so the results can be checked at once.
    SendMessageW(NativeHandle(*other), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(otherCloses, 1);
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(IsWindowVisible(NativeHandle(*other)));
    EXPECT_TRUE(IsWindow(NativeHandle(*other)));
    EXPECT_FALSE(application->Terminated());

    other->Show();  // reused, as the editor is
    EXPECT_TRUE(IsWindowVisible(NativeHandle(*other)));

    // Closing the main form ends the application but raises no onClose on the other form, whose
    // count stays at 1.
    SendMessageW(NativeHandle(*main), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(mainCloses, 1);
    EXPECT_TRUE(application->Terminated());
    EXPECT_EQ(otherCloses, 1);
}

// A logoff asks every window and is let through at once; only an ending
// session raises onEndSession, on each form, and the main form's ends Run(),
// with no close.
TEST_F(FormTest, TheSessionsEndIsLetThroughAtOnceAndRaisedOnEachFormWithoutAClose) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    auto other = application->CreateForm(Options(300, 10, 200, 100));
    std::vector<std::string> heard;
    main->onEndSession = [&] { heard.push_back("main"); };
    other->onEndSession = [&] { heard.push_back("other"); };
    main->onClose = [&] { heard.push_back("main closed"); };
    other->onClose = [&] { heard.push_back("other closed"); };
    main->Show();
    other->Show();

    for (const HWND window : {NativeHandle(*main), NativeHandle(*other)})
        EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageW(NativeHandle(*main), WM_ENDSESSION, FALSE, 0);  // another program said no
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(application->Terminated());

    // The other form goes first, to show that its ending alone does not terminate the application.
    // The shared list keeps the order and would also reveal a close raised on the way.
    SendMessageW(NativeHandle(*other), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(application->Terminated());
    SendMessageW(NativeHandle(*main), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "main"}));
    EXPECT_TRUE(application->Terminated());
}

// The centre pixel of the caption's small icon, as 0xRRGGBB.
std::uint32_t IconCentre(HWND window) {
    // The icon still belongs to the window and must not be destroyed here. The two bitmaps from
    // GetIconInfo are new copies that the caller has to delete, which the UniqueBitmap objects do.
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    ICONINFO info{};
    // A colour comes back with its top byte cleared, so 0xFFFFFFFF cannot be taken for one, not
    // even for white.
    if (!icon || !GetIconInfo(icon, &info)) return 0xFFFFFFFF;
    const UniqueBitmap colour(info.hbmColor);
    const UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(colour.get(), sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    // A negative height asks for the rows from the top down, as the index below assumes.
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
    const platform::WindowDc screen(nullptr);
    if (GetDIBits(screen.get(), colour.get(), 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format,
                  DIB_RGB_COLORS) != bitmap.bmHeight)
        return 0xFFFFFFFF;
    // For a 16 by 16 icon the index is 8 * 16 + 8 = 136. The mask removes the fourth byte, which
    // is not part of the colour.
    return pixels[static_cast<std::size_t>(bitmap.bmHeight / 2 * bitmap.bmWidth + bitmap.bmWidth / 2)] &
           0xFFFFFF;
}

TEST_F(FormTest, TheCaptionIconIsTheFormsOwnCopyOfTheImages) {
    const auto filled = [](std::uint8_t red, std::uint8_t blue) {
        Image image{16, 16, {}};
        image.pixels.assign(16 * 16, Rgb{red, 0, blue});
        return image;
    };
    Image icon = filled(255, 0);
    std::vector<Image> sizes = {filled(255, 0)};
    // A form other than the main one makes its window when first shown.
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    // The options carry only pointers to the images. They are red when the form is created and
    // blue when its window is made, so a red centre means that the form copied the pixels and did
    // not go back to the caller's objects.
    FormOptions options = Options(300, 10, 149, 21);
    options.icon = &icon;
    options.iconSizes = &sizes;
    auto form = application->CreateForm(options);
    // The caller's images change before the window exists: the form keeps what it was given.
    icon = filled(0, 255);
    sizes = {filled(0, 255), filled(0, 255)};
    form->Show();
    EXPECT_EQ(IconCentre(NativeHandle(*form)), 0xFF0000u);
}

// The lines the process hands to a debugger, seen as the exceptions that
// OutputDebugString raises for one.
class DebugLines {
public:
    // The 1 puts the handler at the front of the chain. The lines are shared by the whole class
    // and cleared here, so only one object may be in use at a time.
    DebugLines() : handler_(AddVectoredExceptionHandler(1, &DebugLines::Seen)) { lines_.clear(); }
    ~DebugLines() { RemoveVectoredExceptionHandler(handler_); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;
    static const std::vector<std::string>& Lines() { return lines_; }

private:
    static constexpr DWORD PrintWide = 0x4001000A;
    static constexpr DWORD PrintNarrow = 0x40010006;
    // A vectored handler gets no pointer of its own from the caller, hence the static function and
    // the static list. The second parameter of either exception is the address of the text, so the
    // number of parameters is checked before it is read. One line may arrive in both forms and be
    // stored twice.
    static LONG CALLBACK Seen(EXCEPTION_POINTERS* pointers) {
        const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
        if (record.ExceptionCode == PrintNarrow && record.NumberParameters >= 2) {
            lines_.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
        } else if (record.ExceptionCode == PrintWide && record.NumberParameters >= 2) {
            // Characters beyond ASCII become '?', which leaves the ASCII text searchable.
            std::string line;
            for (const wchar_t* c = reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]); *c; ++c)
                line.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
            lines_.push_back(line);
        }
        // The exception is only observed: the search goes on, and OutputDebugString finishes as it
        // would without this handler.
        return EXCEPTION_CONTINUE_SEARCH;
    }
    static inline std::vector<std::string> lines_;
    PVOID handler_;
};

TEST_F(FormTest, AnExceptionInAHandlerStopsAtTheWindowProcedureAndLeavesATrace) {
    auto form = application->CreateForm(Options(10, 10, 149, 21));
    form->onClose = [] { throw std::runtime_error("a handler failed"); };
    form->Show();
    // Made after Show(), so that the list holds only what the close writes.
    const DebugLines debugger;
    // The window belongs to this thread, so the window procedure runs inside this call and an
    // exception that got through it would surface here.
    EXPECT_NO_THROW(SendMessageW(NativeHandle(*form), WM_SYSCOMMAND, SC_CLOSE, 0));
    const auto& lines = DebugLines::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Vortale: an exception stopped at a window procedure: a handler failed") !=
               std::string::npos;
    })) << ::testing::PrintToString(lines);
    // The handler would throw again at another close, so it is emptied before the form is
    // destroyed.
    form->onClose = {};
}

TEST_F(FormTest, ShowRaisesOnShowBeforeTheWindowAppears) {
    auto form = application->CreateForm(Options(10, 10, 149, 21));
    // Starts as true, so that the test also fails if onShow is never raised.
    bool visibleDuringOnShow = true;
    form->onShow = [&] {
        visibleDuringOnShow = IsWindowVisible(NativeHandle(*form)) != FALSE;
        form->SetLeft(77);  // placing the window before it shows
    };
    form->Show();
    EXPECT_FALSE(visibleDuringOnShow);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->Left(), 77);
}

TEST_F(FormTest, RunDeliversTimerTicksUntilTheMainFormCloses) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    Timer& timer = main->AddTimer();
    int ticks = 0;
    timer.onTimer = [&] {
        // The close is posted, so the tick's handler returns before the form closes. Windows hands
        // out posted messages ahead of WM_TIMER, so no fourth tick comes in between.
        if (++ticks == 3) PostMessageW(NativeHandle(*main), WM_CLOSE, 0, 0);
    };
    bool shownByRun = false;
    main->onShow = [&] {
        shownByRun = true;
        timer.SetInterval(20);
        timer.SetEnabled(true);
    };
    application->Run();
    EXPECT_TRUE(shownByRun);
    EXPECT_TRUE(application->Terminated());
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(main->Visible());
}

TEST_F(FormTest, StoppedTimerOrIntervalZeroDoesNotTick) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    Timer& timer = main->AddTimer();
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    // A second timer of a longer period: by its second tick, one that runs
    // would have ticked (a zero interval would run at the system's shortest).
    Timer& witness = main->AddTimer();
    int witnessTicks = 0;
    witness.onTimer = [&] { ++witnessTicks; };
    // Starts the count afresh and waits for two periods of 50 ms, about 100 ms in all. A timer of
    // 10 ms that was still running would have ticked several times by then. The witness is stopped
    // again whether or not it ticked.
    const auto witnessTicksTwice = [&] {
        witnessTicks = 0;
        witness.SetInterval(50);
        witness.SetEnabled(true);
        const bool ticked = PumpUntil(Pump(), [&] { return witnessTicks >= 2; });
        witness.SetEnabled(false);
        return ticked;
    };
    timer.SetEnabled(true);  // interval 0
    ASSERT_TRUE(witnessTicksTwice()) << "the second timer did not tick";
    EXPECT_EQ(ticks, 0);

    // The timer is already enabled, so giving it an interval is enough to start it.
    timer.SetInterval(10);
    ASSERT_TRUE(PumpUntil(Pump(), [&] { return ticks > 0; }));
    timer.SetEnabled(false);
    const int stoppedAt = ticks;
    ASSERT_TRUE(witnessTicksTwice()) << "the second timer did not tick";
    EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(FormTest, TickWaitingInsideItsHandlerIsNotEnteredAgain) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    Timer& timer = main->AddTimer();
    int depth = 0, deepest = 0, ticks = 0;
    // The handler stays inside for 60 ms while the interval is 10 ms, so further ticks fall due
    // during the wait. If one were let in, depth would reach 2 and deepest would keep that.
    timer.onTimer = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        core::WaitWithMessages(Pump(), 60);  // dispatches further WM_TIMERs
        --depth;
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    // The second tick shows that the timer goes on once the handler has returned.
    PumpUntil(Pump(), [&] { return ticks >= 2; });
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace widgets::win32::testing
