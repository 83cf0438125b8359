#pragma once
// The widget layer in memory, for behaviour tests without a display.
//
// Time is simulated: the tick counter moves only when the event loop waits
// (RunFor, or a wait inside a handler) and jumps straight to the next due
// timer or queued event. A test acts as a user by queueing actions; they run
// in order as events, also inside a modal form's loop or a handler's wait.
// An action on a disabled or hidden form does nothing, as for a real user:
// while a form is shown modally, actions queued on the others are dropped.
// A loop that waits for a modal form or for the main form to close, with
// nothing queued and no timer running, throws std::logic_error instead of
// hanging: the test forgot to close the form.
#include <cstdint>
#include <functional>

#include "core/event_pump.h"
#include "widgets/model/control_model.h"
#include "widgets/model/form_model.h"
#include "widgets/widgets.h"

namespace widgets::headless {

enum class Key { Enter, Escape, Tab, ShiftTab, AltF4, Down, Up };

// Also the pump of the tests' own waits.
class HeadlessApplication : public Application, public core::EventPump {
public:
    HeadlessApplication();
    ~HeadlessApplication() override;

    // Application
    void SetTitle(const Text& title) override;
    std::unique_ptr<Form> CreateForm(const FormOptions& options) override;
    std::unique_ptr<ImageList> CreateImageList(int width, int height,
                                               const std::vector<Image>& images) override;
    std::unique_ptr<ImageList> CreateScaledImageList(int width, int height, ImagesForDpi draw) override;
    void Run() override;
    bool Terminated() const override;

    // EventPump
    std::uint32_t TickCount() override;
    void ProcessMessages() override;
    void WaitForEvent(std::uint32_t timeoutMs) override;

    const Text& Title() const;
    void SetTickCount(std::uint32_t ticks);  // e.g. just before the wrap
    // Simulated monitors: a form shown wholly outside these work areas moves
    // onto the nearest, as on the Win32 backend (its size there being its
    // client area). Without them, forms stay where the program puts them.
    void SetWorkAreas(std::vector<Bounds> workAreas);
    // The simulated screen's density for the forms created from now on
    // (96 unless set).
    void SetScreenDpi(int dpi);

    // Runs queued events and timers while `milliseconds` of simulated time
    // pass. Run() is not needed for that: ShowMainForm() shows the main form.
    void ShowMainForm();
    void RunFor(std::uint32_t milliseconds);
    // Runs the events that are due now.
    void RunPending();

    // Queue an arbitrary step (checks inside a modal loop, say) `delayMs`
    // from now.
    void Post(std::function<void()> step, std::uint32_t delayMs = 0);

    // User actions, each queued `delayMs` from now. Picking, clicking and
    // typing move the focus to the control, as the mouse does. A pick raises
    // onSelect / onClick also for the item already chosen; picking an item
    // that is not there throws std::out_of_range when the action runs.
    void UserSelect(ComboBox& box, int index, std::uint32_t delayMs = 0);
    void UserSelect(ComboBoxEx& box, int index, std::uint32_t delayMs = 0);
    // Opens the drop-down's list, and closes it with no choice made.
    void UserOpenList(ComboBox& box, std::uint32_t delayMs = 0);
    void UserCloseList(ComboBox& box, std::uint32_t delayMs = 0);
    void UserClickLine(ListBox& list, int index, std::uint32_t delayMs = 0);
    void UserClick(Button& button, std::uint32_t delayMs = 0);
    void UserType(Edit& edit, const Text& text, std::uint32_t delayMs = 0);
    void UserType(ComboBox& editableBox, const Text& text, std::uint32_t delayMs = 0);
    // Typing a character that code page 932 cannot hold (an emoji, say):
    // GetText() gives nullopt until the text is set or typed again.
    void UserTypeUnencodable(Edit& edit, std::uint32_t delayMs = 0);
    void UserTypeUnencodable(ComboBox& editableBox, std::uint32_t delayMs = 0);
    void UserFocus(Control& control, std::uint32_t delayMs = 0);
    // Enter clicks the focused push button, else the Default one; Escape the
    // Cancel one; Tab and ShiftTab go round the controls in creation order
    // (a panel's controls where the panel stands; labels and panels take no
    // focus); AltF4 closes; Down and Up move the focused list's choice.
    void UserPressKey(Form& form, Key key, std::uint32_t delayMs = 0);
    // Clicks the first button whose caption marks `accessKey` with "&",
    // in either case.
    void UserPressAlt(Form& form, char accessKey, std::uint32_t delayMs = 0);
    void UserCloseBox(Form& form, std::uint32_t delayMs = 0);
    // Chooses the item in the form's system menu.
    void UserChoose(Form& form, MenuItem& item, std::uint32_t delayMs = 0);
    // The combination pressed while another program has the focus: it
    // reaches the form that holds it, and nothing when another program does.
    void UserPressGlobalKey(const KeyChord& chord, std::uint32_t delayMs = 0);
    // The user logs off or shuts down: every form hears onEndSession, a
    // modal one's owner too, and the program ends with no close.
    void EndSession(std::uint32_t delayMs = 0);
    // Another program takes the combination before this one asks for it.
    void HoldGlobalKeyElsewhere(const KeyChord& chord);

    // The system's notice that something in `folder` changed, given to every
    // watch on that folder now (from a posted step: at a simulated moment).
    void RaiseFolderChange(const platform::NativePath& folder);
    // Whether the system gives folder notices at all (it does unless set);
    // without, SetFolder refuses every folder from then on, as for a share.
    void SetFolderNotices(bool given);

    // Counts for checking that nothing spins.
    std::uint64_t WaitCalls() const;
    std::uint64_t ProcessCalls() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// What a test can read back that the interface does not show. Each takes an
// object of this backend only.
const model::FormModel& ModelOf(const Form& form);  // the icons are the form's own copies
const model::ControlModel& ModelOf(const Control& control);
Panel* ParentOf(const Control& control);
model::PanelLook LookOf(const Panel& panel);
// The tooltip as it shows now: none while the control's list is open.
Text ShownToolTip(const Form& form, const Control& control);
bool IsEditable(const ComboBox& box);
bool ImeOff(const ComboBox& box);
const ImageList* ImagesOf(const ComboBoxEx& box);  // nullptr before SetImages
const Image& ImageAt(const ImageList& images, int index);
// The form's system-menu items, in their order.
std::vector<const MenuItem*> MenuItemsOf(const Form& form);

// What the Win32 view would hand the system for the form's density, in the
// window's pixels; positions of forms stay the screen's.
int WindowDpi(const Form& form);
Bounds WindowClientArea(const Form& form);  // left and top 0
int WindowFontHeight(const Form& form);
Bounds WindowBounds(const Control& control);
// List and drop-down rows; 0 where the system's are kept.
int WindowRowHeight(const Control& control);
// The pictures a ComboBoxEx shows, drawn for its form's density.
std::vector<Image> WindowImages(const ComboBoxEx& box);
// As WM_DPICHANGED: the form moves onto a screen of `dpi` at the place the
// system suggests and is laid out for it.
void SimulateDpiChange(Form& form, int dpi, int left, int top);

}  // namespace widgets::headless
