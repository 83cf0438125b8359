#include "widgets/win32/win32_control.h"

#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

NativeChild::NativeChild(Win32Form& form, const ControlOptions& options, NativeChild* parent)
    : form_(form), name_(options.name), listNumber_(options.listNumber), parent_(parent), id_(form.NextControlId()) {}

NativeChild::~NativeChild() {
    // The derived part is gone already: no message may reach it from here on.
    if (subclassed_ && window_) RemoveWindowSubclass(window_.get(), SubclassProc, 0);
    window_.reset();
}

HWND NativeChild::ParentHandle() const { return parent_ ? parent_->Handle() : form_.Handle(); }

void NativeChild::RealizeForm() const { form_.Realize(); }

HWND NativeChild::Create(const ChildWindowOptions& window) {
    const int height = window.createHeight > 0 ? window.createHeight : window.bounds.height;
    window_.reset(CreateWindowExW(window.exStyle, window.className, window.text.c_str(), WS_CHILD | WS_VISIBLE | window.style,
                                  window.bounds.left, window.bounds.top, window.bounds.width, height, ParentHandle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), form_.Instance(),
                                  window.createParam));
    if (!window_) return nullptr;
    SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font()), FALSE);
    // Tab order is creation order: later siblings go below in the z-order.
    SetWindowPos(window_.get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window_.get();
}

void NativeChild::Subclass() {
    if (window_ && !subclassed_)
        subclassed_ = SetWindowSubclass(window_.get(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void NativeChild::Unsubclass() {
    if (window_ && subclassed_) subclassed_ = RemoveWindowSubclass(window_.get(), SubclassProc, 0) == FALSE;
}

LRESULT NativeChild::SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK NativeChild::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    auto* child = reinterpret_cast<NativeChild*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, 0);
        child->subclassed_ = false;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (child->form_.Destroying()) return DefSubclassProc(window, message, wParam, lParam);
    try {
        return child->SubclassMessage(window, message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's code.
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

void NativeChild::FocusWindow() {
    RealizeForm();
    const HWND target = FocusTarget();
    form_.NoteFocus(target);
    SetFocus(target);
}

bool NativeChild::HasFocus() const { return form_.FocusedControl() == &AsControl(); }

Bounds NativeChild::CurrentBounds() const {
    RealizeForm();
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    MapWindowPoints(HWND_DESKTOP, ParentHandle(), reinterpret_cast<POINT*>(&rect), 2);
    return Bounds{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring ReadWindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace widgets::win32
