/*
 * Sets up forms, controls and timers through the program's own interface and compares them with
 * what Windows reports for the native windows behind them. The first form made is the
 * application's main one: closing it terminates the application, while another form is only hidden
 * and can be shown again. Ticks arrive through the message queue, so the timer tests have to pump
 * messages, either with Run or with the waiting helpers.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/my_func.h"
#include "core/texts.h"
#include "editor/editor_texts.h"
#include "palette/palette_texts.h"
#include "tests/win32/win32_test.h"

namespace widgets::win32::testing {
namespace {

FormOptions Options(int left, int top, int width, int height) {
    FormOptions options;
    options.caption = ApplicationTitle;
    options.left = left;
    options.top = top;
    options.clientWidth = width;
    options.clientHeight = height;
    options.fontName = JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

using FormTest = Win32Test;

// The size given is that of the client area, while left and top place the outer frame, so the two
// rectangles are compared with different options.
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
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
                  DWORD{WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX});
        // Without a maximize box or a thick frame the user cannot change the size.
        EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), DWORD{0});
        RECT client{}, outer{};
        GetClientRect(window, &client);
        GetWindowRect(window, &outer);
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
        EXPECT_EQ(outer.left, c.left);
        EXPECT_EQ(outer.top, c.top);
        EXPECT_EQ(form->Left(), c.left);
        // Moving a form that is already shown must reach the native window at once: the first case
        // goes from 192, 107 to 222, 147.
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
    // The width of 300 is wrong on purpose: docking has to stretch the panel to the client width
    // of 366 and put its top at 259 - 29 = 230.
    ControlOptions docking = Named("Panel1", {0, 230, 300, 29});
    docking.background = Rgb{232, 232, 232};
    docking.raisedEdge = true;
    docking.dockBottom = true;
    Panel& panel = form->AddPanel(docking);
    Button& button = form->AddButton(Named("Button1", {8, 2, 89, 25}, OkButtonCaption), &panel);

    const Bounds docked = panel.GetBounds();
    EXPECT_EQ(docked.left, 0);
    EXPECT_EQ(docked.top, 259 - 29);
    EXPECT_EQ(docked.width, 366);
    EXPECT_EQ(docked.height, 29);
    // The button keeps its left of 8 because its position counts from the panel, not from the
    // form.
    EXPECT_EQ(button.GetBounds().left, 8);
    // The native text keeps the ampersand, which marks Y as the access key.
    EXPECT_EQ(TextOf(NativeHandle(button)), L"\uff2f\uff2b(&Y)");

    // WM_GETFONT answers null for a control that uses the system font, so a missing font stops the
    // test before its details are read.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(NativeHandle(button), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW logical{};
    ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0);
    // A negative height asks Windows for a character height of 13 pixels, where a positive one
    // would mean the cell height including internal leading.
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
        form->AddLabel(Named("Label1", {0, 0, 50, 30}, DataListCaption));  // 5 characters, 65 pixels
    form->Show();
    ASSERT_TRUE(BringToFront(NativeHandle(*form), application.get()));
    const HWND native = NativeHandle(label);
    // Paints whatever is still pending now, since the pixels are read straight from the window
    // afterwards.
    UpdateWindow(native);
    const HDC dc = GetDC(native);
    // Everything that is not white counts as ink. GetPixel returns 0xFFFFFFFF for a point outside
    // the clipping region, which the mask turns into white, so such points count as blank.
    auto inkIn = [dc](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
        return false;
    };
    // The caption needs 65 pixels and the label has 50, so the last six columns of the first 13
    // rows must hold ink. A wrapped caption would put ink in the rows from 14 on.
    const bool firstLineReachesTheEdge = inkIn(44, 0, 50, 13);
    const bool secondLine = inkIn(0, 14, 50, 30);
    ReleaseDC(native, dc);
    EXPECT_TRUE(firstLineReachesTheEdge);
    EXPECT_FALSE(secondLine);
}

TEST_F(FormTest, CloseBoxRaisesOnCloseAndHidesWithoutDestroying) {
    // The order matters: being made first is what makes this the main form.
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    auto other = application->CreateForm(Options(300, 10, 200, 100));
    int mainCloses = 0, otherCloses = 0;
    main->onClose = [&] { ++mainCloses; };
    other->onClose = [&] { ++otherCloses; };
    main->Show();
    other->Show();

    // The close box sends this same command. SendMessageW returns only after it has been handled,
    // so the results can be checked without pumping.
    SendMessageW(NativeHandle(*other), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(otherCloses, 1);
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(IsWindowVisible(NativeHandle(*other)));
    EXPECT_TRUE(IsWindow(NativeHandle(*other)));
    EXPECT_FALSE(application->Terminated());

    other->Show();  // reused, as the editor is
    EXPECT_TRUE(IsWindowVisible(NativeHandle(*other)));

    // Closing the main form terminates the application without raising onClose on the other form,
    // whose count stays at 1 although it is visible again.
    SendMessageW(NativeHandle(*main), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(mainCloses, 1);
    EXPECT_TRUE(application->Terminated());
    EXPECT_EQ(otherCloses, 1);
}

TEST_F(FormTest, ShowRaisesOnShowBeforeTheWindowAppears) {
    auto form = application->CreateForm(Options(10, 10, 149, 21));
    // Starts as true, so the test also fails if onShow is never raised.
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

// Nothing here calls Show: Run has to show the main form itself, and its onShow then starts the
// timer.
TEST_F(FormTest, RunDeliversTimerTicksUntilTheMainFormCloses) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    Timer& timer = main->AddTimer();
    int ticks = 0;
    timer.onTimer = [&] {
        // Posted rather than sent, so the handler returns before the form closes. The count of
        // exactly 3 afterwards shows that no tick came after the close.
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
    // An interval of 0 keeps even an enabled timer silent. Setting the interval below is then
    // enough to start it, without enabling it again.
    timer.SetEnabled(true);  // interval 0
    PumpFor(*application, 100);
    EXPECT_EQ(ticks, 0);

    timer.SetInterval(10);
    ASSERT_TRUE(PumpUntil(*application, [&] { return ticks > 0; }));
    timer.SetEnabled(false);
    // The count is taken after stopping; a tick still delivered from the queue in the next 100 ms
    // would raise it.
    const int stoppedAt = ticks;
    PumpFor(*application, 100);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(FormTest, TickWaitingInsideItsHandlerIsNotEnteredAgain) {
    auto main = application->CreateForm(Options(10, 10, 149, 21));
    Timer& timer = main->AddTimer();
    int depth = 0, deepest = 0, ticks = 0;
    // The wait of 60 ms is longer than the interval of 10 ms, so the timer falls due again while
    // its handler is still running. Entering it again would raise the depth to 2.
    timer.onTimer = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        WaitWithMessages(*application, 60);  // dispatches further WM_TIMERs
        --depth;
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    // Reaching a second tick shows that the timer goes on once its handler has returned, rather
    // than staying blocked.
    PumpUntil(*application, [&] { return ticks >= 2; });
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace widgets::win32::testing
