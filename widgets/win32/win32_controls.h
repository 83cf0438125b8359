#pragma once
// The native controls behind the widget layer's interface; one source file
// per kind.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "widgets/dpi_scale.h"
#include "widgets/model/control_models.h"
#include "widgets/model/timer_model.h"
#include "widgets/widgets.h"
#include "widgets/win32/base_window.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_combo_height.h"
#include "widgets/win32/win32_control.h"
#include "widgets/win32/window_classes.h"

namespace widgets::win32 {

class Win32Button final : public Win32Control<Button> {
public:
    Win32Button(Win32Form& form, const ButtonOptions& options, const model::ControlModel* parent);
    bool IsPushButton() const override { return true; }
    // A click by mouse, Space, Enter, Escape or access key.
    void Click();
    void OnCommand(WORD code) override;
    std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) override;

private:
    void CreateNative() override;
};

class Win32Label final : public Win32Control<Label> {
public:
    Win32Label(Win32Form& form, const LabelOptions& options, const model::ControlModel* parent);
    std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) override;

private:
    void CreateNative() override;
};

class Win32Panel final : public Win32Control<Panel>, public BaseWindow<Win32Panel> {
public:
    static constexpr const wchar_t* ClassName = PanelClassName;

    Win32Panel(Win32Form& form, const PanelOptions& options, const model::ControlModel* parent);

private:
    friend class BaseWindow<Win32Panel>;
    bool Receiving() const;
    void CreateNative() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window);

    model::PanelLook look_;
    UniqueBrush background_;
};

