#include "widgets/win32/win32_form.h"

#include <stdexcept>
#include <vector>

#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_font.h"
#include "widgets/work_area.h"

#if VORTALE_NATIVE_IMAGES
#include "widgets/win32/native_images.h"
#endif

namespace widgets::win32 {

namespace {

template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Where the window stands when it is not minimised. A minimised window's own
// rectangle is its icon's (-32000 on Windows); the placement keeps the
// restored one, in workspace coordinates for a window that is not a tool
// window: those start at the work area of the window's monitor.
RECT RestoredRect(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!IsIconic(window) || !GetWindowPlacement(window, &placement)) return WindowRect(window);
    RECT rect = placement.rcNormalPosition;
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor))
            OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                       monitor.rcWork.top - monitor.rcMonitor.top);
    }
    return rect;
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& work = info.rcWork;
        reinterpret_cast<std::vector<Bounds>*>(data)->push_back(
            {work.left, work.top, work.right - work.left, work.bottom - work.top});
    }
    return TRUE;
}

std::vector<Bounds> WorkAreas() {
    std::vector<Bounds> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

}  // namespace

Win32Form::Win32Form(Win32Application& application, const FormOptions& options, HWND owner)
    : application_(application),
      owner_(owner),
      caption_(options.caption),
      left_(options.left),
      top_(options.top),
      clientWidth_(options.clientWidth),
      clientHeight_(options.clientHeight),
      iconImage_(options.icon),
      font_(CreateFormFont(options.fontName, options.fontHeight)) {
    // The main form shows at once; the others wait until they are needed.
    if (!owner_) Realize();
}

void Win32Form::Realize() {
    if (realized_) return;
    realized_ = true;
    CreateNativeWindow();
    // In creation order, which is the tab order; a panel comes before the
    // controls it holds.
    for (const auto& child : children_) {
        child->Realize();
        if (!child->Handle()) throw std::runtime_error("cannot create a control");
    }
}

