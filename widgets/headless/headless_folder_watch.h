#pragma once
// A watched folder on the simulated clock: Simulation::RaiseFolderChange
// stands for the system's notice.
#include <optional>

#include "widgets/headless/simulation.h"
#include "widgets/model/folder_watch_model.h"
#include "widgets/widgets.h"

namespace widgets::headless {

class HeadlessFolderWatch final : public FolderWatch, public Clocked {
public:
    explicit HeadlessFolderWatch(Simulation& simulation);
    ~HeadlessFolderWatch() override;
    HeadlessFolderWatch(const HeadlessFolderWatch&) = delete;
    HeadlessFolderWatch& operator=(const HeadlessFolderWatch&) = delete;

    bool SetFolder(const platform::NativePath& folder) override;
    bool Watching() const override { return folder_.has_value(); }
    bool Enabled() const override { return model_.Enabled(); }
    void SetEnabled(bool enabled) override;

    // The system's notice of a change in `folder`.
    void SystemNotice(const platform::NativePath& folder);

    std::optional<Due> NextDue() const override { return look_; }
    void RunDue() override;

private:
    // Takes a notice the system holds, if the watch listens now.
    void Listen();
    void Schedule();

    Simulation& simulation_;
    model::FolderWatchModel model_;
    std::optional<platform::NativePath> folder_;
    bool signalled_ = false;  // a notice the system holds, not yet taken
    std::optional<Due> look_;
};

}  // namespace widgets::headless
