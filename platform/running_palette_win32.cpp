#include "platform/running_palette.h"

#include "platform/unique_handle.h"

namespace platform {

namespace {

// The mark's values.
const HANDLE Running = reinterpret_cast<HANDLE>(1);
const HANDLE Closing = reinterpret_cast<HANDLE>(2);

struct Search {
    const wchar_t* mark;
    HANDLE state;  // null: either
    HWND found;
};

BOOL CALLBACK FindMarked(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    const HANDLE state = GetPropW(window, search.mark);
    if (!state || (search.state && state != search.state)) return TRUE;
    search.found = window;
    return FALSE;
}

HWND FindPalette(const PaletteFolder& folder, HANDLE state) {
    const std::wstring mark = folder.WindowMark();
    Search search{mark.c_str(), state, nullptr};
    EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

void MarkRunningPalette(HWND palette, const PaletteFolder& folder) {
    SetPropW(palette, folder.WindowMark().c_str(), Running);
}

void MarkPaletteClosing(HWND palette, const PaletteFolder& folder) {
    SetPropW(palette, folder.WindowMark().c_str(), Closing);
}

void UnmarkPalette(HWND palette, const PaletteFolder& folder) {
    RemovePropW(palette, folder.WindowMark().c_str());
}

HWND FindRunningPalette(const PaletteFolder& folder) {
    return FindPalette(folder, Running);
}

HWND FindMarkedPalette(const PaletteFolder& folder) {
    return FindPalette(folder, nullptr);
}

RunningPalette BringRunningPaletteToFront(const PaletteFolder& folder, DWORD startingMs, DWORD closingMs) {
    // The first start may hold the mutex before its window is made; a
    // closing palette holds it until its store is written, an import until
    // it has written the store.
    const ULONGLONG start = GetTickCount64();
    UniqueKernelHandle waiting;
    HWND palette = FindRunningPalette(folder);
    while (!palette || !IsWindowVisible(palette)) {
        if (!folder.Held()) return RunningPalette::LetGo;
        const bool closing = FindPalette(folder, Closing) != nullptr || folder.ImportUnderWay();
        // While it waits for the folder to be let go, a start says so where
        // another program can see it.
        if (closing && !waiting)
            waiting.reset(CreateEventW(nullptr, TRUE, FALSE, folder.WaitingName().c_str()));
        if (GetTickCount64() - start >= (closing ? closingMs : startingMs)) return RunningPalette::NotSeen;
        Sleep(50);
        palette = FindRunningPalette(folder);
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

}  // namespace platform