void Win32Form::CreateNativeWindow() {
    RECT outer{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&outer, Style, FALSE, ExStyle);
    // WM_NCCREATE stores the window in window_.
    CreateWindowExW(ExStyle, ClassName, ToWide(caption_).c_str(), Style, left_, top_, outer.right - outer.left,
                    outer.bottom - outer.top, owner_, nullptr, application_.Instance(), this);
    if (!window_) throw std::runtime_error("cannot create a window");

    // The frame a system draws may differ from what AdjustWindowRectEx
    // predicts; the client area is what the layout relies on.
    RECT client{};
    GetClientRect(window_, &client);
    const int missingWidth = clientWidth_ - client.right;
    const int missingHeight = clientHeight_ - client.bottom;
    if (missingWidth != 0 || missingHeight != 0) {
        const RECT rect = WindowRect(window_);
        SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left + missingWidth, rect.bottom - rect.top + missingHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
#if VORTALE_NATIVE_IMAGES
    if (iconImage_) icon_ = CreateNativeIcon(*iconImage_);
    if (icon_) {
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
    }
#endif
}

Win32Form::~Win32Form() {
    destroying_ = true;
    timers_.clear();
    // Reverse creation order: a panel's controls go before the panel.
    while (!children_.empty()) children_.pop_back();
    application_.Forget(*this);
    if (window_) DestroyWindow(window_);
}

HINSTANCE Win32Form::Instance() const { return application_.Instance(); }

void Win32Form::SetCaption(const Text& caption) {
    caption_ = caption;
    if (realized_) SetWindowTextW(window_, ToWide(caption).c_str());
}

int Win32Form::Left() const { return realized_ ? RestoredRect(window_).left : left_; }

int Win32Form::Top() const { return realized_ ? RestoredRect(window_).top : top_; }

void Win32Form::SetLeft(int left) {
    left_ = left;
    if (realized_) SetWindowPos(window_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetTop(int top) {
    top_ = top;
    if (realized_) SetWindowPos(window_, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Form::Visible() const { return realized_ && IsWindowVisible(window_) != FALSE; }

bool Win32Form::Enabled() const { return !realized_ || IsWindowEnabled(window_) != FALSE; }

void Win32Form::Show() {
    Realize();
    if (Visible()) {
        SetForegroundWindow(window_);
        return;
    }
    // First, so that the handler can place the window before it appears.
    if (onShow) onShow();
    // A form hidden while minimised comes back restored, or the user would
    // meet only its icon.
    const bool minimised = IsIconic(window_) != FALSE;
    if (!minimised) KeepOnScreen();
    ShowWindow(window_, minimised ? SW_RESTORE : SW_SHOW);
    if (minimised) KeepOnScreen();
    SetForegroundWindow(window_);
    UpdateWindow(window_);
}

void Win32Form::KeepOnScreen() {
    const RECT rect = WindowRect(window_);
    const Bounds shown{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    const Bounds placed = KeepOnWorkArea(shown, WorkAreas());
    if (placed.left == shown.left && placed.top == shown.top) return;
    left_ = placed.left;
    top_ = placed.top;
    SetWindowPos(window_, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::ShowModal() {
    if (modal_ || Visible()) return;
    Realize();
    const HWND previous = GetActiveWindow();
    modal_ = true;
    modalDone_ = false;
    DisableOtherForms();
    ScopeExit end([this, previous] {
        // Enable and activate the owner before hiding, or the system hands
        // the activation to some other program's window.
        EnableOtherForms();
        HWND back = previous && previous != window_ && IsWindow(previous) ? previous : GetWindow(window_, GW_OWNER);
        if (back && IsWindowVisible(back)) {
            SetActiveWindow(back);
            SetForegroundWindow(back);
        }
        ShowWindow(window_, SW_HIDE);
        modal_ = false;
    });
    Show();
    while (!modalDone_ && !application_.Terminated())
        if (!application_.PumpOne()) break;
}

void Win32Form::Close() {
    if (closing_ || !Visible()) return;
    closing_ = true;
    ScopeExit done([this] { closing_ = false; });
    if (onClose) onClose();
    if (modal_) {
        modalDone_ = true;
        PostMessageW(window_, WM_NULL, 0, 0);  // wakes the modal loop, which hides the form
    } else {
        ShowWindow(window_, SW_HIDE);
    }
    if (application_.IsMainForm(*this)) application_.Terminate();
}

Control* Win32Form::FindControl(const std::string& name) {
    for (const auto& child : children_)
        if (child->AsControl().Name() == name) return &child->AsControl();
    return nullptr;
}

Control* Win32Form::FocusedControl() {
    const HWND focus = GetFocus();
    if (!focus || GetAncestor(focus, GA_ROOT) != window_) return nullptr;
    // The edit inside a drop-down, say, stands for the drop-down.
    for (HWND window = focus; window && window != window_; window = GetParent(window))
        if (NativeChild* child = ChildOf(window)) return &child->AsControl();
    return nullptr;
}

template <class T>
T& Win32Form::Adopt(std::unique_ptr<T> child) {
    T& adopted = *child;
    if (realized_) {
        child->Realize();
        if (!child->Handle()) throw std::runtime_error("cannot create a control");
    }
    children_.push_back(std::move(child));
    return adopted;
}

NativeChild* Win32Form::ParentFor(Panel* parent) const { return parent ? dynamic_cast<NativeChild*>(parent) : nullptr; }

Button& Win32Form::AddButton(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32Button>(*this, options, ParentFor(parent)));
}

Label& Win32Form::AddLabel(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32Label>(*this, options, ParentFor(parent)));
}

Panel& Win32Form::AddPanel(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32Panel>(*this, options, ParentFor(parent)));
}

Edit& Win32Form::AddEdit(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32Edit>(*this, options, ParentFor(parent)));
}

ComboBox& Win32Form::AddComboBox(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32ComboBox>(*this, options, ParentFor(parent)));
}

ComboBoxEx& Win32Form::AddComboBoxEx(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32ComboBoxEx>(*this, options, ParentFor(parent)));
}

ListBox& Win32Form::AddListBox(const ControlOptions& options, Panel* parent) {
    return Adopt(std::make_unique<Win32ListBox>(*this, options, ParentFor(parent)));
}

Timer& Win32Form::AddTimer() {
    // A timer runs on the native window.
    Realize();
    timers_.push_back(std::make_unique<Win32Timer>(window_, timers_.size() + 1));
    return *timers_.back();
}

NativeChild* Win32Form::ChildOf(HWND window) const {
    for (const auto& child : children_)
        if (child->Handle() == window) return child.get();
    return nullptr;
}

NativeChild* Win32Form::ChildWithId(int id) const {
    for (const auto& child : children_)
        if (child->Id() == id) return child.get();
    return nullptr;
}

Win32Button* Win32Form::ButtonWithRole(ButtonRole role) const {
    for (const auto& child : children_)
        if (auto* button = dynamic_cast<Win32Button*>(child.get()); button && button->Role() == role) return button;
    return nullptr;
}

Win32Button* Win32Form::EnterTarget() {
    // Enter presses the push button that has the focus, else the default one.
    if (auto* focused = dynamic_cast<Win32Button*>(FocusedControl())) return focused;
    return ButtonWithRole(ButtonRole::Default);
}

void Win32Form::HandleCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (const auto from = reinterpret_cast<HWND>(lParam)) {
        if (NativeChild* child = ChildOf(from); child && child->Id() == id) {
            child->OnCommand(code);
            return;
        }
    }
    // From the dialog keys: Enter, Escape, or a button the dialog manager
    // could not find because it sits on a panel.
    if (id == IDOK) {
        if (Win32Button* button = EnterTarget()) button->Click();
    } else if (id == IDCANCEL) {
        if (Win32Button* button = ButtonWithRole(ButtonRole::Cancel)) button->Click();
    } else if (code == BN_CLICKED) {
        if (NativeChild* child = ChildWithId(id); child && child->IsPushButton()) child->OnCommand(code);
    }
}

std::optional<LRESULT> Win32Form::ReflectControlColor(UINT message, WPARAM wParam, LPARAM lParam, HBRUSH background) {
    if (NativeChild* child = ChildOf(reinterpret_cast<HWND>(lParam)))
        return child->OnControlColor(message, reinterpret_cast<HDC>(wParam), background);
    return std::nullopt;
}


HWND Win32Form::FirstTabStop() const {
    for (const auto& child : children_) {
        const HWND window = child->Handle();
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        if ((style & WS_TABSTOP) && IsWindowVisible(window) && IsWindowEnabled(window)) return child->FocusTarget();
    }
    return nullptr;
}

void Win32Form::RestoreFocus() {
    HWND target = lastFocus_;
    if (!target || !IsWindow(target) || !IsChild(window_, target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = FirstTabStop();
    if (target) SetFocus(target);
}

void Win32Form::MoveFocus(bool backwards) {
    const HWND next = GetNextDlgTabItem(window_, GetFocus(), backwards ? TRUE : FALSE);
    if (!next) return;
    SetFocus(next);
    // As in a dialog: tabbing into a text box selects its text.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
}

void Win32Form::DisableOtherForms() {
    for (Win32Form* form : application_.Forms()) {
        if (form == this || !form->Visible() || !form->Enabled()) continue;
        EnableWindow(form->Handle(), FALSE);
        disabledForModal_.push_back(form->Handle());
    }
}

void Win32Form::EnableOtherForms() {
    for (HWND window : disabledForModal_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    disabledForModal_.clear();
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:  // close box, system menu, Alt+F4
        Close();
        return 0;
    case WM_COMMAND:
        HandleCommand(wParam, lParam);
        return 0;
    case DM_GETDEFID:
        if (Win32Button* button = EnterTarget()) return MAKELRESULT(button->Id(), DC_HASDEFID);
        return 0;
    case WM_NEXTDLGCTL:
        // The dialog manager asks the window to move the focus on Tab.
        if (LOWORD(lParam)) {
            SetFocus(reinterpret_cast<HWND>(wParam));
        } else {
            MoveFocus(wParam != 0);
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (auto result =
                ReflectControlColor(message, wParam, lParam, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))))
            return *result;
        break;
    case WM_TIMER:
        if (wParam >= 1 && wParam <= timers_.size()) timers_[wParam - 1]->Tick();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
        } else if (!HIWORD(wParam)) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Win32Form*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (form && !form->destroying_) {
            // Destroyed by the system along with its owner: forget every
            // handle, which the system has destroyed too.
            form->destroying_ = true;
            for (const auto& child : form->children_) child->ForgetWindow();
            form->window_ = nullptr;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (!form || form->destroying_) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's code.
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace widgets::win32
