#include "widgets/headless/headless_timer.h"

namespace widgets::headless {

HeadlessTimer::HeadlessTimer(Simulation& simulation) : simulation_(simulation) {
    simulation_.AddTimer(*this);
}

HeadlessTimer::~HeadlessTimer() {
    simulation_.RemoveTimer(*this);
}

std::uint32_t HeadlessTimer::Interval() const {
    return interval_;
}

void HeadlessTimer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    if (enabled_) {
        Restart();
    }
}

bool HeadlessTimer::Enabled() const {
    return enabled_;
}

void HeadlessTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;  // starting a running timer keeps its period going
    }
    enabled_ = enabled;
    Restart();
}

std::optional<Due> HeadlessTimer::NextTick() const {
    if (ticking_) {
        return std::nullopt;
    }
    return due_;
}

void HeadlessTimer::Restart() {
    due_.reset();
    if (enabled_ && interval_ > 0) {
        due_ = simulation_.DueIn(interval_);
    }
}

void HeadlessTimer::Tick() {
    if (!enabled_ || interval_ == 0) {
        return;
    }
    // The period runs on while the handler works, as a system timer's does.
    due_ = simulation_.DueIn(interval_);
    struct TickingGuard {
        bool& flag;
        explicit TickingGuard(bool& ticking) : flag(ticking) { flag = true; }
        ~TickingGuard() { flag = false; }
        TickingGuard(const TickingGuard&) = delete;
        TickingGuard& operator=(const TickingGuard&) = delete;
    } guard(ticking_);
    if (onTimer) {
        onTimer();
    }
}

}  // namespace widgets::headless
