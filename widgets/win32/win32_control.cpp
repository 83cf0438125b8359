#include "widgets/win32/win32_control.h"

#include <utility>

#include "widgets/model/window_scale.h"
#include "widgets/win32/stopped_exception.h"
#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

NativeChild::NativeChild(Win32Form& form, model::ControlModel model)
    : form_(form), control_(std::move(model)), id_(form.NextControlId()) {}

NativeChild::~NativeChild() {
    // The derived part is gone already: no message may reach it from here on.
    if (subclassed_ && window_) RemoveWindowSubclass(window_.get(), SubclassProc, 0);
    window_.reset();
}

HWND NativeChild::ParentHandle() const {
    const NativeChild* parent = form_.ChildWithModel(control_.parent);
    return parent ? parent->Handle() : form_.Handle();
}

void NativeChild::RealizeForm() const {
    form_.Realize();
}

Bounds NativeChild::PlacedBounds() const {
    return model::LayoutPlaceOf(form_.Model(), control_);
}

Bounds NativeChild::WindowPlace() const {
    return form_.Scale().PlaceOf(form_.Model(), control_);
}

HWND NativeChild::Create(const ChildWindowOptions& window) {
    const Bounds place = WindowPlace();
    const int height = window.dropDown ? form_.Scale().DropDownCreateHeight(control_) : place.height;
    const DWORD tabStop = control_.TakesFocus() ? WS_TABSTOP : 0;
    window_.reset(CreateWindowExW(
        window.exStyle, window.className, window.text.c_str(), WS_CHILD | WS_VISIBLE | tabStop | window.style,
        place.left, place.top, place.width, height, ParentHandle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), form_.Instance(), window.createParam));
    if (!window_) return nullptr;
    fontDue_ = true;
    if (!window.fontInOwnStep) GiveFont();
    // Tab order is creation order: later siblings go below in the z-order.
    SetWindowPos(window_.get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window_.get();
}

void NativeChild::GiveFont() {
    fontDue_ = false;
    SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font()), FALSE);
}

void NativeChild::Rescale() {
    if (!window_) return;
    const Bounds place = WindowPlace();
    SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font()), FALSE);
    SetWindowPos(window_.get(), nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeChild::Subclass() {
    // The flag takes the call's result, so a failed attempt leaves it false and can be repeated.
    if (window_ && !subclassed_)
        subclassed_ =
            SetWindowSubclass(window_.get(), SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void NativeChild::Unsubclass() {
    // The flag stays true if the removal fails, so the destructor tries again.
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
        TraceStoppedException(L"a control's subclass procedure");
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

void NativeChild::FocusWindow() {
    // A form without windows yet focuses the control when it is shown.
    form_.NoteFocus(this);
    // The target can be a window inside the control, as with the extended drop-down.
    if (const HWND target = FocusTarget()) SetFocus(target);
}

bool NativeChild::HasFocus() const {
    return form_.FocusedControl() == &AsControl();
}

std::wstring ReadWindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // GetWindowTextW also writes a terminator, hence the extra place: "abc" has length 3, needs 4
    // and reports 3 copied. The reported length can exceed the real one, so the count copied
    // decides the final size, and a failed read gives an empty string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace widgets::win32
