#include "platform/code_page.h"
#include "widgets/win32/win32_controls.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

Win32ListBox::Win32ListBox(Win32Form& form, const ListBoxOptions& options, const model::ControlModel* parent)
    : ListBoxOf(form, options, parent) {}

void Win32ListBox::CreateNative() {
    const HWND list = Create({.className = L"LISTBOX",
                              .style = WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                              .exStyle = WS_EX_CLIENTEDGE});
    if (!list) return;
    // After WM_SETFONT, which sets the rows to the font's height.
    if (const int rows = form_.Scale().RowHeight(Model()); rows > 0)
        SendMessageW(list, LB_SETITEMHEIGHT, 0, rows);
    Subclass();
    ItemsReset();
    model_.Observe(this);
}

void Win32ListBox::Rescale() {
    NativeChild::Rescale();
    if (const int rows = form_.Scale().RowHeight(Model()); Handle() && rows > 0)
        SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, rows);
}

void Win32ListBox::ItemsReset() {
    ProgramChange change(programChange_);
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    ItemsInserted(0, model_.Count());
    ChoiceChanged();
}

void Win32ListBox::ItemsInserted(int first, int count) {
    if (count <= 0) return;
    ProgramChange change(programChange_);
    const HWND list = Handle();
    std::size_t bytes = 0;
    for (int i = first; i < first + count; ++i) bytes += (model_.At(i).size() + 1) * sizeof(wchar_t);
    // The list box grows its storage a few lines at a time otherwise.
    SendMessageW(list, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(bytes));
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    // Under Wine every message through the subclass costs dozens of
    // microseconds: 32766 lines took seconds with it and milliseconds without.
    const bool subclassed = Subclassed();
    Unsubclass();
    for (int i = first; i < first + count; ++i) {
        const std::wstring wide = platform::ShiftJisToWide(model_.At(i));
        SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.c_str()));
    }
    if (subclassed) Subclass();
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void Win32ListBox::ItemsRemoved(int first, int count) {
    ProgramChange change(programChange_);
    for (int i = 0; i < count; ++i) SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(first), 0);
}

void Win32ListBox::ItemChanged(int index) {
    ProgramChange change(programChange_);
    const HWND list = Handle();
    const std::wstring wide = platform::ShiftJisToWide(model_.At(index));
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(model_.Choice()), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void Win32ListBox::ChoiceChanged() {
    ProgramChange change(programChange_);
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(model_.Choice()), 0);
}

void Win32ListBox::RaiseClick() {
    if (onClick) onClick();
}

void Win32ListBox::OnCommand(WORD code) {
    if (code != LBN_SELCHANGE || programChange_) return;
    // The model takes the choice before any click is raised, so a handler already reads the new
    // one.
    model_.TakeChoice(static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)));
    // A mouse press reports once, when the button goes up.
    if (pressing_) {
        sawChange_ = true;
        return;
    }
    RaiseClick();
}

LRESULT Win32ListBox::SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // The low word is the line nearest the point and the high word is 0 inside the client
            // area. In an empty list the count check fails for any index.
            const auto hit = static_cast<DWORD>(SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam));
            pressing_ = true;
            pressOnLine_ = HIWORD(hit) == 0 && static_cast<int>(LOWORD(hit)) < model_.Count();
            sawChange_ = false;
            break;
        }
        case WM_LBUTTONUP: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            // A press on the line already chosen changes nothing and so reports
            // nothing, yet it is the user's click.
            if (pressing_) {
                // Cleared before the click, so that a handler which runs its own message loop does
                // not find a press still pending.
                pressing_ = false;
                if (pressOnLine_ || sawChange_) RaiseClick();
            }
            return result;
        }
        case WM_KEYDOWN:
        case WM_KILLFOCUS:
            // With the flag left set, a choice made by the arrow keys would wait in OnCommand for
            // a release that never comes.
            pressing_ = false;  // a press whose release went elsewhere
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace widgets::win32
