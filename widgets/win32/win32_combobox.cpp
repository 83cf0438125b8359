#include <windows.h>
#include <imm.h>

#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_combo_height.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32ComboBox::Win32ComboBox(Win32Form& form, const ControlOptions& options, NativeChild* parent)
    : Win32Control(form, options, parent), options_(options), editable_(options.editable) {}

void Win32ComboBox::CreateNative() {
    const DWORD kind = editable_ ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
    const HWND box = Create({.className = L"COMBOBOX", .style = WS_TABSTOP | WS_VSCROLL | kind, .bounds = options_.bounds,
                             .createHeight = ComboCreateHeight(options_.bounds.height, options_.itemHeight,
                                                               options_.visibleItems)});
    if (!box) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    const bool parts = GetComboBoxInfo(box, &info) != FALSE;
    FitComboHeights(box, parts ? info.hwndList : nullptr, options_.bounds.height, options_.itemHeight,
                    options_.visibleItems);
    // Without an input context the input method stays off in the box.
    if (options_.imeOff) ImmAssociateContextEx(parts && info.hwndItem ? info.hwndItem : box, nullptr, 0);

    ProgramChange change(programChange_);
    std::vector<Text> kept;
    kept.swap(items_);
    AddItems(kept);
    if (deferredIndex_ >= 0) SetItemIndex(deferredIndex_);
    if (deferredText_) ShowText(*deferredText_);
    deferredText_.reset();
}

void Win32ComboBox::Clear() {
    ProgramChange change(programChange_);
    if (!Deferred()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    items_.clear();
    // Emptying the list empties the box's text too.
    deferredIndex_ = -1;
    deferredText_.reset();
}

bool Win32ComboBox::Append(const Text& text) {
    if (!Deferred()) {
        const std::wstring wide = ToWide(text);
        const LRESULT added = SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        if (added == CB_ERR || added == CB_ERRSPACE) return false;
    }
    items_.push_back(text);
    return true;
}

void Win32ComboBox::AddItem(const Text& text) {
    ProgramChange change(programChange_);
    Append(text);
}

void Win32ComboBox::AddItems(const std::vector<Text>& texts) {
    if (Deferred()) {
        items_.insert(items_.end(), texts.begin(), texts.end());
        return;
    }
    ProgramChange change(programChange_);
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(Handle(), CB_INITSTORAGE, texts.size(), static_cast<LPARAM>(texts.size() * 16));
    for (const Text& text : texts) Append(text);
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32ComboBox::ReplaceItems(const std::vector<Text>& texts) {
    // The palette refills its whole list on every change of the exchange
    // file and after the editor; with thousands of presets, sending only the
    // lines that differ keeps that quick.
    std::size_t same = 0;
    while (same < items_.size() && same < texts.size() && items_[same] == texts[same]) ++same;
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < items_.size() - same && sameAtEnd < texts.size() - same &&
           items_[items_.size() - 1 - sameAtEnd] == texts[texts.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    const std::size_t removed = items_.size() - same - sameAtEnd;
    const std::size_t added = texts.size() - same - sameAtEnd;
    // Each removal moves the lines behind it: past a few, a refill is cheaper.
    constexpr std::size_t MostChangesInPlace = 256;
    if (Deferred() || removed + added > MostChangesInPlace) {
        Clear();
        AddItems(texts);
        return;
    }
    ProgramChange change(programChange_);
    const HWND box = Handle();
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    for (std::size_t i = 0; i < removed; ++i) SendMessageW(box, CB_DELETESTRING, same, 0);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(same),
                 items_.begin() + static_cast<std::ptrdiff_t>(same + removed));
    for (std::size_t i = 0; i < added; ++i) {
        const Text& text = texts[same + i];
        const std::wstring wide = ToWide(text);
        const LRESULT at = SendMessageW(box, CB_INSERTSTRING, same + i, reinterpret_cast<LPARAM>(wide.c_str()));
        if (at == CB_ERR || at == CB_ERRSPACE) break;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(same + i), text);
    }
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
}

int Win32ComboBox::ItemCount() const { return static_cast<int>(items_.size()); }

const Text& Win32ComboBox::Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

int Win32ComboBox::ItemIndex() const {
    // What typing a text does to the choice only the native box knows.
    if (Deferred() && deferredText_) RealizeForm();
    if (Deferred()) return deferredIndex_;
    return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void Win32ComboBox::SetItemIndex(int index) {
    ProgramChange change(programChange_);
    const int chosen = index >= 0 && index < ItemCount() ? index : -1;
    if (Deferred()) {
        // The box shows the chosen item's text, or none.
        deferredIndex_ = chosen;
        deferredText_.reset();
        return;
    }
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

std::optional<Text> Win32ComboBox::GetText() const {
    if (editable_ && Deferred() && deferredText_) return *deferredText_;
    const int chosen = ItemIndex();
    if (!editable_ || Deferred()) return chosen >= 0 ? items_[static_cast<std::size_t>(chosen)] : Text{};
    const std::wstring shown = ReadWindowText(Handle());
    // Some Shift-JIS pairs come back from UTF-16 as other bytes: a text the
    // program set, or a suggestion the user picked, keeps its own bytes.
    if (shown == lastSetWide_) return lastSet_;
    if (chosen >= 0 && shown == ToWide(items_[static_cast<std::size_t>(chosen)]))
        return items_[static_cast<std::size_t>(chosen)];
    return FromWide(shown);
}

void Win32ComboBox::SetText(const Text& text) {
    if (!editable_) {
        int found = -1;
        for (std::size_t i = 0; i < items_.size() && found < 0; ++i)
            if (items_[i] == text) found = static_cast<int>(i);
        SetItemIndex(found);
        return;
    }
    if (Deferred()) {
        deferredText_ = text;
        return;
    }
    ShowText(text);
}

void Win32ComboBox::ShowText(const Text& text) {
    ProgramChange change(programChange_);
    SetWindowTextW(Handle(), ToWide(text).c_str());
    lastSet_ = text;
    lastSetWide_ = ReadWindowText(Handle());
}

void Win32ComboBox::OnCommand(WORD code) {
    // CBN_SELCHANGE comes from the user's pick only; CB_SETCURSEL sends none.
    if (code == CBN_SELCHANGE && !programChange_ && onSelect) onSelect();
}

}  // namespace widgets::win32
