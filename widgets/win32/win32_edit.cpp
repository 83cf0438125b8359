#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Edit::Win32Edit(Win32Form& form, const ControlOptions& options, HWND parent) : Win32Control(form, options, parent) {
    Create({.className = L"EDIT", .style = WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, .exStyle = WS_EX_CLIENTEDGE,
            .bounds = options.bounds});
    // No length limit (0 means the largest the control supports).
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

std::optional<Text> Win32Edit::GetText() const {
    const std::wstring shown = ReadWindowText(Handle());
    // Some Shift-JIS pairs come back from UTF-16 as other bytes; what the
    // program set and nobody changed keeps its own bytes.
    if (shown == lastSetWide_) return lastSet_;
    return FromWide(shown);
}

void Win32Edit::SetText(const Text& text) {
    SetWindowTextW(Handle(), ToWide(text).c_str());
    lastSet_ = text;
    lastSetWide_ = ReadWindowText(Handle());
}

}  // namespace widgets::win32
