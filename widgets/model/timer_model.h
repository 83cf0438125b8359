#pragma once
// A message-loop timer's state and its two rules, for both backends: an
// interval of 0 means no ticks (not the system's shortest period), and a
// tick never re-enters its own handler.
#include <cstdint>
#include <functional>

#include "platform/unique_handle.h"

namespace widgets::model {

class TimerModel {
public:
    std::uint32_t Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    // Whether ticks are due at all.
    bool Runs() const { return enabled_ && interval_ > 0; }
    bool Ticking() const { return ticking_; }

    void SetInterval(std::uint32_t milliseconds) { interval_ = milliseconds; }
    // False when nothing changed: starting a running timer keeps its period.
    bool SetEnabled(bool enabled) {
        if (enabled == enabled_) return false;
        enabled_ = enabled;
        return true;
    }

    // A tick already queued when the timer was stopped, or one arriving
    // while a handler waits inside the previous tick, is dropped.
    void Tick(const std::function<void()>& handler) {
        if (!Runs() || ticking_ || !handler) return;
        ticking_ = true;
        const platform::ScopeGuard reset([this] { ticking_ = false; });
        handler();
    }

private:
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
};

}  // namespace widgets::model
