/*
 * Plays a folder watch on the simulated clock. SystemNotice marks a change in the watched folder,
 * Listen hands it to the model once the model waits for one, and Schedule turns the model's next
 * look into the due time that the simulation reads. Whatever alters the model calls Schedule
 * afterwards, or the stored due time would be stale.
 */
#include "widgets/headless/headless_folder_watch.h"

namespace widgets::headless {

HeadlessFolderWatch::HeadlessFolderWatch(Simulation& simulation) : simulation_(simulation) {
    simulation_.AddClocked(*this);
    simulation_.AddFolderWatch(*this);
}

HeadlessFolderWatch::~HeadlessFolderWatch() {
    simulation_.RemoveFolderWatch(*this);
    simulation_.RemoveClocked(*this);
}

bool HeadlessFolderWatch::SetFolder(const platform::NativePath& folder) {
    folder_.reset();
    signalled_ = false;
    if (simulation_.FolderNotices()) folder_ = folder;
    return Watching();
}

void HeadlessFolderWatch::SetEnabled(bool enabled) {
    if (model_.SetEnabled(enabled, simulation_.TickCount())) {
        Listen();
        Schedule();
    }
}

void HeadlessFolderWatch::SystemNotice(const platform::NativePath& folder) {
    if (!folder_ || folder != *folder_) return;
    signalled_ = true;
    Listen();
    Schedule();
}

void HeadlessFolderWatch::Listen() {
    if (signalled_ && model_.WaitsForNotice()) {
        signalled_ = false;
        model_.Notice(simulation_.TickCount());
    }
}

void HeadlessFolderWatch::Schedule() {
    look_.reset();
    if (const auto in = model_.LookIn(simulation_.TickCount())) look_ = simulation_.DueIn(*in);
}

void HeadlessFolderWatch::RunDue() {
    const std::uint32_t now = simulation_.TickCount();
    if (model_.LookIn(now) == std::optional<std::uint32_t>{0}) {
        const bool more = signalled_;
        // Cleared before the handler can run, so that a change made by the handler sets it afresh
        // and is not lost.
        signalled_ = false;
        model_.Look(now, more, onChange);
    }
    // A change during the handler, or one it made, is taken now.
    Listen();
    Schedule();
}

}  // namespace widgets::headless
