/*
 * Keeps one form's state in memory: visibility, focus, controls, timers and keys. Each control
 * lives in controls_ while its model is also entered in model_; searches by name, role or access
 * key ask model_, and CoreOf maps the answer back to the control. Queued user actions arrive here
 * and move the focus, click a button or close the form. A modal display blocks the other forms and
 * runs a nested simulation loop until this one is hidden.
 */
#include "widgets/headless/headless_form.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/unique_handle.h"
#include "widgets/work_area.h"

namespace widgets::headless {

// The scale is taken from the screen once, at creation; ChangeDpi replaces it later.
HeadlessForm::HeadlessForm(std::shared_ptr<Simulation> simulation, const FormOptions& options)
    : FormExtrasOf(options), simulation_(std::move(simulation)), scale_(simulation_->ScreenDpi()) {
    simulation_->AddForm(*this);
}

void HeadlessForm::ChangeDpi(int dpi, int left, int top) {
    scale_ = model::WindowScale(dpi);
    // The place stays the screen's pixels.
    model_.SetLeft(left);
    model_.SetTop(top);
}

HeadlessForm::~HeadlessForm() {
    // Done explicitly so that keys and timers are gone while simulation_ is still held and before
    // the form leaves its list.
    GiveUpKeys();
    timers_.clear();
    simulation_->RemoveForm(*this);
}

bool HeadlessForm::Visible() const {
    return visible_;
}

bool HeadlessForm::Enabled() const {
    return enabled_;
}

void HeadlessForm::Show() {
    if (visible_) {
        return;
    }
    if (onShow) {
        onShow();  // may still place the form: it is not on the screen yet
    }
    // Measured after onShow, so a place or size set by the handler counts. The model is then given
    // the corrected place, and visible_ is still false while the handler runs.
    const Bounds client = scale_.ClientArea(model_);
    const Bounds placed =
        KeepOnWorkArea({model_.Left(), model_.Top(), client.width, client.height}, simulation_->WorkAreas());
    model_.SetLeft(placed.left);
    model_.SetTop(placed.top);
    visible_ = true;
    // A focus set earlier, for instance in onShow, is kept; otherwise the first tab stop gets it.
    if (focused_ == nullptr) {
        const auto stops = TabOrder();
        if (!stops.empty()) {
            focused_ = stops.front();
        }
    }
}

void HeadlessForm::ShowModal() {
    // Already shown, modally or not: there is no second modal display.
    if (visible_) {
        return;
    }
    std::vector<HeadlessForm*> blocked;
    for (HeadlessForm* other : simulation_->Forms()) {
        // Records only the forms this call disables. If B is modal over A and C opens modally over
        // B, C blocks just B, as A is already disabled; ending C frees B, and A stays blocked
        // until B ends.
        if (other != this && other->visible_ && other->enabled_) {
            other->enabled_ = false;
            blocked.push_back(other);
        }
    }
    // Re-enable the others however the modal loop ends, an exception included.
    const platform::ScopeGuard unblock([&blocked] {
        for (HeadlessForm* form : blocked) {
            form->enabled_ = true;
        }
    });
    // A handler may destroy this form while the loop runs. The local copy outlives the form, so
    // both the condition and the code after the loop test it before touching a member.
    const std::weak_ptr<const bool> alive = alive_;
    Show();
    simulation_->RunUntil([this, alive] { return alive.expired() || !visible_; },
                          "a modal form is still open, but nothing is queued and no timer runs: "
                          "the test never closes it");
    // The end of the program also ends the modal display.
    if (!alive.expired()) {
        visible_ = false;
    }
}

void HeadlessForm::Close() {
    // A hidden form has nothing to close, and a close from inside onClose
    // is the same close.
    if (!visible_ || closing_) {
        return;
    }
    closing_ = true;
    // Resets the flag even if onClose throws. In that case the form stays visible and can be
    // closed again.
    const platform::ScopeGuard done([this] { closing_ = false; });
    if (onClose) {
        onClose();
    }
    // Cleared after onClose, so the handler still finds the form visible. This is also what ends
    // the loop in ShowModal.
    visible_ = false;
    HideBalloon();
    if (simulation_->MainForm() == this) {
        simulation_->Terminate();
    }
}

void HeadlessForm::EndSession() {
    if (onEndSession) onEndSession();
}

Control* HeadlessForm::FindControl(const std::string& name) {
    ControlCore* core = CoreOf(model_.Find(name));
    return core == nullptr ? nullptr : &core->AsControl();
}

ControlCore* HeadlessForm::CoreOf(const model::ControlModel* control) const {
    for (const auto& core : controls_) {
        // Compares addresses, not contents: the model sits inside its control, which is held by
        // pointer and so stays put as controls_ grows. A null argument matches nothing and gives
        // null.
        if (&core->Model() == control) {
            return core.get();
        }
    }
    return nullptr;
}

Control* HeadlessForm::FocusedControl() {
    return focused_ == nullptr ? nullptr : &focused_->AsControl();
}

template <class Concrete, class Options>
Concrete& HeadlessForm::Add(const Options& options, Panel* parent) {
    const model::ControlModel* parentModel = nullptr;
    if (parent != nullptr) {
        const auto* core = dynamic_cast<const ControlCore*>(parent);
        // Checked before the control is built, so a refused parent leaves the form unchanged.
        if (core == nullptr || &core->Owner() != this) {
            throw std::invalid_argument("the parent panel of " + options.name + " is not on this form");
        }
        parentModel = &core->Model();
    }
    auto control = std::make_unique<Concrete>(*this, options, parentModel);
    Concrete& added = *control;
    model_.Add(added.Model());
    controls_.push_back(std::move(control));
    return added;
}

Button& HeadlessForm::AddButton(const ButtonOptions& options, Panel* parent) {
    return Add<HeadlessButton>(options, parent);
}

Label& HeadlessForm::AddLabel(const LabelOptions& options, Panel* parent) {
    return Add<HeadlessLabel>(options, parent);
}

Panel& HeadlessForm::AddPanel(const PanelOptions& options, Panel* parent) {
    return Add<HeadlessPanel>(options, parent);
}

Edit& HeadlessForm::AddEdit(const EditOptions& options, Panel* parent) {
    return Add<HeadlessEdit>(options, parent);
}

ComboBox& HeadlessForm::AddComboBox(const ComboBoxOptions& options, Panel* parent) {
    return Add<HeadlessComboBox>(options, parent);
}

ComboBoxEx& HeadlessForm::AddComboBoxEx(const ComboBoxExOptions& options, Panel* parent) {
    return Add<HeadlessComboBoxEx>(options, parent);
}

ListBox& HeadlessForm::AddListBox(const ListBoxOptions& options, Panel* parent) {
    return Add<HeadlessListBox>(options, parent);
}

Timer& HeadlessForm::AddTimer() {
    timers_.push_back(std::make_unique<HeadlessTimer>(*simulation_));
    return *timers_.back();
}

FolderWatch& HeadlessForm::AddFolderWatch() {
    folderWatches_.push_back(std::make_unique<HeadlessFolderWatch>(*simulation_));
    return *folderWatches_.back();
}

void HeadlessForm::MoveFocus(ControlCore& control) {
    if (control.Model().TakesFocus()) {
        focused_ = &control;
    }
}

std::vector<ControlCore*> HeadlessForm::TabOrder() const {
    std::vector<ControlCore*> stops;
    for (const model::ControlModel* stop : model_.TabOrder()) {
        stops.push_back(CoreOf(stop));
    }
    return stops;
}

HeadlessButton* HeadlessForm::ButtonWithRole(ButtonRole role) const {
    // Casting a null pointer gives null, so a role that no control has needs no test of its own.
    return dynamic_cast<HeadlessButton*>(CoreOf(model_.WithRole(role)));
}

void HeadlessForm::MoveFocusBy(int step) {
    const auto stops = TabOrder();
    if (stops.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto current = std::find(stops.begin(), stops.end(), focused_);
    std::ptrdiff_t next = 0;
    if (current == stops.end()) {
        // With no focus, or a focused control that is no longer a stop, Tab starts at the first
        // stop and Shift+Tab at the last.
        next = step > 0 ? 0 : count - 1;
    } else {
        // The count is added because % keeps the sign of a negative number: with 3 stops, going
        // back from stop 0 gives (0 - 1 + 3) % 3 = 2, and going on from stop 2 gives (2 + 1 + 3) %
        // 3 = 0.
        next = ((current - stops.begin()) + step + count) % count;
    }
    focused_ = stops[static_cast<std::size_t>(next)];
}

void HeadlessForm::UserClick(HeadlessButton& button) {
    MoveFocus(button);  // a click focuses the button before it acts
    button.Click();
}

void HeadlessForm::UserFocus(ControlCore& control) {
    MoveFocus(control);
}

void HeadlessForm::UserPressKey(Key key) {
    switch (key) {
        case Key::Enter:
            // A focused button takes Enter ahead of the default button. Clicks made by key do not
            // move the focus, unlike UserClick.
            if (auto* focusedButton = dynamic_cast<HeadlessButton*>(focused_)) {
                focusedButton->Click();
            } else if (HeadlessButton* defaultButton = ButtonWithRole(ButtonRole::Default)) {
                defaultButton->Click();
            }
            break;
        case Key::Escape:
            if (HeadlessButton* cancelButton = ButtonWithRole(ButtonRole::Cancel)) {
                cancelButton->Click();
            }
            break;
        case Key::Tab:
            MoveFocusBy(1);
            break;
        case Key::ShiftTab:
            MoveFocusBy(-1);
            break;
        case Key::AltF4:
            Close();
            break;
        case Key::Down:
        case Key::Up:
            if (focused_ != nullptr) {
                // Controls that do not override UserArrow ignore the key.
                focused_->UserArrow(key == Key::Down ? 1 : -1);
            }
            break;
    }
}

void HeadlessForm::UserPressAlt(char accessKey) {
    if (auto* button = dynamic_cast<HeadlessButton*>(CoreOf(model_.WithAccessKey(accessKey)))) {
        button->Click();
    }
}

void HeadlessForm::UserChoose(MenuItem& item) {
    for (const auto& own : menuItems_) {
        if (own.get() == &item) {
            own->Choose();
            return;
        }
    }
    throw std::invalid_argument("the menu item is not on this form");
}

std::vector<const MenuItem*> HeadlessForm::MenuItems() const {
    std::vector<const MenuItem*> items;
    for (const auto& item : menuItems_) {
        items.push_back(item.get());
    }
    return items;
}

bool HeadlessForm::PressGlobalKey(const KeyChord& chord) {
    for (const auto& key : keys_) {
        if (key->Held() && key->Chord() == chord) {
            // The press counts as taken even when the form accepts no input, so the caller offers
            // it to no other form; the key is told the state and decides what to do.
            key->Press(AcceptsInput());
            return true;
        }
    }
    return false;
}

// Returns whether the key is held afterwards, hence false for a release.
bool HeadlessForm::ClaimKey(const model::GlobalKeyModel& key, bool take) {
    if (!take) {
        simulation_->ReleaseKey(key.Chord());
        return false;
    }
    return simulation_->ClaimKey(key.Chord());
}

}  // namespace widgets::headless
