#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/event_pump.h"

namespace {

// A simulated event loop: the clock moves only when the code under test
// dispatches or waits, so the test sees every round.
class FakePump : public core::EventPump {
public:
    FakePump(std::uint32_t start, std::uint32_t eventEveryMs) : now_(start), eventEvery_(eventEveryMs) {}

    std::uint32_t TickCount() override { return now_; }
    void ProcessMessages() override {
        ++dispatches;
        now_ += dispatchCostMs;
    }
    // Blocks until the next simulated event or the timeout, whichever is first.
    void WaitForEvent(std::uint32_t timeoutMs) override {
        ++waits;
        timeouts.push_back(timeoutMs);
        now_ += eventEvery_ == 0 ? timeoutMs : std::min(timeoutMs, eventEvery_);
    }

    std::uint32_t now_;
    std::uint32_t eventEvery_;
    std::uint32_t dispatchCostMs = 0;
    int dispatches = 0;
    int waits = 0;
    std::vector<std::uint32_t> timeouts;
};

struct WaitCase {
    std::uint32_t start;
    std::uint32_t milliseconds;
    std::uint32_t eventEvery;  // 0: no events, each wait runs to its timeout
    std::uint32_t dispatchCost;
    int minDispatches;
    int maxRounds;
};

TEST(WaitWithMessages, EndsJustAfterTheTimeAcrossTheWrapWithoutSpinning) {
    const std::vector<WaitCase> cases = {
        {1000, 0, 0, 0, 1, 2},
        {1000, 0, 0, 5, 1, 1},
        {1000, 500, 0, 0, 2, 3},
        {0xFFFFFF00u, 500, 0, 0, 2, 3},  // the deadline lies past the wrap
        {0xFFFFFFFFu, 500, 0, 1, 2, 3},
        {0xFFFFFF00u, 500, 10, 0, 50, 60},  // events keep coming: one round each
        {0xFFFFFE00u, 500, 7, 3, 50, 60},
    };
    for (const auto& c : cases) {
        FakePump pump(c.start, c.eventEvery);
        pump.dispatchCostMs = c.dispatchCost;
        core::WaitWithMessages(pump, c.milliseconds);
        const std::uint32_t elapsed = pump.now_ - c.start;
        SCOPED_TRACE(testing::Message()
                     << "start " << c.start << ", " << c.milliseconds << " ms, event every " << c.eventEvery);
        EXPECT_GE(pump.dispatches, c.minDispatches);
        EXPECT_LE(pump.dispatches, c.maxRounds);
        if (c.milliseconds > 0) {
            EXPECT_GT(elapsed, c.milliseconds);
        }
        // Ends within one event interval (plus one dispatch) of the deadline.
        EXPECT_LE(elapsed, c.milliseconds + 1 + std::max(c.eventEvery, 1u) + c.dispatchCost);
        for (const std::uint32_t timeout : pump.timeouts) EXPECT_LE(timeout, c.milliseconds + 1);
    }
}

TEST(WaitWithMessages, DispatchesOnceMoreAfterTheLastWait) {
    // Events that arrive during the last wait are dispatched before returning.
    FakePump pump(0xFFFFFF80u, 0);
    core::WaitWithMessages(pump, 500);
    EXPECT_EQ(pump.dispatches, pump.waits + 1);
}

}  // namespace
