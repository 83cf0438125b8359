#pragma once
// A top-level form of the in-memory backend.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/headless/headless.h"
#include "widgets/headless/headless_controls.h"
#include "widgets/headless/headless_folder_watch.h"
#include "widgets/headless/headless_timer.h"
#include "widgets/headless/simulation.h"
#include "widgets/model/form_extras.h"
#include "widgets/model/form_model.h"
#include "widgets/model/window_scale.h"
#include "widgets/widgets.h"

namespace widgets::headless {

class HeadlessForm final : public model::FormExtrasOf<model::FormOf<Form>> {
public:
    HeadlessForm(std::shared_ptr<Simulation> simulation, const FormOptions& options);
    ~HeadlessForm() override;
    HeadlessForm(const HeadlessForm&) = delete;
    HeadlessForm& operator=(const HeadlessForm&) = delete;

    bool Visible() const override;
    bool Enabled() const override;

    void Show() override;
    void ShowModal() override;
    void Close() override;
    void EndSession();

    Control* FindControl(const std::string& name) override;
    Control* FocusedControl() override;

    Button& AddButton(const ButtonOptions& options, Panel* parent = nullptr) override;
    Label& AddLabel(const LabelOptions& options, Panel* parent = nullptr) override;
    Panel& AddPanel(const PanelOptions& options, Panel* parent = nullptr) override;
    Edit& AddEdit(const EditOptions& options, Panel* parent = nullptr) override;
    ComboBox& AddComboBox(const ComboBoxOptions& options, Panel* parent = nullptr) override;
    ComboBoxEx& AddComboBoxEx(const ComboBoxExOptions& options, Panel* parent = nullptr) override;
    ListBox& AddListBox(const ListBoxOptions& options, Panel* parent = nullptr) override;
    Timer& AddTimer() override;
    FolderWatch& AddFolderWatch() override;

    const model::WindowScale& Scale() const { return scale_; }
    // As a move onto a screen of `dpi`, to the place the system suggests.
    void ChangeDpi(int dpi, int left, int top);
    // The control of this form that the model belongs to, if any.
    ControlCore* CoreOf(const model::ControlModel* control) const;
    // Expires when the form is destroyed, so that queued actions on it lapse.
    std::weak_ptr<const bool> Liveness() const { return alive_; }
    // A user can reach the form only while it is shown and not blocked by
    // a modal form.
    bool AcceptsInput() const { return visible_ && enabled_; }

    ControlCore* FocusedCore() const { return focused_; }
    void MoveFocus(ControlCore& control);

    void UserClick(HeadlessButton& button);
    void UserFocus(ControlCore& control);
    void UserPressKey(Key key);
    void UserPressAlt(char accessKey);
    void UserChoose(MenuItem& item);
    std::vector<const MenuItem*> MenuItems() const;
    // The desktop handed the combination over: true when this form holds it.
    bool PressGlobalKey(const KeyChord& chord);

private:
    template <class Concrete, class Options>
    Concrete& Add(const Options& options, Panel* parent);
    std::vector<ControlCore*> TabOrder() const;
    HeadlessButton* ButtonWithRole(ButtonRole role) const;
    void MoveFocusBy(int step);
    bool ClaimKey(const model::GlobalKeyModel& key, bool take) override;

    std::shared_ptr<Simulation> simulation_;  // first: outlives the timers
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    model::WindowScale scale_;
    bool visible_ = false;
    bool closing_ = false;
    bool enabled_ = true;
    std::vector<std::unique_ptr<ControlCore>> controls_;  // creation order
    std::vector<std::unique_ptr<HeadlessTimer>> timers_;
    std::vector<std::unique_ptr<HeadlessFolderWatch>> folderWatches_;
    ControlCore* focused_ = nullptr;
};

}  // namespace widgets::headless
