#pragma once
// Heights of a drop-down: its closed field, its rows and its open list.
#include <windows.h>
#include <commctrl.h>

namespace widgets::win32 {

// `list` is the drop-down's own list box, or nullptr when the rows follow
// CB_SETITEMHEIGHT. Makes the closed box `closedHeight` tall and the open
// list `visibleItems` rows of `itemHeight` (0 keeps the system's).
void FitComboHeights(HWND combo, HWND list, int closedHeight, int itemHeight, int visibleItems);

// Gives a drop-down the form's font and its place for a new density, in
// window pixels; `createHeight` as WindowScale::DropDownCreateHeight gives it.
void PlaceCombo(HWND combo, HFONT font, int left, int top, int width, int createHeight);

// Makes the open list `visibleItems` rows high (0 keeps the usual eight).
void FitOpenList(HWND combo, int visibleItems);

// Keeps the open list to whole rows as it drops, where a system places it a
// pixel or so off: from CBN_DROPDOWN to CBN_CLOSEUP, which `code` is given
// as the drop-down reports them; any other code is left alone.
void FollowDropNotice(HWND combo, WORD code, int visibleItems);

}  // namespace widgets::win32
