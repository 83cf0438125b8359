/*
 * Drives forms and controls held in memory, with one shared Simulation supplying the clock, the
 * queue and the set of forms. A user action is not performed when it is called: the call casts the
 * interface to its concrete class, posts a closure with a delay, and the closure acts when the
 * simulation dispatches it. A test therefore queues its steps first and then calls Run, RunFor or
 * RunPending to let them happen. The free functions at the end skip the queue and work on the
 * state at once.
 */
#include <memory>
#include <stdexcept>
#include <utility>

#include "widgets/headless/headless.h"
#include "widgets/headless/headless_controls.h"
#include "widgets/headless/headless_form.h"
#include "widgets/headless/simulation.h"

namespace widgets::headless {

struct HeadlessApplication::State {
    // Shared with the forms, which may outlive the application object.
    std::shared_ptr<Simulation> simulation = std::make_shared<Simulation>();
    Text title;
    // Both counters grow before the simulation is entered, so a step dispatched by that very call
    // already finds it counted.
    std::uint64_t waitCalls = 0;
    std::uint64_t processCalls = 0;
};

namespace {

// Casts an interface to this backend's class and throws if the object is of another kind. The two
// types need not derive from each other: ControlCore is no base of Control, so the cast has to go
// sideways through the complete object, which dynamic_cast can do and static_cast cannot. Callers
// cast before they post, so a wrong object fails in the test's own call and not later in the
// queue.
template <class Concrete, class Interface>
Concrete& Headless(Interface& object) {
    auto* concrete = dynamic_cast<Concrete*>(&object);
    if (concrete == nullptr) {
        throw std::invalid_argument("the object does not belong to the headless backend");
    }
    return *concrete;
}

template <class Concrete, class Interface>
const Concrete& Headless(const Interface& object) {
    const auto* concrete = dynamic_cast<const Concrete*>(&object);
    if (concrete == nullptr) {
        throw std::invalid_argument("the object does not belong to the headless backend");
    }
    return *concrete;
}

// Queues an action that reaches `form` only if a user could reach it then.
void PostAsUser(Simulation& simulation, HeadlessForm& form, std::function<void()> action,
                std::uint32_t delayMs) {
    simulation.Post(
        [alive = form.Liveness(), &form, action = std::move(action)] {
            if (!alive.expired() && form.AcceptsInput()) {
                action();
            }
        },
        delayMs);
}

// Checks editability while the action is being queued, so typing into a choice-only box throws
// from UserType itself and nothing is posted.
HeadlessComboBox& EditableBox(ComboBox& box) {
    auto& concrete = Headless<HeadlessComboBox>(box);
    if (!concrete.Editable()) {
        throw std::invalid_argument("the user cannot type into the choice-only box " + concrete.Name());
    }
    return concrete;
}

}  // namespace

HeadlessApplication::HeadlessApplication() : state_(std::make_unique<State>()) {}

HeadlessApplication::~HeadlessApplication() = default;

void HeadlessApplication::SetTitle(const Text& title) {
    state_->title = title;
}

const Text& HeadlessApplication::Title() const {
    return state_->title;
}

std::unique_ptr<Form> HeadlessApplication::CreateForm(const FormOptions& options) {
    return std::make_unique<HeadlessForm>(state_->simulation, options);
}

std::unique_ptr<ImageList> HeadlessApplication::CreateImageList(int width, int height,
                                                                const std::vector<Image>& images) {
    return std::make_unique<HeadlessImageList>(width, height, images);
}

std::unique_ptr<ImageList> HeadlessApplication::CreateScaledImageList(int width, int height,
                                                                      ImagesForDpi draw) {
    // The constructor calls `draw` straight away for the layout's own DPI, so an exception from it
    // or a wrong picture size surfaces here.
    return std::make_unique<HeadlessImageList>(width, height, std::move(draw));
}

void HeadlessApplication::SetScreenDpi(int dpi) {
    state_->simulation->SetScreenDpi(dpi);
}

void HeadlessApplication::ShowMainForm() {
    HeadlessForm* main = state_->simulation->MainForm();
    if (main == nullptr) {
        throw std::logic_error("there is no main form to show");
    }
    main->Show();
}

void HeadlessApplication::Run() {
    ShowMainForm();
    // The condition is never true, so the loop cannot end through it. Closing the main form ends
    // the program by calling Terminate, as EndSession does; the text describes a run in which
    // nothing more can happen.
    state_->simulation->RunUntil([] { return false; },
                                 "the main form is still open, but nothing is queued and no timer "
                                 "runs: the test never closes it");
}

bool HeadlessApplication::Terminated() const {
    return state_->simulation->Terminated();
}

std::uint32_t HeadlessApplication::TickCount() {
    return state_->simulation->TickCount();
}

void HeadlessApplication::ProcessMessages() {
    ++state_->processCalls;
    state_->simulation->DispatchDue();
}

void HeadlessApplication::WaitForEvent(std::uint32_t timeoutMs) {
    ++state_->waitCalls;
    state_->simulation->Wait(timeoutMs);
}

void HeadlessApplication::SetTickCount(std::uint32_t ticks) {
    state_->simulation->SetTickCount(ticks);
}

void HeadlessApplication::RaiseFolderChange(const platform::NativePath& folder) {
    state_->simulation->RaiseFolderChange(folder);
}

void HeadlessApplication::SetFolderNotices(bool given) {
    state_->simulation->SetFolderNotices(given);
}

void HeadlessApplication::SetWorkAreas(std::vector<Bounds> workAreas) {
    state_->simulation->SetWorkAreas(std::move(workAreas));
}

void HeadlessApplication::RunFor(std::uint32_t milliseconds) {
    state_->simulation->RunFor(milliseconds);
}

void HeadlessApplication::RunPending() {
    // The same dispatch as ProcessMessages, but not counted, so a test can drive the queue without
    // disturbing ProcessCalls.
    state_->simulation->DispatchDue();
}

void HeadlessApplication::Post(std::function<void()> step, std::uint32_t delayMs) {
    // Posted without the form checks of PostAsUser: the step runs whatever the state of the forms,
    // and whatever it captures must still exist when it is due.
    state_->simulation->Post(std::move(step), delayMs);
}

void HeadlessApplication::UserSelect(ComboBox& box, int index, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessComboBox>(box);
    // The target is captured by reference, which holds because the form owns its controls and
    // PostAsUser tests the form first. The index is checked when the step runs, against the items
    // the list has then, so it may name an item that is added after this call.
    PostAsUser(
        *state_->simulation, target.Owner(), [&target, index] { target.UserSelect(index); }, delayMs);
}

void HeadlessApplication::UserOpenList(ComboBox& box, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessComboBox>(box);
    // Opening and closing are told to the owning form, with true here and false in UserCloseList;
    // neither step picks an item.
    PostAsUser(
        *state_->simulation, target.Owner(), [&target] { target.Owner().ListOpened(target, true); }, delayMs);
}

void HeadlessApplication::UserCloseList(ComboBox& box, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessComboBox>(box);
    PostAsUser(
        *state_->simulation, target.Owner(), [&target] { target.Owner().ListOpened(target, false); },
        delayMs);
}

void HeadlessApplication::UserSelect(ComboBoxEx& box, int index, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessComboBoxEx>(box);
    PostAsUser(
        *state_->simulation, target.Owner(), [&target, index] { target.UserSelect(index); }, delayMs);
}

void HeadlessApplication::UserClickLine(ListBox& list, int index, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessListBox>(list);
    PostAsUser(
        *state_->simulation, target.Owner(), [&target, index] { target.UserClickLine(index); }, delayMs);
}

void HeadlessApplication::UserClick(Button& button, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessButton>(button);
    // Goes through the form and not straight to Click, because the form moves the focus to the
    // button before its handler runs.
    PostAsUser(
        *state_->simulation, target.Owner(), [&target] { target.Owner().UserClick(target); }, delayMs);
}

void HeadlessApplication::UserType(Edit& edit, const Text& text, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessEdit>(edit);
    // The text is captured by value, since the caller's string may be gone when the step is due.
    PostAsUser(
        *state_->simulation, target.Owner(), [&target, text] { target.UserType(text); }, delayMs);
}

void HeadlessApplication::UserType(ComboBox& editableBox, const Text& text, std::uint32_t delayMs) {
    auto& target = EditableBox(editableBox);
    PostAsUser(
        *state_->simulation, target.Owner(), [&target, text] { target.UserType(text); }, delayMs);
}

void HeadlessApplication::UserTypeUnencodable(Edit& edit, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessEdit>(edit);
    // An empty optional stands for the unencodable input, which keeps it distinct from a user
    // typing an empty text.
    PostAsUser(
        *state_->simulation, target.Owner(), [&target] { target.UserType(std::nullopt); }, delayMs);
}

void HeadlessApplication::UserTypeUnencodable(ComboBox& editableBox, std::uint32_t delayMs) {
    auto& target = EditableBox(editableBox);
    PostAsUser(
        *state_->simulation, target.Owner(), [&target] { target.UserType(std::nullopt); }, delayMs);
}

void HeadlessApplication::UserFocus(Control& control, std::uint32_t delayMs) {
    auto& target = Headless<ControlCore>(control);
    // A control that does not take the focus leaves it where it was, without an error.
    PostAsUser(
        *state_->simulation, target.Owner(), [&target] { target.Owner().UserFocus(target); }, delayMs);
}

void HeadlessApplication::UserPressKey(Form& form, Key key, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessForm>(form);
    PostAsUser(
        *state_->simulation, target, [&target, key] { target.UserPressKey(key); }, delayMs);
}

void HeadlessApplication::UserPressAlt(Form& form, char accessKey, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessForm>(form);
    PostAsUser(
        *state_->simulation, target, [&target, accessKey] { target.UserPressAlt(accessKey); }, delayMs);
}

void HeadlessApplication::UserCloseBox(Form& form, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessForm>(form);
    PostAsUser(
        *state_->simulation, target, [&target] { target.Close(); }, delayMs);
}

void HeadlessApplication::EndSession(std::uint32_t delayMs) {
    Simulation& simulation = *state_->simulation;
    // Posted directly and not through PostAsUser, which would skip forms blocked by a modal one.
    // The simulation is captured by reference because it holds the queued closure itself; a shared
    // pointer would make it keep itself alive until the step ran.
    simulation.Post(
        [&simulation] {
            // Disabled forms hear it too: the system asks every window.
            const std::vector<HeadlessForm*> forms = simulation.Forms();
            // Loops over a copy, so a form created by an onEndSession handler does not upset the
            // iteration and is not asked itself. Termination follows after the last form has heard
            // of the end.
            for (HeadlessForm* form : forms) form->EndSession();
            simulation.Terminate();
        },
        delayMs);
}

void HeadlessApplication::UserChoose(Form& form, MenuItem& item, std::uint32_t delayMs) {
    auto& target = Headless<HeadlessForm>(form);
    PostAsUser(
        *state_->simulation, target, [&target, &item] { target.UserChoose(item); }, delayMs);
}

void HeadlessApplication::UserPressGlobalKey(const KeyChord& chord, std::uint32_t delayMs) {
    Simulation& simulation = *state_->simulation;
    simulation.Post(
        [&simulation, chord] {
            // A chord held elsewhere reaches no form. Otherwise the forms are tried in order and
            // the first that holds the chord ends the search. No input check is made here: the
            // form passes that state on to the key, so a blocked form still uses up the press.
            if (simulation.HeldElsewhere(chord)) {
                return;
            }
            for (HeadlessForm* form : simulation.Forms()) {
                if (form->PressGlobalKey(chord)) {
                    return;
                }
            }
        },
        delayMs);
}

void HeadlessApplication::HoldGlobalKeyElsewhere(const KeyChord& chord) {
    // Takes effect at once, so it also swallows presses that are already queued but not yet
    // dispatched.
    state_->simulation->HoldKeyElsewhere(chord);
}

std::uint64_t HeadlessApplication::WaitCalls() const {
    return state_->waitCalls;
}

std::uint64_t HeadlessApplication::ProcessCalls() const {
    return state_->processCalls;
}

const model::FormModel& ModelOf(const Form& form) {
    return Headless<HeadlessForm>(form).Model();
}

const model::ControlModel& ModelOf(const Control& control) {
    return Headless<ControlCore>(control).Model();
}

Panel* ParentOf(const Control& control) {
    const ControlCore& core = Headless<ControlCore>(control);
    // The model knows its parent only as another model, so the owning form maps it back to a
    // control. For a control placed directly on the form the parent is null, CoreOf finds no
    // match, and the result is null.
    ControlCore* parent = core.Owner().CoreOf(core.Model().parent);
    return parent == nullptr ? nullptr : dynamic_cast<Panel*>(&parent->AsControl());
}

model::PanelLook LookOf(const Panel& panel) {
    return Headless<HeadlessPanel>(panel).Look();
}

Text ShownToolTip(const Form& form, const Control& control) {
    return Headless<HeadlessForm>(form).ShownToolTip(control);
}

bool IsEditable(const ComboBox& box) {
    return Headless<HeadlessComboBox>(box).Editable();
}

bool ImeOff(const ComboBox& box) {
    return Headless<HeadlessComboBox>(box).ImeOff();
}

const ImageList* ImagesOf(const ComboBoxEx& box) {
    return Headless<HeadlessComboBoxEx>(box).Images();
}

const Image& ImageAt(const ImageList& images, int index) {
    return Headless<HeadlessImageList>(images).At(index);
}

std::vector<const MenuItem*> MenuItemsOf(const Form& form) {
    return Headless<HeadlessForm>(form).MenuItems();
}

}  // namespace widgets::headless

