#pragma once
// What every native control shares: its window, its name, id and place, and
// the notifications its parent reflects back to it.
//
// A control keeps what the forms see in its model (widgets/model), from its
// creation on; its native window is a view of that model. The form makes
// the windows when it makes its own: each control then mirrors its model
// into the new window and follows the model's changes from there on.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include "widgets/model/control_model.h"
#include "widgets/widgets.h"
#include "widgets/win32/handle.h"

namespace widgets::win32 {

class Win32Form;

struct ChildWindowOptions {
    const wchar_t* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool dropDown = false;  // created taller than it shows, for its open list
    // The font in a step of its own: a drop-down places its list again for it,
    // which under Wine costs as much as a window.
    bool fontInOwnStep = false;
    std::wstring text{};
    void* createParam = nullptr;
};

class NativeChild {
public:
    // The model's parent is the panel that holds the control, or null for
    // the form.
    NativeChild(Win32Form& form, model::ControlModel model);
    virtual ~NativeChild();
    NativeChild(const NativeChild&) = delete;
    NativeChild& operator=(const NativeChild&) = delete;

    HWND Handle() const { return window_.get(); }
    HWND ParentHandle() const;
    // Makes the native window as a view of the model, whole.
    void Realize() {
        if (!window_) CreateNative();
        if (fontDue_) GiveFont();
        while (window_ && !Whole()) RealizeMore();
    }
    // One short step of that, so that input that comes meanwhile waits for
    // one step at most: the window first, then what a control fills it with
    // in steps of its own. True once the control is whole (or its window
    // could not be made).
    bool RealizeStep() {
        if (!window_)
            CreateNative();
        else if (fontDue_)
            GiveFont();
        else
            RealizeMore();
        return !window_ || (!fontDue_ && Whole());
    }
    // Makes the form's windows, for tests that look at the native ones.
    void RealizeForm() const;
    const model::ControlModel& Model() const { return control_; }
    // In the parent's client area, in the forms' pixels.
    Bounds PlacedBounds() const;
    // Where the window goes at the form's density.
    Bounds WindowPlace() const;
    int Id() const { return id_; }
    virtual Control& AsControl() = 0;
    virtual const Control& AsControl() const = 0;
    // The window that takes the keyboard focus for this control.
    virtual HWND FocusTarget() const { return Handle(); }
    virtual bool IsPushButton() const { return false; }
    // The form's density changed: the window takes its place, size, font
    // and rows at the new scale.
    virtual void Rescale();
    // The system destroyed the window along with its top-level window.
    void ForgetWindow() {
        StopViewing();
        (void)window_.release();
        subclassed_ = false;
    }

    // Notifications the parent reflects to the control that sent them.
    virtual void OnCommand(WORD /*code*/) {}
    virtual std::optional<LRESULT> OnControlColor(UINT /*message*/, HDC /*dc*/, HBRUSH /*parentBackground*/) {
        return std::nullopt;
    }

protected:
    // Makes the window, mirrors the model into it and starts following the
    // model.
    virtual void CreateNative() = 0;
    // Controls filled in steps of their own: whether the rest is made, and
    // the next step of it. The others are whole with their window.
    virtual bool Whole() const { return true; }
    virtual void RealizeMore() {}
    // The window is gone: the model must not reach it any more.
    virtual void StopViewing() {}
    // Creates the window with the form's font at the model's place, a tab
    // stop if the model takes the focus; the control owns it from here.
    HWND Create(const ChildWindowOptions& window);
    // Routes the window's own messages through SubclassMessage.
    void Subclass();
    void Unsubclass();
    bool Subclassed() const { return subclassed_; }
    virtual LRESULT SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FocusWindow();
    bool HasFocus() const;

    Win32Form& form_;
    const model::ControlModel control_;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);

    void GiveFont();

    int id_;
    bool subclassed_ = false;
    bool fontDue_ = false;
    UniqueWindow window_;
};

// The Control interface on top of the native child, shared by every kind.
template <class Interface>
class Win32Control : public Interface, public NativeChild {
public:
    template <class Options>
    Win32Control(Win32Form& form, const Options& options, const model::ControlModel* parent)
        : NativeChild(form, model::ModelOf(options, parent)) {}

    const std::string& Name() const override { return control_.name; }
    void SetFocus() override { FocusWindow(); }
    bool Focused() const override { return HasFocus(); }
    Bounds GetBounds() const override { return PlacedBounds(); }
    Control& AsControl() override { return *this; }
    const Control& AsControl() const override { return *this; }
};

std::wstring ReadWindowText(HWND window);

}  // namespace widgets::win32
