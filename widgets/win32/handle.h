/*
 * Ties each kind of handle to the call that frees it, through a release function named in the
 * owner's type; the guards undo a selection or end painting when their scope ends, also by an
 * exception.
 */
#pragma once
// Owners of window and GDI handles, and scoped guards for GDI state.
#include <windows.h>
#include <commctrl.h>

#include "platform/unique_handle.h"

namespace widgets::win32 {

using platform::UniqueHandle;

inline void DeleteGdiFont(HFONT h) {
    ::DeleteObject(h);
}
inline void DeleteGdiBitmap(HBITMAP h) {
    ::DeleteObject(h);
}
inline void DeleteGdiBrush(HBRUSH h) {
    ::DeleteObject(h);
}
inline void DestroyIconHandle(HICON h) {
    ::DestroyIcon(h);
}
inline void DestroyImageListHandle(HIMAGELIST h) {
    ::ImageList_Destroy(h);
}
// DestroyWindow works only on the thread that created the window, so the owner must let go there.
inline void DestroyWindowHandle(HWND h) {
    ::DestroyWindow(h);
}
inline void DeleteMemoryDc(HDC h) {
    ::DeleteDC(h);
}

using UniqueFont = UniqueHandle<HFONT, DeleteGdiFont>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteGdiBitmap>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteGdiBrush>;
using UniqueIcon = UniqueHandle<HICON, DestroyIconHandle>;
using UniqueImageList = UniqueHandle<HIMAGELIST, DestroyImageListHandle>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindowHandle>;
using UniqueMemoryDc = UniqueHandle<HDC, DeleteMemoryDc>;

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
