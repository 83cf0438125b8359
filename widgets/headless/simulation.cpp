#include "widgets/headless/simulation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "widgets/headless/headless_timer.h"

namespace widgets::headless {

std::uint32_t Simulation::TickCount() const {
    // The counter wraps at 2^32 like the system's; the clock itself does not.
    return static_cast<std::uint32_t>(tickBase_ + static_cast<std::uint32_t>(now_));
}

void Simulation::SetTickCount(std::uint32_t ticks) {
    tickBase_ = static_cast<std::uint32_t>(ticks - static_cast<std::uint32_t>(now_));
}

Due Simulation::DueIn(std::uint32_t delayMs) {
    return Due{now_ + delayMs, nextOrder_++};
}

void Simulation::Post(std::function<void()> step, std::uint32_t delayMs) {
    events_.emplace(DueIn(delayMs), std::move(step));
}

void Simulation::AddTimer(HeadlessTimer& timer) {
    timers_.push_back(&timer);
}

void Simulation::RemoveTimer(HeadlessTimer& timer) {
    std::erase(timers_, &timer);
}

void Simulation::AddForm(HeadlessForm& form) {
    if (!anyFormCreated_) {
        mainForm_ = &form;
        anyFormCreated_ = true;
    }
    forms_.push_back(&form);
}

bool Simulation::ClaimKey(const KeyChord& chord) {
    if (HeldElsewhere(chord) ||
        std::find(claimedKeys_.begin(), claimedKeys_.end(), chord) != claimedKeys_.end()) {
        return false;
    }
    claimedKeys_.push_back(chord);
    return true;
}

void Simulation::ReleaseKey(const KeyChord& chord) {
    std::erase(claimedKeys_, chord);
}

bool Simulation::HeldElsewhere(const KeyChord& chord) const {
    return std::find(heldElsewhere_.begin(), heldElsewhere_.end(), chord) != heldElsewhere_.end();
}

void Simulation::RemoveForm(HeadlessForm& form) {
    std::erase(forms_, &form);
    if (mainForm_ == &form) {
        mainForm_ = nullptr;
    }
}

std::optional<std::uint64_t> Simulation::NextDue() const {
    std::optional<std::uint64_t> next;
    if (!events_.empty()) {
        next = events_.begin()->first.at;
    }
    for (const HeadlessTimer* timer : timers_) {
        if (const auto tick = timer->NextTick(); tick && (!next || tick->at < *next)) {
            next = tick->at;
        }
    }
    return next;
}

bool Simulation::DispatchOne() {
    if (terminated_) {
        return false;
    }
    std::optional<Due> earliest;
    if (!events_.empty() && events_.begin()->first.at <= now_) {
        earliest = events_.begin()->first;
    }
    HeadlessTimer* timerDue = nullptr;
    for (HeadlessTimer* timer : timers_) {
        if (const auto tick = timer->NextTick();
            tick && tick->at <= now_ && (!earliest || *tick < *earliest)) {
            earliest = tick;
            timerDue = timer;
        }
    }
    if (!earliest) {
        return false;
    }
    if (timerDue != nullptr) {
        timerDue->Tick();
        return true;
    }
    auto event = events_.begin();
    auto step = std::move(event->second);
    events_.erase(event);
    if (step) {
        step();
    }
    return true;
}

void Simulation::DispatchDue() {
    while (DispatchOne()) {
    }
}

void Simulation::Wait(std::uint32_t timeoutMs) {
    const std::uint64_t until = now_ + std::max<std::uint64_t>(timeoutMs, 1);
    const auto next = terminated_ ? std::nullopt : NextDue();
    if (next && *next <= now_) {
        return;
    }
    now_ = next ? std::min(*next, until) : until;
}

void Simulation::RunUntil(const std::function<bool()>& done, const char* idleMessage) {
    for (;;) {
        DispatchDue();
        if (terminated_ || done()) {
            return;
        }
        const auto next = NextDue();
        if (!next) {
            throw std::logic_error(idleMessage);
        }
        now_ = std::max(now_, *next);
    }
}

void Simulation::RunFor(std::uint32_t milliseconds) {
    const std::uint64_t until = now_ + milliseconds;
    for (;;) {
        DispatchDue();
        if (terminated_) {
            return;
        }
        const auto next = NextDue();
        if (!next || *next > until) {
            // A handler's own wait may already have gone past the end.
            now_ = std::max(now_, until);
            return;
        }
        now_ = std::max(now_, *next);
    }
}

}  // namespace widgets::headless
