/*
 * Plays the user of the headless backend by calling the application's own User functions, so no
 * real input device is involved. Actions on controls and keys go through Now, which calls the
 * function and then processes messages, so their handlers have run when the call returns. A
 * blocking loop takes another road: While posts its script and leaves it to the loop to run it.
 */
#include "tests/widgets_contract/contract_user.h"
#include "widgets/headless/headless.h"

namespace widgets_contract {
namespace {

using widgets::headless::HeadlessApplication;

class Headless final : public ContractUser {
public:
    widgets::Application& App() override { return app_; }

    void ShowAndActivate(widgets::Form& form) override { form.Show(); }
    void Pick(widgets::ComboBox& box, int index) override {
        Now([&] { app_.UserSelect(box, index); });
    }
    void Pick(widgets::ComboBoxEx& box, int index) override {
        Now([&] { app_.UserSelect(box, index); });
    }
    void ClickLine(widgets::ListBox& list, int index) override {
        Now([&] { app_.UserClickLine(list, index); });
    }
    void Click(widgets::Button& button) override {
        Now([&] { app_.UserClick(button); });
    }
    void Type(widgets::Edit& edit, const std::wstring&, const Text& bytes) override {
        Now([&] { app_.UserType(edit, bytes); });
    }
    void Type(widgets::ComboBox& editableBox, const std::wstring&, const Text& bytes) override {
        Now([&] { app_.UserType(editableBox, bytes); });
    }
    void Press(widgets::Form& form, Key key) override {
        using widgets::headless::Key;
        // Indexed by the contract's Key, so the entries must keep the order of that enum: Key::Tab
        // has the value 2 and picks the third entry.
        static constexpr Key keys[] = {Key::Enter,    Key::Escape, Key::Tab,
                                       Key::ShiftTab, Key::AltF4,  Key::Down};
        Now([&] { app_.UserPressKey(form, keys[static_cast<int>(key)]); });
    }
    void PressAlt(widgets::Form& form, char accessKey) override {
        Now([&] { app_.UserPressAlt(form, accessKey); });
    }
    void CloseBox(widgets::Form& form) override {
        Now([&] { app_.UserCloseBox(form); });
    }
    void While(const std::function<void()>& loop, const std::function<void()>& script) override {
        // Posted before the loop starts, because loop() does not come back until the script has
        // ended it.
        app_.Post(script);
        loop();
    }

private:
    // Queues the action and runs what is due, the action included.
    void Now(const std::function<void()>& queue) {
        queue();
        app_.ProcessMessages();
    }

    HeadlessApplication app_;
};

}  // namespace

std::unique_ptr<ContractUser> HeadlessUser() {
    return std::make_unique<Headless>();
}

}  // namespace widgets_contract
