#pragma once
// Heights of a drop-down: its closed field, its rows and its open list.
#include <windows.h>
#include <commctrl.h>

namespace widgets::win32 {

// `list` is the drop-down's own list box, or nullptr when the rows follow
// CB_SETITEMHEIGHT. Makes the closed box `closedHeight` tall and the open
// list `visibleItems` rows of `itemHeight` (0 keeps the system's).
// `placedHeight` is the height the box was last made or placed with, list
// included, or 0 when unknown.
void FitComboHeights(HWND combo, HWND list, int closedHeight, int itemHeight, int visibleItems,
                     int placedHeight = 0);

// Gives a drop-down the form's font and its place for a new density, in
// window pixels; `createHeight` as WindowScale::DropDownCreateHeight gives it.
void PlaceCombo(HWND combo, HFONT font, int left, int top, int width, int createHeight);

// Makes the open list `visibleItems` rows high (0 keeps the usual eight). A
// box last placed `placedHeight` tall, list included, that is already the
// height wanted keeps its list: placing it again costs a millisecond or more
// under Wine, before the palette shows.
void FitOpenList(HWND combo, int visibleItems, int placedHeight = 0);

// Keeps the open list to whole rows as it drops, where a system places it a
// pixel or so off. Held from CBN_DROPDOWN until the list has been placed and
// shown, or at the latest until CBN_CLOSEUP: every insert into a closed list
// moves it too, and a first show's hundreds of entries would pay for the
// measuring, and a pick would pay for every message the list gets.
class WholeRowsFit {
public:
    WholeRowsFit() = default;
    WholeRowsFit(const WholeRowsFit&) = delete;
    WholeRowsFit& operator=(const WholeRowsFit&) = delete;
    ~WholeRowsFit() { Release(); }
    // `code` as the drop-down reports it; any but CBN_DROPDOWN and
    // CBN_CLOSEUP is left alone.
    void Follow(HWND combo, WORD code, int visibleItems);

private:
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    void Fit(HWND list, WINDOWPOS& place) const;
    void Release();

    HWND combo_ = nullptr;
    HWND list_ = nullptr;  // while held
    int rows_ = 0;
};

}  // namespace widgets::win32
