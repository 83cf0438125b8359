/*
 * Puts a timer on the simulated clock: it stays registered for its whole lifetime, hands its next
 * due time to the dispatch loop and schedules the following period before each tick.
 */
#include "widgets/headless/headless_timer.h"

namespace widgets::headless {

HeadlessTimer::HeadlessTimer(Simulation& simulation) : simulation_(simulation) {
    simulation_.AddClocked(*this);
}

HeadlessTimer::~HeadlessTimer() {
    simulation_.RemoveClocked(*this);
}

std::uint32_t HeadlessTimer::Interval() const {
    return model_.Interval();
}

void HeadlessTimer::SetInterval(std::uint32_t milliseconds) {
    model_.SetInterval(milliseconds);
    // On an enabled timer the new period counts from now; time already waited is dropped.
    if (model_.Enabled()) {
        Restart();
    }
}

bool HeadlessTimer::Enabled() const {
    return model_.Enabled();
}

void HeadlessTimer::SetEnabled(bool enabled) {
    if (model_.SetEnabled(enabled)) {
        Restart();
    }
}

std::optional<Due> HeadlessTimer::NextDue() const {
    if (model_.Ticking()) {
        return std::nullopt;
    }
    return due_;
}

void HeadlessTimer::Restart() {
    due_.reset();
    if (model_.Runs()) {
        due_ = simulation_.DueIn(model_.Interval());
    }
}

void HeadlessTimer::RunDue() {
    if (!model_.Runs()) {
        return;
    }
    // The period runs on while the handler works, as a system timer's does.
    due_ = simulation_.DueIn(model_.Interval());
    // Runs after rescheduling, so SetInterval or SetEnabled called in the handler replaces that
    // due time instead of being overwritten.
    model_.Tick(onTimer);
}

}  // namespace widgets::headless
