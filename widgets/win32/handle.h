#pragma once
// Move-only owners for Win32 handles and scoped guards for GDI state.
#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace widgets::win32 {

template <typename T>
T NullHandle() {
    return T{};
}
// Not a constant expression, so it cannot be a template argument itself.
inline HANDLE InvalidFileHandle() { return INVALID_HANDLE_VALUE; }

template <typename T, auto Close, auto Invalid = &NullHandle<T>>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T value) : value_(value) {}
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Invalid(); }
    [[nodiscard]] T release() { return std::exchange(value_, Invalid()); }
    // Keeps GetLastError intact, so error paths report the real cause.
    void reset(T value = Invalid()) {
        const DWORD lastError = GetLastError();
        if (value_ != Invalid()) Close(value_);
        value_ = value;
        SetLastError(lastError);
    }
    // For out-parameters: resets first.
    T* put() {
        reset();
        return &value_;
    }

private:
    T value_ = Invalid();
};

inline void CloseFileHandle(HANDLE h) { ::CloseHandle(h); }
inline void DeleteGdiFont(HFONT h) { ::DeleteObject(h); }
inline void DeleteGdiBitmap(HBITMAP h) { ::DeleteObject(h); }
inline void DeleteGdiBrush(HBRUSH h) { ::DeleteObject(h); }
inline void DestroyIconHandle(HICON h) { ::DestroyIcon(h); }
inline void DestroyImageListHandle(HIMAGELIST h) { ::ImageList_Destroy(h); }
inline void DestroyWindowHandle(HWND h) { ::DestroyWindow(h); }
inline void DeleteMemoryDc(HDC h) { ::DeleteDC(h); }

using UniqueFile = UniqueHandle<HANDLE, CloseFileHandle, &InvalidFileHandle>;
using UniqueFont = UniqueHandle<HFONT, DeleteGdiFont>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteGdiBitmap>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteGdiBrush>;
using UniqueIcon = UniqueHandle<HICON, DestroyIconHandle>;
using UniqueImageList = UniqueHandle<HIMAGELIST, DestroyImageListHandle>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindowHandle>;
using UniqueMemoryDc = UniqueHandle<HDC, DeleteMemoryDc>;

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
