/*
 * Lets the contract tests act as the user of the headless application. Clicks, typing, key presses
 * and choices are handed to the application's User calls through Now, which then processes
 * messages, so their effects can be read as soon as the call returns. Queries such as the system
 * menu, tooltip or window place read the state directly and process nothing. One application
 * object is both the App that makes forms and the Pump the tests wait on.
 */
#include "tests/widgets_contract/contract_user.h"
#include "widgets/headless/headless.h"

namespace widgets_contract {
namespace {

using widgets::headless::HeadlessApplication;

class Headless final : public ContractUser {
public:
    widgets::Application& App() override { return app_; }
    core::EventPump& Pump() override { return app_; }

    void ShowAndActivate(widgets::Form& form) override { form.Show(); }
    void Pick(widgets::ComboBox& box, int index) override {
        Now([&] { app_.UserSelect(box, index); });
    }
    void OpenList(widgets::ComboBox& box) override {
        Now([&] { app_.UserOpenList(box); });
    }
    void CloseList(widgets::ComboBox& box) override {
        Now([&] { app_.UserCloseList(box); });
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
    // Only the byte form of the text is used here; the wide form goes unused.
    void Type(widgets::Edit& edit, const std::wstring&, const core::Text& bytes) override {
        Now([&] { app_.UserType(edit, bytes); });
    }
    void Type(widgets::ComboBox& editableBox, const std::wstring&, const core::Text& bytes) override {
        Now([&] { app_.UserType(editableBox, bytes); });
    }
    void Press(widgets::Form& form, Key key) override {
        using widgets::headless::Key;
        // Indexed by the number of the contract's Key, so the entries must keep that enum's order.
        // A key added there needs an entry here, or the index runs past the end.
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
    std::string SystemMenu(widgets::Form& form) override {
        std::string shown;
        for (const widgets::MenuItem* item : widgets::headless::MenuItemsOf(form)) {
            shown += item->Caption() + (item->Checked() ? "[x] " : "[ ] ");
        }
        // With one checked item Keys(&K) this gives "Keys(&K)[x] Close"; with no items, just
        // "Close".
        return shown + "Close";
    }
    void Choose(widgets::Form& form, widgets::MenuItem& item) override {
        Now([&] { app_.UserChoose(form, item); });
    }
    // Kept above every window that is not.
    bool StaysAbove(widgets::Form& form) override { return form.TopMost(); }
    void PressGlobal(const widgets::KeyChord& chord) override {
        Now([&] { app_.UserPressGlobalKey(chord); });
    }
    void HoldElsewhere(const widgets::KeyChord& chord) override { app_.HoldGlobalKeyElsewhere(chord); }
    core::Text ToolTipOf(widgets::Form& form, widgets::Control& control) override {
        return widgets::headless::ShownToolTip(form, control);
    }
    core::Text BalloonOf(widgets::Form& form) override {
        const auto balloon = form.Balloon();
        // No balloon reads as empty text, which is what the tests compare with.
        return balloon ? balloon->text : core::Text{};
    }
    void HandleQueued() override { app_.RunPending(); }
    void MoveToDensity(widgets::Form& form, int dpi) override {
        // The form's own left and top are passed back, so only the density changes.
        widgets::headless::SimulateDpiChange(form, dpi, form.Left(), form.Top());
    }
    widgets::Bounds WindowClientArea(widgets::Form& form) override {
        return widgets::headless::WindowClientArea(form);
    }
    widgets::Bounds WindowPlace(widgets::Control& control) override {
        return widgets::headless::WindowBounds(control);
    }
    void While(const std::function<void()>& loop, const std::function<void()>& script) override {
        // Posted first because the loop, ShowModal for one, may not return until the script has
        // closed the form.
        app_.Post(script);
        loop();
    }

private:
    // Queues the action and runs what is due, the action included.
    void Now(const std::function<void()>& queue) {
        // Called at once and not kept, since the lambdas hold the caller's arguments by reference.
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
