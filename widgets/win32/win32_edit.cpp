#include "platform/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Edit::Win32Edit(Win32Form& form, const EditOptions& options, const model::ControlModel* parent)
    : EditOf(form, options, parent) {}

void Win32Edit::CreateNative() {
    if (!Create({.className = L"EDIT", .style = ES_AUTOHSCROLL | ES_LEFT, .exStyle = WS_EX_CLIENTEDGE}))
        return;
    // No length limit (0 means the largest the control supports).
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    TextChanged();
    model_.Observe(this);
}

void Win32Edit::TextChanged() {
    ProgramChange change(programChange_);
    SetWindowTextW(Handle(), platform::ShiftJisToWide(model_.Get().value_or(Text{})).c_str());
    shown_ = ReadWindowText(Handle());
}

void Win32Edit::OnCommand(WORD code) {
    if (code != EN_CHANGE || programChange_) return;
    // Some Shift-JIS pairs come back from UTF-16 as other bytes: while the
    // window shows what the model holds, the model keeps its own bytes.
    std::wstring shown = ReadWindowText(Handle());
    if (shown == shown_) return;
    model_.Take(platform::WideToShiftJis(shown));
    shown_ = std::move(shown);
}

}  // namespace widgets::win32
