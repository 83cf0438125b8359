#pragma once
// A top-level window of the widget layer and the controls it owns.
//
// The form and its controls keep what the program gives them in their
// models; the native windows are views of those. A form other than the main
// one makes its windows when it is first shown, or earlier, one window per
// idle moment (Win32Application), so the hidden editor costs nothing at
// start-up and nothing at the click that opens it.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/model/form_extras.h"
#include "widgets/model/form_model.h"
#include "widgets/model/window_scale.h"
#include "widgets/widgets.h"
#include "widgets/win32/base_window.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_control.h"
#include "widgets/win32/win32_controls.h"
#include "widgets/win32/win32_folder_watch.h"
#include "widgets/win32/win32_geometry.h"
#include "widgets/win32/window_classes.h"

namespace widgets::win32 {

class Win32Application;

class Win32Form final : public model::FormExtrasOf<model::FormOf<Form>>, public BaseWindow<Win32Form> {
public:
    static constexpr const wchar_t* ClassName = FormClassName;
    static constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    static constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;
    // The form's own timer, which hides a balloon that has been read.
    static constexpr UINT_PTR BalloonTimerId = 1;
    static constexpr UINT BalloonMs = 6000;
    // Under Wine a window that another program activates is raised over the
    // topmost ones on the screen, though the window list keeps them first; a
    // topmost form therefore looks for another program's activation.
    static constexpr UINT_PTR KeepInViewTimerId = 2;
    static constexpr UINT KeepInViewMs = 200;

    Win32Form(Win32Application& application, const FormOptions& options, HWND owner);
    ~Win32Form() override;
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    bool Visible() const override;
    bool Enabled() const override;
    void Show() override;
    void ShowModal() override;
    void Close() override;
    // WM_ENDSESSION for an ending session.
    void EndSession();
    Control* FindControl(const std::string& name) override;
    Control* FocusedControl() override;

    Button& AddButton(const ButtonOptions& options, Panel* parent) override;
    Label& AddLabel(const LabelOptions& options, Panel* parent) override;
    Panel& AddPanel(const PanelOptions& options, Panel* parent) override;
    Edit& AddEdit(const EditOptions& options, Panel* parent) override;
    ComboBox& AddComboBox(const ComboBoxOptions& options, Panel* parent) override;
    ComboBoxEx& AddComboBoxEx(const ComboBoxExOptions& options, Panel* parent) override;
    ListBox& AddListBox(const ListBoxOptions& options, Panel* parent) override;
    Timer& AddTimer() override;
    FolderWatch& AddFolderWatch() override;

    HWND Handle() const { return window_.get(); }
    // Whether the native windows exist; Realize() makes them, once.
    bool Realized() const { return realized_; }
    void Realize();
    // Makes the next of the form's windows, its own first, then one control:
    // a form made ahead of use between messages keeps input waiting for one
    // control at most. True once all are made.
    bool RealizeStep();
    // The native tips of every control that has one; none while the
    // application defers them.
    void ShowToolTips();
    HFONT Font() const { return font_.get(); }
    const model::WindowScale& Scale() const { return scale_; }
    HINSTANCE Instance() const;
    Win32Application& Application() const { return application_; }
    // The control of this form that the model belongs to, if any.
    NativeChild* ChildWithModel(const model::ControlModel* control) const;
    bool Destroying() const { return destroying_; }
    int NextControlId() { return nextId_++; }
    // Remembers the control to focus when the form is next activated.
    void NoteFocus(NativeChild* child) { lastFocus_ = child; }

    // Messages that the form and its panels pass to the control that sent them.
    void HandleCommand(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> ReflectControlColor(UINT message, WPARAM wParam, LPARAM lParam, HBRUSH background);

private:
    friend class BaseWindow<Win32Form>;
    void Attach(HWND window) { window_ = UniqueWindow(window); }
    void Detach(HWND window);
    bool Receiving() const { return !destroying_; }
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    template <class Concrete, class Options>
    Concrete& Add(const Options& options, Panel* parent);
    void CreateNativeWindow();
    // Moves a window that no monitor's work area shows onto the nearest one.
    void KeepOnScreen();
    NativeChild* ChildOf(HWND window) const;
    // The control whose window is `window` or holds it (the edit inside a
    // drop-down, say).
    NativeChild* ChildContaining(HWND window) const;
    void TakePlaceFromWindow();
    // Sizes the window for its client area at the current scale, keeping
    // `left`, `top`, and remakes what depends on the density.
    void ApplyDpi(int dpi, int left, int top);
    void SizeClientArea(int left, int top);
    void SetIcon();
    void CaptionChanged() override;
    void PlaceChanged() override;
    // Stacking, system menu, system-wide keys and tooltips: win32_form_extras.cpp.
    void TopMostChanged() override;
    void ApplyTopMost();
    void KeepInView();
    void MenuItemAdded(const model::SystemMenuItem& item) override;
    void MenuItemChanged(const model::SystemMenuItem& item) override;
    bool ClaimKey(const model::GlobalKeyModel& key, bool take) override;
    void ToolTipChanged(const Control& control, const Text& text) override;
    void ShowToolTip(const Control& control, const Text& text);
    // What the form's extras need once its window is made, and at a new density.
    void RealizeExtras();
    void RescaleToolTips();
    void BalloonChanged() override;
    bool HandleSystemCommand(WPARAM wParam);
    void HandleHotKey(WPARAM wParam);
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
    model::WindowScale scale_;
    UniqueFont font_;
    UniqueIcon icon_;
    std::vector<std::unique_ptr<NativeChild>> children_;
    UniqueWindow window_;         // the destructor destroys the children's first
    UniqueWindow toolTipWindow_;  // made with the first tooltip
    UniqueWindow balloonWindow_;  // made with the first balloon
    std::vector<std::unique_ptr<Win32Timer>> timers_;
    std::vector<std::unique_ptr<Win32FolderWatch>> folderWatches_;
    std::vector<HWND> disabledForModal_;
    NativeChild* lastFocus_ = nullptr;
    HWND lastForeground_ = nullptr;  // at the last look of a topmost form
    bool raiseAgain_ = false;
    bool toolTipBackPosted_ = false;  // a closed list's tooltip, shown once the pick is handled
    int nextId_ = 100;                // clear of IDOK and IDCANCEL
    std::size_t madeChildren_ = 0;
    bool realized_ = false;
    bool modal_ = false;
    bool modalDone_ = false;
    bool closing_ = false;
    bool destroying_ = false;
};

}  // namespace widgets::win32