// Marks a program-made change, so that the notifications it causes are not
// taken for the user's.
class ProgramChange {
public:
    // The old value is restored, not simply cleared, so that scopes can nest. With the flag at
    // false, an outer scope sets true, an inner one saves and restores true, and only the end of
    // the outer one brings back false.
    explicit ProgramChange(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~ProgramChange() { flag_ = old_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    bool& flag_;
    bool old_;
};

class Win32Edit final : public model::EditOf<Win32Control<Edit>>, private model::TextObserver {
public:
    Win32Edit(Win32Form& form, const EditOptions& options, const model::ControlModel* parent);
    void OnCommand(WORD code) override;

private:
    void CreateNative() override;
    // ForgetWindow calls this before it lets go of the handle; a model change after that would
    // otherwise send TextChanged to a dead window.
    void StopViewing() override { model_.Observe(nullptr); }
    // Called once by CreateNative before observing starts, then on changes of the model. A model
    // without a value shows as empty text.
    void TextChanged() override;

    // Read back from the window after a write, so that a later EN_CHANGE compares the control's
    // own text with itself. If the two are equal, the model is left untouched.
    std::wstring shown_;  // the model's text as the window shows it
    bool programChange_ = false;
};

class Win32ComboBox final : public model::ComboBoxOf<Win32Control<ComboBox>>,
                            private model::ListObserver,
                            private model::TextObserver {
public:
    Win32ComboBox(Win32Form& form, const ComboBoxOptions& options, const model::ControlModel* parent);
    void OnCommand(WORD code) override;

private:
    void CreateNative() override;
    void StopViewing() override;
    void ItemsReset() override;
    void ItemsInserted(int first, int count) override;
    void ItemsRemoved(int first, int count) override;
    void ItemChanged(int index) override;
    void ChoiceChanged() override;
    void TextChanged() override;
    void NoteChoiceShown();
    void Rescale() override;
    void FitHeights();
    static HWND EditOf(HWND box);
    // The items in a step after the window's.
    bool Whole() const override { return itemsMade_; }
    void RealizeMore() override;

    bool imeOff_;
    bool itemsMade_ = false;
    std::wstring shown_;  // editable: the model's text as the box shows it
    bool programChange_ = false;
    WholeRowsFit wholeRows_;
};

// Made on first use, so that a form not yet shown holds only the pictures;
// a list drawn for the density makes one native list for each density a
// window asks for.
class Win32ImageList final : public ImageList {
public:
    Win32ImageList(int width, int height, const std::vector<Image>& images);
    Win32ImageList(int width, int height, ImagesForDpi draw);
    int Count() const override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // The list returned stays owned by made_, so callers must not destroy it. Asking for 96 and
    // then 144 dpi with a draw_ function leaves two entries there.
    HIMAGELIST Native(int dpi = LayoutDpi) const;

private:
    struct Made {
        int dpi;
        UniqueImageList list;
    };

    int width_;
    int height_;
    ImagesForDpi draw_;
    mutable std::vector<Image> images_;  // without draw_, until made
    mutable std::vector<Made> made_;
    mutable int count_ = 0;
};

class Win32ComboBoxEx final : public model::ComboBoxExOf<Win32Control<ComboBoxEx>>,
                              private model::ListObserver {
public:
    Win32ComboBoxEx(Win32Form& form, const ComboBoxExOptions& options, const model::ControlModel* parent);
    HWND FocusTarget() const override;
    void OnCommand(WORD code) override;

private:
    void CreateNative() override;
    void StopViewing() override { model_.List().Observe(nullptr); }
    void ItemsReset() override;
    void ItemsInserted(int first, int count) override;
    void ItemsRemoved(int first, int count) override;
    void ItemChanged(int index) override;
    void ChoiceChanged() override;
    void FitHeights();
    void Rescale() override;
    // The pictures and heights in a step after the window's, then the items
    // in steps of ItemsPerStep.
    bool Whole() const override { return !madeItems_; }
    void RealizeMore() override;
    // Empties the window and gives it the pictures and heights.
    void ResetNative();
    void InsertNative(int first, int count);

    bool programChange_ = false;
    // While made in steps: the items the window holds so far, -1 before its
    // pictures; nullopt once whole.
    std::optional<int> madeItems_;
    WholeRowsFit wholeRows_;
};

class Win32ListBox final : public model::ListBoxOf<Win32Control<ListBox>>, private model::ListObserver {
public:
    Win32ListBox(Win32Form& form, const ListBoxOptions& options, const model::ControlModel* parent);
    void OnCommand(WORD code) override;

private:
    void CreateNative() override;
    void StopViewing() override { model_.Observe(nullptr); }
    void ItemsReset() override;
    void ItemsInserted(int first, int count) override;
    void ItemsRemoved(int first, int count) override;
    void ItemChanged(int index) override;
    void ChoiceChanged() override;
    // Mouse presses and releases go to the list's own window and not to its parent, so they can
    // only be followed here, not in OnCommand.
    LRESULT SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void RaiseClick();
    void Rescale() override;

    bool programChange_ = false;
    // From a mouse press in the list to its release.
    bool pressing_ = false;
    bool pressOnLine_ = false;
    bool sawChange_ = false;
};

class Win32Application;
class Win32Timer;

// The hidden window every timer of the application runs on, so that a timer
// ticks whether or not its form has made its windows yet.
class TimerHost final : public BaseWindow<TimerHost> {
public:
    static constexpr const wchar_t* ClassName = TimersClassName;

    explicit TimerHost(Win32Application& application) : application_(application) {}
    // Made at the first timer that starts: a window costs a millisecond or
    // more under Wine.
    HWND Handle();
    UINT_PTR Add(Win32Timer& timer);
    void Remove(UINT_PTR id);
    // While held, timers that are enabled start only once let go.
    void Hold() { held_ = true; }
    void LetGo();
    bool Held() const { return held_; }

private:
    friend class BaseWindow<TimerHost>;
    void Attach(HWND window) { window_ = UniqueWindow(window); }
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<Win32Timer*> timers_;  // id - 1 is the place
    Win32Application& application_;
    UniqueWindow window_;
    bool held_ = false;
};

class Win32Timer final : public Timer {
public:
    explicit Win32Timer(TimerHost& host);
    ~Win32Timer() override;
    // The host keeps a plain pointer to the timer, which a copy would not be registered under.
    // Forms hold timers by unique_ptr, so their addresses stay fixed while the form's list grows.
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    std::uint32_t Interval() const override { return model_.Interval(); }
    void SetInterval(std::uint32_t milliseconds) override;
    bool Enabled() const override { return model_.Enabled(); }
    void SetEnabled(bool enabled) override;
    void Tick() { model_.Tick(onTimer); }
    // Starts the native timer afresh if the model runs.
    void Restart();

private:
    // The host must outlive the timer, which holds only a reference to it.
    TimerHost& host_;
    UINT_PTR id_;
    model::TimerModel model_;
    bool running_ = false;
};

}  // namespace widgets::win32
