#pragma once
// The widget layer in memory, for behaviour tests without a display.
//
// Time is simulated: the tick counter moves only when the event loop waits
// (RunFor, or a wait inside a handler) and jumps straight to the next due
// timer or queued event. A test acts as a user by queueing actions; they run
// in order as events, also inside a modal form's loop or a handler's wait.
// An action on a disabled or hidden form does nothing, as for a real user.
#include <cstdint>
#include <functional>

#include "widgets/widgets.h"

namespace widgets::headless {

enum class Key { Enter, Escape, Tab, ShiftTab, AltF4, Down, Up };

class HeadlessApplication : public Application {
public:
    HeadlessApplication();
    ~HeadlessApplication() override;

    // Application
    void SetTitle(const Text& title) override;
    std::unique_ptr<Form> CreateForm(const FormOptions& options) override;
    std::unique_ptr<ImageList> CreateImageList(int width, int height,
                                               const std::vector<Image>& images) override;
    void Run() override;
    bool Terminated() const override;

    // EventPump
    std::uint32_t TickCount() override;
    void ProcessMessages() override;
    void WaitForEvent(std::uint32_t timeoutMs) override;

    const Text& Title() const;
    void SetTickCount(std::uint32_t ticks);  // e.g. just before the wrap

    // Runs queued events and timers while `milliseconds` of simulated time
    // pass. Run() is not needed for that: ShowMainForm() shows the main form.
    void ShowMainForm();
    void RunFor(std::uint32_t milliseconds);
    // Runs the events that are due now.
    void RunPending();

    // Queue an arbitrary step (checks inside a modal loop, say) `delayMs`
    // from now.
    void Post(std::function<void()> step, std::uint32_t delayMs = 0);

    // User actions, each queued `delayMs` from now.
    void UserSelect(ComboBox& box, int index, std::uint32_t delayMs = 0);
    void UserSelect(ComboBoxEx& box, int index, std::uint32_t delayMs = 0);
    void UserClickLine(ListBox& list, int index, std::uint32_t delayMs = 0);
    void UserClick(Button& button, std::uint32_t delayMs = 0);
    void UserType(Edit& edit, const Text& text, std::uint32_t delayMs = 0);
    void UserType(ComboBox& editableBox, const Text& text, std::uint32_t delayMs = 0);
    // Typing a character that code page 932 cannot hold (an emoji, say).
    void UserTypeUnencodable(Edit& edit, std::uint32_t delayMs = 0);
    void UserFocus(Control& control, std::uint32_t delayMs = 0);
    void UserPressKey(Form& form, Key key, std::uint32_t delayMs = 0);
    void UserPressAlt(Form& form, char accessKey, std::uint32_t delayMs = 0);
    void UserCloseBox(Form& form, std::uint32_t delayMs = 0);

    // Counts for checking that nothing spins.
    std::uint64_t WaitCalls() const;
    std::uint64_t ProcessCalls() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace widgets::headless
