#pragma once
// Owners of window and GDI handles, and scoped guards for GDI state.
#include <windows.h>
#include <commctrl.h>

#include <type_traits>

#include "platform/unique_handle.h"

namespace widgets::win32 {

using platform::UniqueHandle;

// How each kind of handle the widget layer owns is let go, in one place.
// The system's functions are not constant expressions (they are imported),
// so the owner is given this instead.
template <typename T>
void Release(T handle) {
    if constexpr (std::is_same_v<T, HICON>) {
        ::DestroyIcon(handle);
    } else if constexpr (std::is_same_v<T, HIMAGELIST>) {
        ::ImageList_Destroy(handle);
    } else if constexpr (std::is_same_v<T, HWND>) {
        ::DestroyWindow(handle);
    } else if constexpr (std::is_same_v<T, HDC>) {
        ::DeleteDC(handle);  // memory DCs; a window's DC is platform::WindowDc
    } else {
        static_assert(std::is_same_v<T, HFONT> || std::is_same_v<T, HBITMAP> || std::is_same_v<T, HBRUSH>);
        ::DeleteObject(handle);
    }
}

template <typename T>
using Unique = UniqueHandle<T, &Release<T>>;
using UniqueFont = Unique<HFONT>;
using UniqueBitmap = Unique<HBITMAP>;
using UniqueBrush = Unique<HBRUSH>;
using UniqueIcon = Unique<HICON>;
using UniqueImageList = Unique<HIMAGELIST>;
using UniqueWindow = Unique<HWND>;
using UniqueMemoryDc = Unique<HDC>;

// A GDI object must not be deleted while selected: declare the guard after the object's owner, so
// that it is destroyed first and puts the old object back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
    ~SelectGuard() {
        if (old_) ::SelectObject(dc_, old_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

class PaintGuard {
public:
    // For WM_PAINT only: BeginPaint also validates the update region, without which the message
    // would keep coming.
    explicit PaintGuard(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintGuard() { ::EndPaint(window_, &paint_); }
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace widgets::win32
