#include "widgets/win32/win32_combo_height.h"

#include "widgets/model/control_model.h"

namespace widgets::win32 {

namespace {

int WindowHeight(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

}  // namespace

void FitOpenList(HWND combo, int visibleItems, int placedHeight) {
    const int rows = model::OpenListRows(visibleItems);
    SendMessageW(combo, CB_SETMINVISIBLE, static_cast<WPARAM>(rows), 0);
    const LRESULT row = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
    if (row == CB_ERR || row <= 0) return;
    // The open list's frame as this system draws it, rather than assumed.
    int listFrame = 2;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(combo, &info) && info.hwndList) {
        RECT client{};
        GetClientRect(info.hwndList, &client);
        listFrame = WindowHeight(info.hwndList) - client.bottom;
    }
    // A drop-down told to be taller than its closed box keeps the surplus
    // as the height of its open list.
    RECT rect{};
    GetWindowRect(combo, &rect);
    const int closed = rect.bottom - rect.top;
    const int wanted = closed + rows * static_cast<int>(row) + listFrame;
    if (wanted == placedHeight) return;
    SetWindowPos(combo, nullptr, 0, 0, rect.right - rect.left, wanted,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WholeRowsFit::Follow(HWND combo, WORD code, int visibleItems) {
    if (code == CBN_CLOSEUP) return Release();
    if (code != CBN_DROPDOWN || list_) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(combo, &info) || !info.hwndList) return;
    combo_ = combo;
    rows_ = model::OpenListRows(visibleItems);
    if (SetWindowSubclass(info.hwndList, ListProc, 0, reinterpret_cast<DWORD_PTR>(this)))
        list_ = info.hwndList;
}

void WholeRowsFit::Release() {
    if (list_) RemoveWindowSubclass(list_, ListProc, 0);
    list_ = nullptr;
}

LRESULT CALLBACK WholeRowsFit::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
    auto& fit = *reinterpret_cast<WholeRowsFit*>(self);
    if (message == WM_NCDESTROY) fit.Release();
    if (message == WM_WINDOWPOSCHANGING) fit.Fit(list, *reinterpret_cast<WINDOWPOS*>(lParam));
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW))
        fit.Release();
    return result;
}

// Some systems drop an image drop-down's list from an inner height they keep
// to themselves, a pixel or so off the one the box shows, so the list is cut
// in its last row. The list is set right as it is placed, from what it really
// is: its rows and its frame. A list the drop-down makes shorter for fewer
// items, or much taller, is left as it is.
void WholeRowsFit::Fit(HWND list, WINDOWPOS& place) const {
    if (place.flags & SWP_NOSIZE) return;
    const LRESULT row = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT items = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (row <= 0 || items < static_cast<LRESULT>(rows_)) return;
    RECT client{};
    GetClientRect(list, &client);
    const int frame = WindowHeight(list) - client.bottom;
    const int wanted = rows_ * static_cast<int>(row) + frame;
    const int off = wanted - place.cy;
    if (off == 0 || off <= -static_cast<int>(row) || off >= static_cast<int>(row)) return;
    // Dropped above the box, the list keeps its lower edge there.
    RECT box{};
    if (!(place.flags & SWP_NOMOVE) && GetWindowRect(combo_, &box) && place.y + place.cy <= box.top)
        place.y -= off;
    place.cy = wanted;
}

void FitComboHeights(HWND combo, HWND list, int closedHeight, int itemHeight, int visibleItems,
                     int placedHeight) {
    if (itemHeight > 0) {
        SendMessageW(combo, CB_SETITEMHEIGHT, 0, itemHeight);
        // Ignored by a drop-down that is not owner-drawn on some systems; its
        // own list takes the height directly.
        if (list) SendMessageW(list, LB_SETITEMHEIGHT, 0, itemHeight);
    }
    FitOpenList(combo, visibleItems, placedHeight);
    if (closedHeight > 0) {
        // Last, as some systems reset a plain drop-down's field to its font's
        // height whenever the box is resized. The field and the frame add up
        // to the closed height; the frame differs between systems, so measure
        // and correct. Some read the field back taller than it was set: step
        // from the value set, not the value read.
        LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        for (int attempt = 0; attempt < 3 && field != CB_ERR; ++attempt) {
            const int shown = WindowHeight(combo);
            if (shown == closedHeight) break;
            field += closedHeight - shown;
            if (field <= 0) break;
            SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        }
    }
}

void PlaceCombo(HWND combo, HFONT font, int left, int top, int width, int createHeight) {
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(combo, nullptr, left, top, width, createHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace widgets::win32
