#pragma once
// A user at one backend's windows, for the cases every backend must pass
// alike. Each action returns once the program has handled it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_pump.h"
#include "widgets/widgets.h"

namespace widgets_contract {

enum class Key { Enter, Escape, Tab, ShiftTab, AltF4, Down };

class ContractUser {
public:
    virtual ~ContractUser() = default;
    virtual widgets::Application& App() = 0;
    // For the cases' own waits, with the windows alive.
    virtual core::EventPump& Pump() = 0;

    // Shows a form that is not modal and makes it the one the keyboard
    // reaches.
    virtual void ShowAndActivate(widgets::Form& form) = 0;
    virtual void Pick(widgets::ComboBox& box, int index) = 0;
    // Opens the drop-down's list, and closes it again with no choice.
    virtual void OpenList(widgets::ComboBox& box) = 0;
    virtual void CloseList(widgets::ComboBox& box) = 0;
    virtual void Pick(widgets::ComboBoxEx& box, int index) = 0;
    virtual void ClickLine(widgets::ListBox& list, int index) = 0;
    virtual void Click(widgets::Button& button) = 0;
    // `typed` as the keyboard sends it, `bytes` the same in Shift-JIS.
    virtual void Type(widgets::Edit& edit, const std::wstring& typed, const core::Text& bytes) = 0;
    virtual void Type(widgets::ComboBox& editableBox, const std::wstring& typed, const core::Text& bytes) = 0;
    // Keys go to `form`, whose focused control has them first.
    virtual void Press(widgets::Form& form, Key key) = 0;
    virtual void PressAlt(widgets::Form& form, char accessKey) = 0;
    virtual void CloseBox(widgets::Form& form) = 0;
    // The program's items of the form's system menu as the user sees them:
    // each caption with "[x]" when checked, else "[ ]", blank-separated;
    // then "Close" when the menu's Close comes next, after a separator.
    virtual std::string SystemMenu(widgets::Form& form) = 0;
    virtual void Choose(widgets::Form& form, widgets::MenuItem& item) = 0;
    // Whether `form` stays above a window of another program that is
    // activated over it.
    virtual bool StaysAbove(widgets::Form& form) = 0;
    // The combination pressed while a window of another program has the
    // focus; returns once the program has had it.
    virtual void PressGlobal(const widgets::KeyChord& chord) = 0;
    // Another program takes the combination, for as long as the user lives.
    virtual void HoldElsewhere(const widgets::KeyChord& chord) = 0;
    // The text the control's tooltip shows, in Shift-JIS; empty for none.
    virtual core::Text ToolTipOf(widgets::Form& form, widgets::Control& control) = 0;
    // The text of the form's balloon as it shows, in Shift-JIS; empty while
    // none shows. (Its title one system draws but does not tell.)
    virtual core::Text BalloonOf(widgets::Form& form) = 0;
    // Returns once everything queued for the program so far has been
    // handled: to show that something did not happen, without a fixed wait.
    virtual void HandleQueued() = 0;
    // As a move onto a screen of `dpi`, at the place the form has now.
    virtual void MoveToDensity(widgets::Form& form, int dpi) = 0;
    // In the window's own pixels: the form's client area, and where a
    // control's window sits in its parent's client area.
    virtual widgets::Bounds WindowClientArea(widgets::Form& form) = 0;
    virtual widgets::Bounds WindowPlace(widgets::Control& control) = 0;
    // Runs `loop`, which blocks in the program's loop (ShowModal, say),
    // with `script` acting from inside it; `script` must end the loop.
    virtual void While(const std::function<void()>& loop, const std::function<void()>& script) = 0;
};

std::unique_ptr<ContractUser> HeadlessUser();
#ifdef _WIN32
std::unique_ptr<ContractUser> Win32User();
#endif

}  // namespace widgets_contract
