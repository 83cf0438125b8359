#pragma once
// A message-loop timer on the simulated clock.
#include <cstdint>
#include <optional>

#include "widgets/headless/simulation.h"
#include "widgets/model/timer_model.h"
#include "widgets/widgets.h"

namespace widgets::headless {

class HeadlessTimer final : public Timer, public Clocked {
public:
    explicit HeadlessTimer(Simulation& simulation);
    ~HeadlessTimer() override;
    HeadlessTimer(const HeadlessTimer&) = delete;
    HeadlessTimer& operator=(const HeadlessTimer&) = delete;

    std::uint32_t Interval() const override;
    void SetInterval(std::uint32_t milliseconds) override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;

    // nullopt while stopped, with interval 0, or while its own tick runs:
    // a tick never re-enters itself.
    std::optional<Due> NextDue() const override;
    void RunDue() override;

private:
    void Restart();

    Simulation& simulation_;
    model::TimerModel model_;
    std::optional<Due> due_;
};

}  // namespace widgets::headless
