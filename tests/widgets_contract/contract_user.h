#pragma once
// A user at one backend's windows, for the cases every backend must pass
// alike. Each action returns once the program has handled it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/widgets.h"

namespace widgets_contract {

enum class Key { Enter, Escape, Tab, ShiftTab, AltF4, Down };

class ContractUser {
public:
    virtual ~ContractUser() = default;
    virtual widgets::Application& App() = 0;

    // Shows a form that is not modal and makes it the one the keyboard
    // reaches.
    virtual void ShowAndActivate(widgets::Form& form) = 0;
    virtual void Pick(widgets::ComboBox& box, int index) = 0;
    virtual void Pick(widgets::ComboBoxEx& box, int index) = 0;
    virtual void ClickLine(widgets::ListBox& list, int index) = 0;
    virtual void Click(widgets::Button& button) = 0;
    // `typed` as the keyboard sends it, `bytes` the same in Shift-JIS.
    virtual void Type(widgets::Edit& edit, const std::wstring& typed, const Text& bytes) = 0;
    virtual void Type(widgets::ComboBox& editableBox, const std::wstring& typed, const Text& bytes) = 0;
    // Keys go to `form`, whose focused control has them first.
    virtual void Press(widgets::Form& form, Key key) = 0;
    virtual void PressAlt(widgets::Form& form, char accessKey) = 0;
    virtual void CloseBox(widgets::Form& form) = 0;
    // Runs `loop`, which blocks in the program's loop (ShowModal, say),
    // with `script` acting from inside it; `script` must end the loop.
    virtual void While(const std::function<void()>& loop, const std::function<void()>& script) = 0;
};

std::unique_ptr<ContractUser> HeadlessUser();
#ifdef _WIN32
std::unique_ptr<ContractUser> Win32User();
#endif

}  // namespace widgets_contract
