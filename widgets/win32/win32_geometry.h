#pragma once
// What the system says of densities and frames. The forms' 96-DPI pixels
// become the window's through the form's scale alone
// (widgets/model/window_scale.h), which follows the density of the screen
// the window is on. Window positions are the screen's pixels and are not
// scaled.
#include <windows.h>

namespace widgets::win32 {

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
