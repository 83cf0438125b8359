#pragma once
// The palette running in a folder, as a second start, an import's wait and
// vortale-window meet it (Windows only): the window carries the folder's mark
// (platform/single_start.h) while it holds the folder.
#include <windows.h>

#include "platform/single_start.h"

namespace platform {

// Marks `palette` as the running palette of `folder`.
void MarkRunningPalette(HWND palette, const PaletteFolder& folder);
// Marks it as closing: a new start then waits for it to let the folder go.
void MarkPaletteClosing(HWND palette, const PaletteFolder& folder);
// Takes the mark away once the palette has let the folder go.
void UnmarkPalette(HWND palette, const PaletteFolder& folder);
// The marked palette of `folder` that is not closing, or null.
HWND FindRunningPalette(const PaletteFolder& folder);
// The marked palette of `folder`, running or closing, or null.
HWND FindMarkedPalette(const PaletteFolder& folder);

enum class RunningPalette {
    BroughtToFront,  // a running palette came to the front
    LetGo,           // the palette or the import that held the folder ended or let it go
    NotSeen,         // none showed in time, and the folder is still held
};
// Restores the running palette when minimised and brings it, or the editor
// open over it, to the front. Waits up to `startingMs` for a palette that is
// still starting, and up to `closingMs` for one that is closing, or for an
// import, to let the folder go.
RunningPalette BringRunningPaletteToFront(const PaletteFolder& folder, DWORD startingMs, DWORD closingMs);

}  // namespace platform
