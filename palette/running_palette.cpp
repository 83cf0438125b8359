#include "palette/running_palette.h"

#include "platform/single_start.h"

namespace palette {

namespace {

// The mark's values.
const HANDLE Running = reinterpret_cast<HANDLE>(1);
const HANDLE Closing = reinterpret_cast<HANDLE>(2);

struct Search {
    const wchar_t* mark;
    HANDLE state;
    HWND found;
};

BOOL CALLBACK FindMarked(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (GetPropW(window, search.mark) != search.state) return TRUE;
    search.found = window;
    return FALSE;
}

HWND FindMarkedPalette(const std::wstring& exeFolder, HANDLE state) {
    const std::wstring mark = platform::PaletteWindowMark(exeFolder);
    Search search{mark.c_str(), state, nullptr};
    EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

void MarkRunningPalette(HWND palette, const std::wstring& exeFolder) {
    SetPropW(palette, platform::PaletteWindowMark(exeFolder).c_str(), Running);
}

void MarkPaletteClosing(HWND palette, const std::wstring& exeFolder) {
    SetPropW(palette, platform::PaletteWindowMark(exeFolder).c_str(), Closing);
}

void UnmarkPalette(HWND palette, const std::wstring& exeFolder) {
    RemovePropW(palette, platform::PaletteWindowMark(exeFolder).c_str());
}

HWND FindRunningPalette(const std::wstring& exeFolder) {
    return FindMarkedPalette(exeFolder, Running);
}

RunningPalette BringRunningPaletteToFront(const std::wstring& exeFolder, DWORD startingMs, DWORD closingMs) {
    // The first start may hold the mutex before its window is made; a
    // closing palette holds it until its store is written.
    const ULONGLONG start = GetTickCount64();
    HWND palette = FindRunningPalette(exeFolder);
    while (!palette || !IsWindowVisible(palette)) {
        if (!platform::PaletteRunningIn(exeFolder)) return RunningPalette::LetGo;
        const bool closing = FindMarkedPalette(exeFolder, Closing) != nullptr;
        if (GetTickCount64() - start >= (closing ? closingMs : startingMs)) return RunningPalette::NotSeen;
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
    return RunningPalette::BroughtToFront;
}

}  // namespace palette
