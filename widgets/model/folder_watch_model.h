#pragma once
// A watched folder's state and its rule, for both backends: the system's
// notices are gathered, so that a program writing in steps, or thousands of
// times a second, is reported once it has stopped, and at most every
// GatherMs while it goes on.
//
// The backend waits for the system's notice only while WaitsForNotice().
// After a notice it stops listening and looks again when LookIn() says,
// telling the look whether more notices came meanwhile: a storm of writes
// then wakes the program once a look, not once a write.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/event_pump.h"
#include "platform/unique_handle.h"

namespace widgets::model {

class FolderWatchModel {
public:
    // This long without a notice, the writes are taken to be over.
    static constexpr std::uint32_t QuietMs = 5;
    // Reports are at least this far apart, and one comes at the latest this
    // long after the first notice it covers.
    static constexpr std::uint32_t GatherMs = 100;

    bool Enabled() const { return enabled_; }
    // A stopped watch keeps what it was told; started again, it looks at once.
    bool SetEnabled(bool enabled, std::uint32_t now) {
        if (enabled == enabled_) return false;
        enabled_ = enabled;
        if (enabled_ && pending_) lookAt_ = now;
        return true;
    }
    bool Pending() const { return pending_; }
    bool WaitsForNotice() const { return enabled_ && !pending_ && !reporting_; }

    // Milliseconds from `now` to the next look, 0 when it is due; nullopt
    // while nothing is pending or the watch is stopped.
    std::optional<std::uint32_t> LookIn(std::uint32_t now) const {
        if (!enabled_ || !pending_ || reporting_) return std::nullopt;
        const std::uint32_t ahead = core::TicksSince(now, lookAt_);
        // A look time already passed reads as far ahead across the wrap.
        return ahead > GatherMs ? 0 : ahead;
    }

    // The system's notice, seen at `now`; the backend listens again first.
    void Notice(std::uint32_t now) {
        if (!pending_) firstAt_ = now;
        pending_ = true;
        lastAt_ = now;
        lookAt_ = now + QuietMs;
    }

    // A look when LookIn() said; `more` tells whether notices came since the
    // last one (the backend listens again first). Runs `handler` when the
    // change is due, never inside its own run.
    void Look(std::uint32_t now, bool more, const std::function<void()>& handler) {
        if (LookIn(now) != std::optional<std::uint32_t>{0}) return;
        if (more) Notice(now);
        const bool overdue = core::TicksSince(firstAt_, now) >= GatherMs;
        const bool quiet = core::TicksSince(lastAt_, now) >= QuietMs;
        const std::uint32_t sinceReport = reported_ ? core::TicksSince(lastReport_, now) : GatherMs;
        if (!overdue && !(quiet && sinceReport >= GatherMs)) {
            // Quiet but too soon after the last report: look again when it may.
            lookAt_ = quiet ? lastReport_ + GatherMs : now + QuietMs;
            if (core::TicksSince(firstAt_, lookAt_) > GatherMs) lookAt_ = firstAt_ + GatherMs;
            return;
        }
        pending_ = false;
        reported_ = true;
        lastReport_ = now;
        if (!handler) return;
        reporting_ = true;
        const platform::ScopeGuard reset([this] { reporting_ = false; });
        handler();
    }

private:
    bool enabled_ = false;
    bool pending_ = false;
    bool reporting_ = false;
    bool reported_ = false;
    std::uint32_t firstAt_ = 0;  // the first notice not yet reported
    std::uint32_t lastAt_ = 0;   // the latest notice
    std::uint32_t lookAt_ = 0;
    std::uint32_t lastReport_ = 0;
};

}  // namespace widgets::model
