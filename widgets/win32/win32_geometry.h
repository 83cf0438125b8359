#pragma once
// The one place where the forms' 96-DPI pixels become the window's pixels.
// Every size, row height and font height the Win32 view hands to the system
// passes through the form's scale, which follows the density of the screen
// the window is on. Window positions are the screen's pixels and are not
// scaled.
#include <windows.h>

#include "widgets/window_scale.h"

namespace widgets::win32 {

using widgets::WindowScale;

// The density of the screen before a window exists, and of a window's
// screen; the newer calls are looked up by name, so the program still
// starts on systems without them.
int SystemDpi();
int WindowDpi(HWND window);
// The outer size of a window whose client area is `width` x `height` at `dpi`.
RECT OuterRectForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);
// The caption's icon size at `dpi`.
int SmallIconSize(int dpi);

}  // namespace widgets::win32
