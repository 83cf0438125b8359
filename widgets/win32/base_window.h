#pragma once
// The window procedure of every window class of ours. The object travels in
// CreateWindowExW's last argument; from WM_NCCREATE to WM_NCDESTROY the
// window keeps it in GWLP_USERDATA. Nothing unwinds through the system.
//
// Derived provides HandleMessage(HWND, UINT, WPARAM, LPARAM) and may hide
// Attach (the window is born), Detach (the window is gone) and Receiving
// (false while the object is being torn down).
#include <windows.h>

#include "widgets/win32/stopped_exception.h"

namespace widgets::win32 {

template <class Derived>
class BaseWindow {
public:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Derived* self = nullptr;
        if (message == WM_NCCREATE) {
            self = static_cast<Derived*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            if (self) self->Attach(window);
        } else {
            self = reinterpret_cast<Derived*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            if (self) self->Detach(window);
            return DefWindowProcW(window, message, wParam, lParam);
        }
        if (!self || !self->Receiving()) return DefWindowProcW(window, message, wParam, lParam);
        try {
            return self->HandleMessage(window, message, wParam, lParam);
        } catch (...) {
            TraceStoppedException(L"a window procedure");
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }

protected:
    void Attach(HWND) {}
    void Detach(HWND) {}
    bool Receiving() const { return true; }
};

}  // namespace widgets::win32
