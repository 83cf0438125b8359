#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32ListBox::Win32ListBox(Win32Form& form, const ControlOptions& options, NativeChild* parent)
    : Win32Control(form, options, parent), bounds_(options.bounds), itemHeight_(options.itemHeight) {}

void Win32ListBox::CreateNative() {
    const HWND list = Create({.className = L"LISTBOX",
                              .style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                              .exStyle = WS_EX_CLIENTEDGE,
                              .bounds = bounds_});
    if (!list) return;
    // After WM_SETFONT, which sets the rows to the font's height.
    if (itemHeight_ > 0) SendMessageW(list, LB_SETITEMHEIGHT, 0, itemHeight_);
    Subclass();
    std::vector<Text> kept;
    kept.swap(items_);
    if (!kept.empty()) AddItems(kept);
    if (deferredIndex_ >= 0) SetItemIndex(deferredIndex_);
}

void Win32ListBox::Clear() {
    ProgramChange change(programChange_);
    if (!Deferred()) SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    items_.clear();
    deferredIndex_ = -1;
}

bool Win32ListBox::Append(const Text& text) {
    if (!Deferred()) {
        const std::wstring wide = ToWide(text);
        const LRESULT added = SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        if (added == LB_ERR || added == LB_ERRSPACE) return false;
    }
    items_.push_back(text);
    return true;
}

void Win32ListBox::AddItem(const Text& text) {
    ProgramChange change(programChange_);
    Append(text);
}

void Win32ListBox::AddItems(const std::vector<Text>& texts) {
    if (Deferred()) {
        items_.insert(items_.end(), texts.begin(), texts.end());
        return;
    }
    ProgramChange change(programChange_);
    std::size_t bytes = 0;
    for (const Text& text : texts) bytes += (text.size() + 1) * sizeof(wchar_t);
    // The list box grows its storage a few lines at a time otherwise.
    SendMessageW(Handle(), LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(bytes));
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    // Under Wine every message through the subclass costs dozens of
    // microseconds: 32766 lines took seconds with it and milliseconds without.
    const bool subclassed = Subclassed();
    Unsubclass();
    for (const Text& text : texts) Append(text);
    if (subclassed) Subclass();
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

int Win32ListBox::ItemCount() const { return static_cast<int>(items_.size()); }

const Text& Win32ListBox::Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

void Win32ListBox::SetItem(int index, const Text& text) {
    if (index < 0 || index >= ItemCount()) return;
    RealizeForm();
    ProgramChange change(programChange_);
    const bool chosen = ItemIndex() == index;
    const std::wstring wide = ToWide(text);
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(Handle(), LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str()));
    if (chosen) SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
    items_[static_cast<std::size_t>(index)] = text;
}

void Win32ListBox::DeleteItem(int index) {
    if (index < 0 || index >= ItemCount()) return;
    // How the choice moves is the native list's to say.
    RealizeForm();
    ProgramChange change(programChange_);
    const bool chosen = ItemIndex() == index;
    SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    // The removed line was the choice: no neighbour takes its place.
    if (chosen) SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    items_.erase(items_.begin() + index);
}

int Win32ListBox::ItemIndex() const {
    if (Deferred()) return deferredIndex_;
    return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void Win32ListBox::SetItemIndex(int index) {
    ProgramChange change(programChange_);
    const int chosen = index >= 0 && index < ItemCount() ? index : -1;
    if (Deferred()) {
        deferredIndex_ = chosen;
        return;
    }
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void Win32ListBox::RaiseClick() {
    if (onClick) onClick();
}

void Win32ListBox::OnCommand(WORD code) {
    if (code != LBN_SELCHANGE || programChange_) return;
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
        const auto hit = static_cast<DWORD>(SendMessageW(window, LB_ITEMFROMPOINT, 0, lParam));
        pressing_ = true;
        pressOnLine_ = HIWORD(hit) == 0 && static_cast<int>(LOWORD(hit)) < ItemCount();
        sawChange_ = false;
        break;
    }
    case WM_LBUTTONUP: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        // A press on the line already chosen changes nothing and so reports
        // nothing, yet it is the user's click.
        if (pressing_) {
            pressing_ = false;
            if (pressOnLine_ || sawChange_) RaiseClick();
        }
        return result;
    }
    case WM_KEYDOWN:
    case WM_KILLFOCUS:
        pressing_ = false;  // a press whose release went elsewhere
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace widgets::win32
