/*
 * Wraps the system push button: the role picks the default or plain style when the window is made,
 * and a click notice ends in Click(), which runs onClick if one is set.
 */
#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Button::Win32Button(Win32Form& form, const ControlOptions& options, NativeChild* parent)
    : Win32Control(form, options, parent), role_(options.role), caption_(options.caption) {}

void Win32Button::CreateNative() {
    const DWORD kind = role_ == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    Create({.className = L"BUTTON", .style = WS_TABSTOP | kind, .bounds = bounds_, .text = ToWide(caption_)});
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
