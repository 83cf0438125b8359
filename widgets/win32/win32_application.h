#pragma once
// The Win32 backend: native system controls in Unicode windows.
#include <windows.h>

#include <memory>

#include "widgets/widgets.h"

namespace widgets::win32 {

std::unique_ptr<Application> CreateWin32Application(HINSTANCE instance);

// The native windows behind the layer's objects, for tests that check what
// a user sees.
HWND NativeHandle(const Form& form);
HWND NativeHandle(const Control& control);

}  // namespace widgets::win32
