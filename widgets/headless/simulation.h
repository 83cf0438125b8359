#pragma once
// The simulated clock and event queue shared by the application object, its
// forms and their timers. Time moves only when a loop waits, and then jumps
// straight to the next thing that is due.
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "widgets/widgets.h"

namespace widgets::headless {

class HeadlessForm;
class HeadlessFolderWatch;

// When something is due; `order` keeps things due at the same millisecond in
// the order they were scheduled.
struct Due {
    std::uint64_t at = 0;
    std::uint64_t order = 0;
    auto operator<=>(const Due&) const = default;
};

// Something on the clock besides the queued events: a timer's ticks, a
// watched folder's looks.
class Clocked {
public:
    // nullopt while nothing is due.
    virtual std::optional<Due> NextDue() const = 0;
    virtual void RunDue() = 0;

protected:
    ~Clocked() = default;
};

class Simulation {
public:
    std::uint32_t TickCount() const;
    void SetTickCount(std::uint32_t ticks);

    Due DueIn(std::uint32_t delayMs);
    void Post(std::function<void()> step, std::uint32_t delayMs);

    void AddClocked(Clocked& clocked);
    void RemoveClocked(Clocked& clocked);

    // The simulated system's notices of changes in folders. Without them
    // (a network share, say) a watch is refused.
    bool FolderNotices() const { return folderNotices_; }
    void SetFolderNotices(bool given) { folderNotices_ = given; }
    void AddFolderWatch(HeadlessFolderWatch& watch);
    void RemoveFolderWatch(HeadlessFolderWatch& watch);
    // Something in `folder` changed now: every watch on it is told.
    void RaiseFolderChange(const platform::NativePath& folder);

    void AddForm(HeadlessForm& form);
    void RemoveForm(HeadlessForm& form);
    const std::vector<HeadlessForm*>& Forms() const { return forms_; }
    HeadlessForm* MainForm() const { return mainForm_; }

    const std::vector<Bounds>& WorkAreas() const { return workAreas_; }
    void SetWorkAreas(std::vector<Bounds> workAreas) { workAreas_ = std::move(workAreas); }

    // The density forms made from now on are shown at.
    int ScreenDpi() const { return screenDpi_; }
    void SetScreenDpi(int dpi) { screenDpi_ = dpi; }

    // System-wide keys: a combination is held by one owner at a time, this
    // program or another.
    bool ClaimKey(const KeyChord& chord);
    void ReleaseKey(const KeyChord& chord);
    void HoldKeyElsewhere(const KeyChord& chord) { heldElsewhere_.push_back(chord); }
    bool HeldElsewhere(const KeyChord& chord) const;

    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }

    // Runs every event and timer tick due now, also those that become due
    // while doing so; nothing once terminated.
    void DispatchDue();
    // Lets time pass until something is due, at most `timeoutMs` (and at
    // least one millisecond, as real time does, so that a caller polling
    // with a zero timeout still reaches its deadline).
    void Wait(std::uint32_t timeoutMs);
    // Dispatches and moves the clock from one due thing to the next until
    // `done` holds or the application is terminated. When nothing can ever
    // happen again, throws std::logic_error with `idleMessage`.
    void RunUntil(const std::function<bool()>& done, const char* idleMessage);
    void RunFor(std::uint32_t milliseconds);

private:
    std::optional<std::uint64_t> NextDue() const;
    bool DispatchOne();

    std::uint64_t now_ = 0;  // never wraps; the tick counter is derived from it
    std::uint32_t tickBase_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::map<Due, std::function<void()>> events_;
    std::vector<Clocked*> clocked_;
    std::vector<HeadlessFolderWatch*> folderWatches_;
    std::vector<HeadlessForm*> forms_;
    std::vector<Bounds> workAreas_;
    std::vector<KeyChord> claimedKeys_;
    std::vector<KeyChord> heldElsewhere_;
    HeadlessForm* mainForm_ = nullptr;
    bool anyFormCreated_ = false;
    int screenDpi_ = 96;
    bool folderNotices_ = true;
    bool terminated_ = false;
};

}  // namespace widgets::headless