namespace widgets::headless {

namespace {

const model::WindowScale& ScaleOf(const Control& control) {
    return Headless<ControlCore>(control).Owner().Scale();
}

}  // namespace

int WindowDpi(const Form& form) {
    return Headless<HeadlessForm>(form).Scale().Dpi();
}

Bounds WindowClientArea(const Form& form) {
    const auto& concrete = Headless<HeadlessForm>(form);
    return concrete.Scale().ClientArea(concrete.Model());
}

int WindowFontHeight(const Form& form) {
    const auto& concrete = Headless<HeadlessForm>(form);
    return concrete.Scale().FontHeight(concrete.Model());
}

Bounds WindowBounds(const Control& control) {
    const ControlCore& core = Headless<ControlCore>(control);
    // Gives the place in the window at the form's current scale, whereas GetBounds reports the
    // place in layout units.
    return core.Owner().Scale().PlaceOf(core.Owner().Model(), core.Model());
}

int WindowRowHeight(const Control& control) {
    return ScaleOf(control).RowHeight(Headless<ControlCore>(control).Model());
}

std::vector<Image> WindowImages(const ComboBoxEx& box) {
    const ImageList* images = ImagesOf(box);
    // A box without an image list yields an empty result. Otherwise the pictures are those for the
    // DPI of the box's form, which may mean drawing them anew on each call.
    if (images == nullptr) return {};
    return Headless<HeadlessImageList>(*images).DrawnFor(ScaleOf(box).Dpi());
}

void SimulateDpiChange(Form& form, int dpi, int left, int top) {
    // Applied immediately, not queued, and without asking whether the form accepts input.
    Headless<HeadlessForm>(form).ChangeDpi(dpi, left, top);
}

}  // namespace widgets::headless
