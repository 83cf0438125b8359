#include "platform/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Button::Win32Button(Win32Form& form, const ButtonOptions& options, const model::ControlModel* parent)
    : Win32Control(form, options, parent) {}

void Win32Button::CreateNative() {
    const DWORD kind = control_.role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    Create({.className = L"BUTTON", .style = kind, .text = platform::ShiftJisToWide(control_.caption)});
}

void Win32Button::Click() {
    // IsWindowVisible also looks at the parents, so a button on a hidden panel does not click.
    if (!IsWindowEnabled(Handle()) || !IsWindowVisible(Handle())) return;
    if (onClick) onClick(*this);
}

void Win32Button::OnCommand(WORD code) {
    if (code == BN_CLICKED) Click();
}

std::optional<LRESULT> Win32Button::OnControlColor(UINT message, HDC, HBRUSH parentBackground) {
    // The corners around the face show the parent's colour, not the system's.
    if (message != WM_CTLCOLORBTN) return std::nullopt;
    return reinterpret_cast<LRESULT>(parentBackground);
}

}  // namespace widgets::win32
