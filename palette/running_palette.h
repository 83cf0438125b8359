#pragma once
// The palette already running in this folder, as a second start meets it
// (Windows only; the mutex and the names are in platform/single_start.h).
#include <windows.h>

#include <string>

// Marks `palette` as the running palette of `exeFolder`.
void MarkRunningPalette(HWND palette, const std::wstring& exeFolder);
// The marked palette of `exeFolder`, or null.
HWND FindRunningPalette(const std::wstring& exeFolder);
// Restores the running palette when minimised and brings it, or the editor
// open over it, to the front. Waits up to `waitMs` for a palette that is
// still starting; false when none showed by then.
bool BringRunningPaletteToFront(const std::wstring& exeFolder, DWORD waitMs);
