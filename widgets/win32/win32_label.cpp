#include "platform/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Label::Win32Label(Win32Form& form, const LabelOptions& options, const model::ControlModel* parent)
    : Win32Control(form, options, parent) {}

void Win32Label::CreateNative() {
    // One line, clipped at the right: a wider substitute font must not push
    // the last character onto a second line the label has no room for.
    Create({.className = L"STATIC",
            .style = SS_LEFTNOWORDWRAP,
            .text = platform::ShiftJisToWide(control_.caption)});
}

std::optional<LRESULT> Win32Label::OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) {
    if (message != WM_CTLCOLORSTATIC) return std::nullopt;
    // A label sits on its parent's colour (white on the form, grey on a panel).
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(parentBackground);
}

}  // namespace widgets::win32
