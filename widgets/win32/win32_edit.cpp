#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Edit::Win32Edit(Win32Form& form, const ControlOptions& options, NativeChild* parent)
    : Win32Control(form, options, parent), bounds_(options.bounds) {}

void Win32Edit::CreateNative() {
    if (!Create({.className = L"EDIT", .style = WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, .exStyle = WS_EX_CLIENTEDGE,
                 .bounds = bounds_}))
        return;
    // No length limit (0 means the largest the control supports).
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    if (!lastSet_.empty()) ShowText(lastSet_);
}

std::optional<Text> Win32Edit::GetText() const {
    if (Deferred()) return lastSet_;
    const std::wstring shown = ReadWindowText(Handle());
    // Some Shift-JIS pairs come back from UTF-16 as other bytes; what the
    // program set and nobody changed keeps its own bytes.
    if (shown == lastSetWide_) return lastSet_;
    return FromWide(shown);
}

void Win32Edit::SetText(const Text& text) {
    lastSet_ = text;
    if (!Deferred()) ShowText(text);
}

void Win32Edit::ShowText(const Text& text) {
    SetWindowTextW(Handle(), ToWide(text).c_str());
    lastSetWide_ = ReadWindowText(Handle());
}

}  // namespace widgets::win32
