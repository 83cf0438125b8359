#include <windows.h>
// After windows.h, which it needs.
#include <imm.h>

#include "platform/code_page.h"
#include "widgets/win32/win32_combo_height.h"
#include "widgets/win32/win32_controls.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

namespace {

// A box one can type into draws its text at the top of its edit, which the
// drop-down places at the top of its field: with a font shorter than the
// field the text sits high, unlike the other drop-downs', whose text is
// centred. Lowers the edit's top edge until the line is in the middle of
// the closed box.
void CentreTextOf(HWND box, HWND edit) {
    RECT outer{};
    GetWindowRect(box, &outer);
    RECT field{};
    GetWindowRect(edit, &field);
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    TEXTMETRICW metrics{};
    {
        const platform::WindowDc dc(edit);
        if (!dc) return;
        const SelectGuard font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc.get(), &metrics);
    }
    const int textTop = field.top + format.top;
    const int above = textTop - outer.top;
    const int below = outer.bottom - (textTop + metrics.tmHeight);
    const int lower = (below - above) / 2;
    if (lower <= 0 || lower >= field.bottom - field.top) return;
    POINT corner{field.left, field.top};
    ScreenToClient(box, &corner);
    SetWindowPos(edit, nullptr, corner.x, corner.y + lower, field.right - field.left,
                 field.bottom - field.top - lower, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Win32ComboBox::Win32ComboBox(Win32Form& form, const ComboBoxOptions& options,
                             const model::ControlModel* parent)
    : ComboBoxOf(form, options, parent), imeOff_(options.imeOff) {}

void Win32ComboBox::CreateNative() {
    const DWORD kind = model_.Editable() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
    const HWND box = Create(
        {.className = L"COMBOBOX", .style = WS_VSCROLL | kind, .dropDown = true, .fontInOwnStep = true});
    if (!box) return;
    model_.List().Observe(this);
    model_.Box().Observe(this);
}

void Win32ComboBox::RealizeMore() {
    if (itemsMade_) return;
    FitHeights();
    // Without an input context the input method stays off in the box.
    if (imeOff_) ImmAssociateContextEx(EditOf(Handle()) ? EditOf(Handle()) : Handle(), nullptr, 0);
    ItemsReset();
    if (model_.Editable()) TextChanged();
}

void Win32ComboBox::FitHeights() {
    const HWND box = Handle();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    const bool parts = GetComboBoxInfo(box, &info) != FALSE;
    FitComboHeights(box, parts ? info.hwndList : nullptr, WindowPlace().height,
                    form_.Scale().RowHeight(Model()), Model().rows.visibleItems,
                    form_.Scale().DropDownCreateHeight(Model()));
    if (parts && info.hwndItem) CentreTextOf(box, info.hwndItem);
}

HWND Win32ComboBox::EditOf(HWND box) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(box, &info) ? info.hwndItem : nullptr;
}

void Win32ComboBox::Rescale() {
    if (!Handle()) return;
    const Bounds place = WindowPlace();
    PlaceCombo(Handle(), form_.Font(), place.left, place.top, place.width,
               form_.Scale().DropDownCreateHeight(Model()));
    FitHeights();
}

void Win32ComboBox::StopViewing() {
    model_.List().Observe(nullptr);
    model_.Box().Observe(nullptr);
}

void Win32ComboBox::ItemsReset() {
    itemsMade_ = true;
    ProgramChange change(programChange_);
    const HWND box = Handle();
    const auto& items = model_.List().Items();
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    SendMessageW(box, CB_INITSTORAGE, items.size(), static_cast<LPARAM>(items.size() * 16));
    for (const Text& text : items) {
        const std::wstring wide = platform::ShiftJisToWide(text);
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(model_.List().Choice()), 0);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    NoteChoiceShown();
}

void Win32ComboBox::ItemsInserted(int first, int count) {
    if (!itemsMade_) return;  // made with the rest
    ProgramChange change(programChange_);
    const HWND box = Handle();
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    if (count > 1)
        SendMessageW(box, CB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(count) * 16);
    for (int i = first; i < first + count; ++i) {
        const std::wstring wide = platform::ShiftJisToWide(model_.List().At(i));
        SendMessageW(box, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.c_str()));
    }
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
}

void Win32ComboBox::ItemsRemoved(int first, int count) {
    if (!itemsMade_) return;
    ProgramChange change(programChange_);
    const HWND box = Handle();
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < count; ++i) SendMessageW(box, CB_DELETESTRING, static_cast<WPARAM>(first), 0);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
}

// A drop-down has no message to change an item's text, so the item is replaced. Deleting the
// chosen item loses the selection, which ChoiceChanged then restores.
void Win32ComboBox::ItemChanged(int index) {
    ItemsRemoved(index, 1);
    ItemsInserted(index, 1);
    ChoiceChanged();
}

void Win32ComboBox::ChoiceChanged() {
    if (!itemsMade_) return;
    ProgramChange change(programChange_);
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(model_.List().Choice()), 0);
    NoteChoiceShown();
}

void Win32ComboBox::TextChanged() {
    if (!itemsMade_) return;
    ProgramChange change(programChange_);
    SetWindowTextW(Handle(), platform::ShiftJisToWide(model_.Box().Get().value_or(Text{})).c_str());
    shown_ = ReadWindowText(Handle());
}

// Choosing puts the item's text into an editable box, and none empties it.
void Win32ComboBox::NoteChoiceShown() {
    if (model_.Editable()) shown_ = platform::ShiftJisToWide(model_.Box().Get().value_or(Text{}));
}

void Win32ComboBox::OnCommand(WORD code) {
    wholeRows_.Follow(Handle(), code, Model().rows.visibleItems);
    if (programChange_) return;
    if (code == CBN_SELCHANGE) {
        model_.TakeChoice(static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)));
        NoteChoiceShown();
        if (onSelect) onSelect();
    } else if (code == CBN_EDITCHANGE && model_.Editable()) {
        // Some Shift-JIS pairs come back from UTF-16 as other bytes: while
        // the box shows what the model holds, the model keeps its own bytes.
        std::wstring shown = ReadWindowText(Handle());
        if (shown == shown_) return;
        model_.Box().Take(platform::WideToShiftJis(shown));
        shown_ = std::move(shown);
    }
}

}  // namespace widgets::win32
