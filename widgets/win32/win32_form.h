#pragma once
// A top-level window of the widget layer and the controls it owns.
//
// A form other than the main one makes its native windows only when it is
// first shown or its native handle is asked for: until then the objects
// hold every state the program gives them (texts, items, choices, place)
// and hand it to the controls when they are made. The hidden editor thus
// costs nothing at start-up.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/widgets.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_control.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

class Win32Application;

class Win32Form final : public Form {
public:
    static constexpr const wchar_t* ClassName = L"VortaleForm";
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    static constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

    Win32Form(Win32Application& application, const FormOptions& options, HWND owner);
    ~Win32Form() override;
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    Text Caption() const override { return caption_; }
    void SetCaption(const Text& caption) override;
    int Left() const override;
    int Top() const override;
    void SetLeft(int left) override;
    void SetTop(int top) override;
    bool Visible() const override;
    bool Enabled() const override;
    void Show() override;
    void ShowModal() override;
    void Close() override;
    Control* FindControl(const std::string& name) override;
    Control* FocusedControl() override;

    Button& AddButton(const ControlOptions& options, Panel* parent) override;
    Label& AddLabel(const ControlOptions& options, Panel* parent) override;
    Panel& AddPanel(const ControlOptions& options, Panel* parent) override;
    Edit& AddEdit(const ControlOptions& options, Panel* parent) override;
    ComboBox& AddComboBox(const ControlOptions& options, Panel* parent) override;
    ComboBoxEx& AddComboBoxEx(const ControlOptions& options, Panel* parent) override;
    ListBox& AddListBox(const ControlOptions& options, Panel* parent) override;
    Timer& AddTimer() override;

    HWND Handle() const { return window_; }
    // Whether the native windows exist; Realize() makes them, once.
    bool Realized() const { return realized_; }
    void Realize();
    HFONT Font() const { return font_.get(); }
    HINSTANCE Instance() const;
    bool Destroying() const { return destroying_; }
    int NextControlId() { return nextId_++; }
    // Remembers the control to focus when the form is next activated.
    void NoteFocus(HWND window) { lastFocus_ = window; }

    // Messages that the form and its panels pass to the control that sent them.
    void HandleCommand(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> ReflectControlColor(UINT message, WPARAM wParam, LPARAM lParam, HBRUSH background);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    template <class T>
    T& Adopt(std::unique_ptr<T> child);
    NativeChild* ParentFor(Panel* parent) const;
    void CreateNativeWindow();
    // Moves a window that no monitor's work area shows onto the nearest one.
    void KeepOnScreen();
    NativeChild* ChildOf(HWND window) const;
    NativeChild* ChildWithId(int id) const;
    Win32Button* ButtonWithRole(ButtonRole role) const;
    Win32Button* EnterTarget();
    HWND FirstTabStop() const;
    void RestoreFocus();
    void MoveFocus(bool backwards);
    void DisableOtherForms();
    void EnableOtherForms();

    Win32Application& application_;
    HWND owner_;
    HWND window_ = nullptr;
    Text caption_;
    int left_;
    int top_;
    int clientWidth_;
    int clientHeight_;
    const Image* iconImage_;
    UniqueFont font_;
    UniqueIcon icon_;
    std::vector<std::unique_ptr<NativeChild>> children_;
    std::vector<std::unique_ptr<Win32Timer>> timers_;
    std::vector<HWND> disabledForModal_;
    HWND lastFocus_ = nullptr;
    int nextId_ = 100;  // clear of IDOK and IDCANCEL
    bool realized_ = false;
    bool modal_ = false;
    bool modalDone_ = false;
    bool closing_ = false;
    bool destroying_ = false;
};

}  // namespace widgets::win32
