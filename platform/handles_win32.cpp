/*
 * Wraps the Win32 calls for kernel handles and ties a window's device context to an object's
 * lifetime.
 */
#include <windows.h>

#include "platform/unique_handle.h"

namespace platform {

void CloseKernelHandle(void* handle) {
    ::CloseHandle(handle);
}

void* InvalidFileHandle() {
    return INVALID_HANDLE_VALUE;
}

WindowDc::WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}

WindowDc::~WindowDc() {
    if (dc_) ::ReleaseDC(window_, dc_);
}

}  // namespace platform
