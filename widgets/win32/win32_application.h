#pragma once
// The Win32 backend: native system controls in Unicode windows.
#include <windows.h>

#include <memory>

#include "core/event_pump.h"
#include "widgets/widgets.h"

namespace widgets::win32 {

std::unique_ptr<Application> CreateWin32Application(HINSTANCE instance);
// The message loop of an application of this backend, for tests that wait
// with the windows alive.
core::EventPump& MessagePumpOf(Application& application);

// The native windows behind the layer's objects, for tests that check what
// a user sees.
HWND NativeHandle(const Form& form);
HWND NativeHandle(const Control& control);

}  // namespace widgets::win32
