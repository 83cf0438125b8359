/*
 * Keeps one 64-bit millisecond clock and merges two kinds of work on it: posted steps, which run
 * once and sit in a map sorted by due time, and registered Clocked objects, asked afresh for their
 * next due time on each pass. DispatchOne picks the earliest of both; the run loops drain what is
 * due, then jump the clock ahead. Forms, watches and clocked objects are held as plain pointers,
 * so each must be removed before it dies.
 */
#include "widgets/headless/simulation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "widgets/headless/headless_folder_watch.h"

namespace widgets::headless {

std::uint32_t Simulation::TickCount() const {
    // The counter wraps at 2^32 like the system's; the clock itself does not.
    return static_cast<std::uint32_t>(tickBase_ + static_cast<std::uint32_t>(now_));
}

void Simulation::SetTickCount(std::uint32_t ticks) {
    // Unsigned wrap makes this work for a smaller count too: at now_ 1000, setting 500 gives a
    // base of 4294966796, and adding 1000 wraps back to 500.
    tickBase_ = static_cast<std::uint32_t>(ticks - static_cast<std::uint32_t>(now_));
}

Due Simulation::DueIn(std::uint32_t delayMs) {
    // The order number is never reused, so two steps due at the same millisecond get distinct map
    // keys and neither is dropped by emplace.
    return Due{now_ + delayMs, nextOrder_++};
}

void Simulation::Post(std::function<void()> step, std::uint32_t delayMs) {
    events_.emplace(DueIn(delayMs), std::move(step));
}

void Simulation::AddClocked(Clocked& clocked) {
    clocked_.push_back(&clocked);
}

void Simulation::RemoveClocked(Clocked& clocked) {
    std::erase(clocked_, &clocked);
}

void Simulation::AddFolderWatch(HeadlessFolderWatch& watch) {
    folderWatches_.push_back(&watch);
}

void Simulation::RemoveFolderWatch(HeadlessFolderWatch& watch) {
    std::erase(folderWatches_, &watch);
}

void Simulation::RaiseFolderChange(const platform::NativePath& folder) {
    // A copy: a watch's handler may not run here, but one may come or go.
    const std::vector<HeadlessFolderWatch*> watches = folderWatches_;
    for (HeadlessFolderWatch* watch : watches) {
        // Looked up again before use, since an earlier watch's notice may have removed this one.
        if (std::find(folderWatches_.begin(), folderWatches_.end(), watch) != folderWatches_.end()) {
            watch->SystemNotice(folder);
        }
    }
}

void Simulation::AddForm(HeadlessForm& form) {
    // Only the first form ever added becomes the main one; after its removal no later form takes
    // its place.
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
    for (const Clocked* clocked : clocked_) {
        if (const auto due = clocked->NextDue(); due && (!next || due->at < *next)) {
            next = due->at;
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
    Clocked* clockedDue = nullptr;
    for (Clocked* clocked : clocked_) {
        // Ties in time go to the lower order: a timer at {100, 2} runs before an event at {100,
        // 4}.
        if (const auto due = clocked->NextDue(); due && due->at <= now_ && (!earliest || *due < *earliest)) {
            earliest = due;
            clockedDue = clocked;
        }
    }
    if (!earliest) {
        return false;
    }
    if (clockedDue != nullptr) {
        clockedDue->RunDue();
        return true;
    }
    auto event = events_.begin();
    // Taken out of the map before it runs, so a step that posts or dispatches again cannot run
    // itself twice.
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
    // At 100 with a timeout of 50, work due at 120 stops the clock at 120; with none it reaches
    // 150.
    now_ = next ? std::min(*next, until) : until;
}

void Simulation::RunUntil(const std::function<bool()>& done, const char* idleMessage) {
    for (;;) {
        DispatchDue();
        // The condition is tested only once everything due at this instant has run.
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
        // Work due exactly at the end still runs: from 0, RunFor(100) ticks a 40 ms timer at 40
        // and 80 and stops at 100.
        if (!next || *next > until) {
            // A handler's own wait may already have gone past the end.
            now_ = std::max(now_, until);
            return;
        }
        now_ = std::max(now_, *next);
    }
}

}  // namespace widgets::headless
