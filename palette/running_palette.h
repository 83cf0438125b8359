#pragma once
// The palette already running in this folder, as a second start meets it
// (Windows only; the mutex and the names are in platform/single_start.h).
#include <windows.h>

#include <string>

namespace palette {

// Marks `palette` as the running palette of `exeFolder`.
void MarkRunningPalette(HWND palette, const std::wstring& exeFolder);
// Marks it as closing: a new start then waits for it to let the folder go.
void MarkPaletteClosing(HWND palette, const std::wstring& exeFolder);
// Takes the mark away once the palette has let the folder go.
void UnmarkPalette(HWND palette, const std::wstring& exeFolder);
// The marked palette of `exeFolder` that is not closing, or null.
HWND FindRunningPalette(const std::wstring& exeFolder);

enum class RunningPalette {
    BroughtToFront,  // a running palette came to the front
    LetGo,           // the palette that held the folder ended or let it go
    NotSeen,         // none showed in time, and the folder is still held
};
// Restores the running palette when minimised and brings it, or the editor
// open over it, to the front. Waits up to `startingMs` for a palette that is
// still starting, and up to `closingMs` for one that is closing to let the
// folder go.
RunningPalette BringRunningPaletteToFront(const std::wstring& exeFolder, DWORD startingMs, DWORD closingMs);

}  // namespace palette
