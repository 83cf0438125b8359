#pragma once
// The windows of the palette that runs from a folder, found from outside.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/single_start.h"

namespace vortale_window {

// FOLDER as typed, as the single start knows it.
platform::PaletteFolder PaletteFolderOf(const std::wstring& folder);
// The palette that holds the folder, running or closing: none or one.
std::vector<HWND> PalettesIn(const platform::PaletteFolder& folder);
// The visible form the palette owns: the editor while it is open.
HWND OpenEditorOf(HWND palette);
// The windows of a class inside `parent`, top to bottom, left to right.
std::vector<HWND> DescendantsOfClass(HWND parent, const wchar_t* className);
// The drop-down list that a combo box of that thread shows, when open.
HWND OpenListOf(HWND window);
std::wstring CaptionOf(HWND window);

// Posts WM_CLOSE to an open editor, then to the palette, and waits for its
// process to end.
bool CloseAndWait(HWND palette);

}  // namespace vortale_window
