/*
 * Keeps a top-level window in memory: its controls and timers, the focus, and whether it is shown
 * and enabled. The form is registered with the simulation from construction to destruction, and
 * the simulation's queue drives the modal loop. Keys go to the focused control or to a button
 * found along the tab order, which is worked out afresh from the controls at each use. Showing,
 * closing and modal display meet in one visible flag: Close clears it, and the modal loop ends
 * once it is clear.
 */
#include "widgets/headless/headless_form.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

#include "widgets/model/access_key.h"
#include "widgets/work_area.h"

namespace widgets::headless {

// The scale is read through the member simulation_, because the parameter has already been moved
// from. This relies on simulation_ being declared before scale_.
HeadlessForm::HeadlessForm(std::shared_ptr<Simulation> simulation, const FormOptions& options)
    : FormOf(options),
      simulation_(std::move(simulation)),
      options_(options),
      scale_(simulation_->ScreenDpi()) {
    // Keep our own copy of the icon so the caller's may go away.
    if (options.icon != nullptr) {
        icon_ = *options.icon;
        // The copied options still point at the caller's icon, so the pointer is turned to the
        // form's own copy.
        options_.icon = &*icon_;
    }
    simulation_->AddForm(*this);
}

void HeadlessForm::ChangeDpi(int dpi, int left, int top) {
    scale_ = WindowScale(dpi);
    // The place stays the screen's pixels.
    model_.SetLeft(left);
    model_.SetTop(top);
}

HeadlessForm::~HeadlessForm() {
    // Each timer unregisters itself as it is destroyed, so no tick can reach the form once it has
    // left the simulation.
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
    // Read after onShow, so a place set there counts. The size is scaled to the window's DPI
    // first, and only the left and top of the result are kept.
    const Bounds placed = KeepOnWorkArea({model_.Left(), model_.Top(), scale_.ToWindow(options_.clientWidth),
                                          scale_.ToWindow(options_.clientHeight)},
                                         simulation_->WorkAreas());
    model_.SetLeft(placed.left);
    model_.SetTop(placed.top);
    visible_ = true;
    // A focus set before this point, for instance in onShow, is kept. A form with no tab stop
    // stays without focus.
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
    // Only forms that this call disables are remembered. If form B is modal over A and C is then
    // modal over B, C blocks B alone, so closing C leaves A blocked until B closes.
    std::vector<HeadlessForm*> blocked;
    for (HeadlessForm* other : simulation_->Forms()) {
        if (other != this && other->visible_ && other->enabled_) {
            other->enabled_ = false;
            blocked.push_back(other);
        }
    }
    // Re-enable the others however the modal loop ends, an exception included.
    struct Unblock {
        std::vector<HeadlessForm*>& forms;
        ~Unblock() {
            for (HeadlessForm* form : forms) {
                form->enabled_ = true;
            }
        }
    } unblock{blocked};
    // A handler run by the loop may destroy this form. The condition asks the weak pointer first,
    // so visible_ is not read from a form that is gone.
    const std::weak_ptr<const bool> alive = alive_;
    // Comes after the blocking, so the other forms are already disabled while onShow runs.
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
    // Clears the flag even when onClose throws; the form then stays visible and can be closed
    // again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{closing_};
    if (onClose) {
        onClose();
    }
    visible_ = false;
    // Closing the main form ends the program, which also stops the simulation's running loops.
    if (simulation_->MainForm() == this) {
        simulation_->Terminate();
    }
}

// Controls inside panels are found too, because one list holds them all. When names repeat, the
// one created first is returned.
Control* HeadlessForm::FindControl(const std::string& name) {
    for (const auto& control : controls_) {
        if (control->Options().name == name) {
            return &control->AsControl();
        }
    }
    return nullptr;
}

Control* HeadlessForm::FocusedControl() {
    return focused_ == nullptr ? nullptr : &focused_->AsControl();
}

template <class Concrete>
Concrete& HeadlessForm::Add(const ControlOptions& options, Panel* parent) {
    // A parent must be a panel of this form, since placement and tab order follow the parent
    // pointers among this form's controls.
    if (parent != nullptr) {
        const auto* core = dynamic_cast<const ControlCore*>(parent);
        if (core == nullptr || &core->Owner() != this) {
            throw std::invalid_argument("the parent panel of " + options.name + " is not on this form");
        }
    }
    auto control = std::make_unique<Concrete>(*this, options, parent);
    // Taken before the pointer is moved into the list. The control itself stays put on the heap,
    // so the reference remains valid as the list grows.
    Concrete& added = *control;
    controls_.push_back(std::move(control));
    return added;
}

Button& HeadlessForm::AddButton(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessButton>(options, parent);
}

Label& HeadlessForm::AddLabel(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessLabel>(options, parent);
}

Panel& HeadlessForm::AddPanel(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessPanel>(options, parent);
}

Edit& HeadlessForm::AddEdit(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessEdit>(options, parent);
}

ComboBox& HeadlessForm::AddComboBox(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessComboBox>(options, parent);
}

ComboBoxEx& HeadlessForm::AddComboBoxEx(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessComboBoxEx>(options, parent);
}

ListBox& HeadlessForm::AddListBox(const ControlOptions& options, Panel* parent) {
    return Add<HeadlessListBox>(options, parent);
}

Timer& HeadlessForm::AddTimer() {
    timers_.push_back(std::make_unique<HeadlessTimer>(*simulation_));
    return *timers_.back();
}

Bounds HeadlessForm::PlacedBounds(const ControlCore& control) const {
    const ControlOptions& options = control.Options();
    if (!options.dockBottom) {
        return options.bounds;
    }
    if (control.Parent() != nullptr) {
        // The parent's GetBounds leads back to this method, so a docked control in a docked panel
        // is worked out from the form inward.
        const Bounds parent = control.Parent()->GetBounds();
        return model::FormModel::DockedBottom(options.bounds, parent.width, parent.height);
    }
    return model::FormModel::DockedBottom(options.bounds, model_.ClientWidth(), model_.ClientHeight());
}

void HeadlessForm::MoveFocus(ControlCore& control) {
    // A request for a label or panel is ignored and the focus stays where it was.
    if (control.TakesFocus()) {
        focused_ = &control;
    }
}

// Walks one parent's controls in creation order; a null parent stands for the form itself. If A,
// panel P and B are created on the form and then C on P, the order is A, C, B.
void HeadlessForm::AppendTabStops(const Panel* parent, std::vector<ControlCore*>& stops) const {
    for (const auto& control : controls_) {
        if (control->Parent() != parent) {
            continue;
        }
        if (auto* panel = dynamic_cast<const Panel*>(&control->AsControl())) {
            // A panel's controls are visited where the panel stands.
            AppendTabStops(panel, stops);
        } else if (control->TakesFocus()) {
            stops.push_back(control.get());
        }
    }
}

std::vector<ControlCore*> HeadlessForm::TabOrder() const {
    std::vector<ControlCore*> stops;
    AppendTabStops(nullptr, stops);
    return stops;
}

// When several buttons have the role, the first in tab order wins.
HeadlessButton* HeadlessForm::ButtonWithRole(ButtonRole role) const {
    for (ControlCore* control : TabOrder()) {
        auto* button = dynamic_cast<HeadlessButton*>(control);
        if (button != nullptr && button->Options().role == role) {
            return button;
        }
    }
    return nullptr;
}

void HeadlessForm::MoveFocusBy(int step) {
    const auto stops = TabOrder();
    if (stops.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto current = std::find(stops.begin(), stops.end(), focused_);
    std::ptrdiff_t next = 0;
    // With nothing focused, Tab starts at the first stop and Shift+Tab at the last.
    if (current == stops.end()) {
        next = step > 0 ? 0 : count - 1;
    } else {
        // Adding count keeps the sum from going negative. With 3 stops, Shift+Tab from 0 gives (0
        // - 1 + 3) % 3 = 2, and Tab from 2 gives (2 + 1 + 3) % 3 = 0.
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
            // A focused button takes Enter ahead of the default button. The default button is
            // clicked without moving the focus.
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
                // Controls that do not override UserArrow, such as buttons and edits, ignore the
                // arrows.
                focused_->UserArrow(key == Key::Down ? 1 : -1);
            }
            break;
    }
}

void HeadlessForm::UserPressAlt(char accessKey) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    const auto wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(accessKey)));
    for (ControlCore* control : TabOrder()) {
        auto* button = dynamic_cast<HeadlessButton*>(control);
        // Only buttons are considered, and the first match in tab order is clicked. Unlike
        // UserClick, this leaves the focus where it was.
        if (button != nullptr && model::AccessKeyOf(button->Options().caption) == wanted) {
            button->Click();
            return;
        }
    }
}

}  // namespace widgets::headless
