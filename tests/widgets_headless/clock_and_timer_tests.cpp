// The simulated clock, the timers and waits inside handlers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/my_func.h"
#include "tests/widgets_headless/options.h"
#include "widgets/headless/headless.h"

namespace {

using headless_test::Named;
using widgets::Timer;
using widgets::headless::HeadlessApplication;

struct TimerScript {
    std::string name;
    // (time from start, what the program does to the timer then)
    std::vector<std::pair<std::uint32_t, std::function<void(Timer&)>>> steps;
    // Later ticks are left out: a timer started at 450 with period 300 ticks at 750, and its next
    // at 1050 is past the run.
    std::vector<std::uint32_t> expectedTicks;  // times from start within 1000 ms
};

// Sets the interval first, so the timer already has its period when it is enabled.
void Start(Timer& timer, std::uint32_t interval) {
    timer.SetInterval(interval);
    timer.SetEnabled(true);
}

// Each script runs on a fresh application. In the interval change, a timer started at 0 with 300
// gets 500 at time 200, so the first period is dropped and the only tick comes at 700. Enabling a
// timer that already runs changes nothing, and one with interval 0 waits until it is given a real
// interval.
TEST(HeadlessTimer, TicksFollowTheProgramsStartsStopsAndIntervals) {
    const std::vector<TimerScript> scripts = {
        {"period", {{0, [](Timer& t) { Start(t, 300); }}}, {300, 600, 900}},
        {"interval change restarts the period",
         {{0, [](Timer& t) { Start(t, 300); }}, {200, [](Timer& t) { t.SetInterval(500); }}},
         {700}},
        {"stop drops the pending tick",
         {{0, [](Timer& t) { Start(t, 300); }}, {500, [](Timer& t) { t.SetEnabled(false); }}},
         {300}},
        {"stop then start begins a new period",
         {{0, [](Timer& t) { Start(t, 300); }},
          {400, [](Timer& t) { t.SetEnabled(false); }},
          {450, [](Timer& t) { t.SetEnabled(true); }}},
         {300, 750}},
        {"starting a running timer keeps its period",
         {{0, [](Timer& t) { Start(t, 300); }}, {200, [](Timer& t) { t.SetEnabled(true); }}},
         {300, 600, 900}},
        {"interval set but never enabled", {{0, [](Timer& t) { t.SetInterval(100); }}}, {}},
        {"enabled with interval 0", {{0, [](Timer& t) { t.SetEnabled(true); }}}, {}},
        {"interval given after enabling",
         {{0, [](Timer& t) { t.SetEnabled(true); }}, {100, [](Timer& t) { t.SetInterval(400); }}},
         {500, 900}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        HeadlessApplication app;
        auto form = app.CreateForm({});
        Timer& timer = form->AddTimer();
        // The simulated counter need not begin at 0, so times are taken as differences from this
        // reading.
        const std::uint32_t start = app.TickCount();
        std::vector<std::uint32_t> ticks;
        timer.onTimer = [&] { ticks.push_back(core::TicksSince(start, app.TickCount())); };
        for (const auto& [at, step] : script.steps) {
            // The step is copied into the lambda under a new name, since C++17 does not let a
            // lambda capture a structured binding directly.
            app.Post([&timer, action = step] { action(timer); }, at);
        }
        app.RunFor(1000);
        EXPECT_EQ(ticks, script.expectedTicks);
        EXPECT_EQ(core::TicksSince(start, app.TickCount()), 1000u);
    }
}

TEST(HeadlessTimer, NeverTicksIntoItsOwnHandler) {
    HeadlessApplication app;
    auto form = app.CreateForm({});
    Timer& timer = form->AddTimer();
    int depth = 0;
    int deepest = 0;
    std::vector<std::uint32_t> ticks;
    const std::uint32_t start = app.TickCount();
    // The depth counter would reach 2 if a tick arrived while the first handler is still waiting.
    timer.onTimer = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        ticks.push_back(core::TicksSince(start, app.TickCount()));
        if (ticks.size() == 1) {
            core::WaitWithMessages(app, 350);  // three periods pass inside
        }
        --depth;
    };
    Start(timer, 100);
    app.RunFor(700);
    EXPECT_EQ(deepest, 1);
    // The period missed during the wait comes once, right after it.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], 100u);
    // The wait begins at 100 and its 350 ms are over by 451. The ticks due at 200, 300 and 400
    // have merged into one.
    EXPECT_EQ(ticks[1], 451u);
    // Periods now count from the late tick: 551, 651, and 751 is past the 700 ms run.
    EXPECT_EQ(ticks.back(), 651u);
}

TEST(HeadlessClock, TickCounterWrapsAndWaitsSpanTheWrap) {
    HeadlessApplication app;
    auto form = app.CreateForm({});
    Timer& timer = form->AddTimer();
    // 256 ms before the 32-bit counter returns to 0.
    const std::uint32_t nearWrap = 0xFFFFFF00u;
    // Set before the timer starts, so that its first due time is counted from the new reading.
    app.SetTickCount(nearWrap);
    std::vector<std::uint32_t> tickReadings;
    timer.onTimer = [&] { tickReadings.push_back(app.TickCount()); };
    Start(timer, 200);
    app.RunFor(500);
    // The first tick reads 0xFFFFFFC8; the second is past the wrap and reads 144, which is 400 -
    // 256.
    const std::vector<std::uint32_t> expected = {nearWrap + 200u,
                                                 static_cast<std::uint32_t>(nearWrap + 400u)};
    EXPECT_EQ(tickReadings, expected);
    EXPECT_LT(app.TickCount(), nearWrap);  // wrapped past 0

    // Stopped so that the second half measures the wait alone, again across the wrap.
    timer.SetEnabled(false);
    app.SetTickCount(nearWrap);
    core::WaitWithMessages(app, 500);
    const std::uint32_t waited = core::TicksSince(nearWrap, app.TickCount());
    EXPECT_GE(waited, 500u);
    EXPECT_LE(waited, 501u);
}

// The click's handler waits from 0 to about 500. The pick at 200 must therefore arrive inside the
// wait and the pick at 700 after it, which the waiting flag records beside each item.
TEST(HeadlessClock, WaitInsideAHandlerRunsTheUsersActionsAndEndsOnTime) {
    HeadlessApplication app;
    auto form = app.CreateForm({});
    auto& box = form->AddComboBox(Named("ComboBox1"));
    auto& button = form->AddButton(Named("Button1"));
    box.AddItems({"a", "b", "c"});
    std::vector<std::pair<int, bool>> picks;  // (item, picked during the wait)
    bool waiting = false;
    std::uint32_t waited = 0;
    box.onSelect = [&] { picks.emplace_back(box.ItemIndex(), waiting); };
    button.onClick = [&](widgets::Control&) {
        const std::uint32_t start = app.TickCount();
        waiting = true;
        core::WaitWithMessages(app, 500);
        waiting = false;
        waited = core::TicksSince(start, app.TickCount());
    };
    app.ShowMainForm();
    // The actions are queued here and carried out by RunFor; the last argument of UserSelect is
    // the delay in milliseconds.
    app.UserClick(button);
    app.UserSelect(box, 2, 200);
    app.UserSelect(box, 1, 700);
    const auto waitsBefore = app.WaitCalls();
    app.RunFor(1000);

    const std::vector<std::pair<int, bool>> expected = {{2, true}, {1, false}};
    EXPECT_EQ(picks, expected);
    EXPECT_GE(waited, 500u);
    // The wait may end one millisecond late, but never early.
    EXPECT_LE(waited, 501u);
    // The wait sleeps until the pick and then until its end: it never spins.
    EXPECT_LE(app.WaitCalls() - waitsBefore, 3u);
    EXPECT_LE(app.ProcessCalls(), 4u);
}

}  // namespace
