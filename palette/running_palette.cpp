#include "palette/running_palette.h"

#include "platform/single_start.h"

namespace {

struct Search {
    const wchar_t* mark;
    HWND found;
};

BOOL CALLBACK FindMarked(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (!GetPropW(window, search.mark)) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

void MarkRunningPalette(HWND palette, const std::wstring& exeFolder) {
    SetPropW(palette, platform::PaletteWindowMark(exeFolder).c_str(), reinterpret_cast<HANDLE>(1));
}

HWND FindRunningPalette(const std::wstring& exeFolder) {
    const std::wstring mark = platform::PaletteWindowMark(exeFolder);
    Search search{mark.c_str(), nullptr};
    EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool BringRunningPaletteToFront(const std::wstring& exeFolder, DWORD waitMs) {
    // The first start may hold the mutex before its window is made.
    const ULONGLONG end = GetTickCount64() + waitMs;
    HWND palette = FindRunningPalette(exeFolder);
    while (!palette || !IsWindowVisible(palette)) {
        if (GetTickCount64() >= end) return false;
        Sleep(50);
        palette = FindRunningPalette(exeFolder);
    }
    // Asynchronous, so a palette that does not answer cannot hold this
    // start up; restoring also brings back the editor the palette owns.
    if (IsIconic(palette)) ShowWindowAsync(palette, SW_RESTORE);
    // This start is the one the user just made, so it may hand the front on.
    DWORD owner = 0;
    GetWindowThreadProcessId(palette, &owner);
    AllowSetForegroundWindow(owner);
    SetForegroundWindow(GetLastActivePopup(palette));
    return true;
}
