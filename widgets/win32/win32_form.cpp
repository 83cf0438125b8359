#include "widgets/win32/win32_form.h"

#include <stdexcept>
#include <vector>

#include "platform/code_page.h"
#include "platform/unique_handle.h"
#include "platform/win32_error.h"
#include "widgets/win32/native_images.h"
#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_font.h"
#include "widgets/work_area.h"

namespace widgets::win32 {

namespace {

constexpr UINT ToolTipBackMessage = WM_APP + 1;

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
    : FormExtrasOf(options),
      application_(application),
      owner_(owner),
      scale_(SystemDpi()),
      font_(CreateFormFont(model_.FontName(), scale_.FontHeight(model_))) {
    // The main form shows at once; the others wait until they are needed.
    if (!owner_) Realize();
}

void Win32Form::Realize() {
    while (!RealizeStep()) {
    }
}

bool Win32Form::RealizeStep() {
    // A form whose windows the system destroyed makes none again.
    if (destroying_) realized_ = true;
    if (realized_) return true;
    if (!window_) {
        CreateNativeWindow();
    } else {
        // In creation order, which is the tab order; a panel comes before the
        // controls it holds.
        NativeChild& child = *children_[madeChildren_];
        const bool whole = child.RealizeStep();
        if (!child.Handle()) platform::ThrowLastError("cannot create a control");
        if (whole) ++madeChildren_;
    }
    realized_ = madeChildren_ == children_.size();
    // The tips once every control has its window, however the form was made.
    if (realized_) ShowToolTips();
    return realized_;
}

void Win32Form::CreateNativeWindow() {
    const Bounds client = scale_.ClientArea(model_);
    const RECT outer = OuterRectForClient(client.width, client.height, Style, ExStyle, scale_.Dpi());
    // WM_NCCREATE hands the window to window_. The place is the screen's
    // pixels at any density.
    CreateWindowExW(ExStyle, ClassName, platform::ShiftJisToWide(model_.Caption()).c_str(), Style,
                    model_.Left(), model_.Top(), outer.right - outer.left, outer.bottom - outer.top, owner_,
                    nullptr, application_.Instance(), this);
    if (!window_) platform::ThrowLastError("cannot create a window");
    // A window placed on a screen of another density than the system's.
    if (const int dpi = WindowDpi(Handle()); dpi != scale_.Dpi()) {
        scale_ = model::WindowScale(dpi);
        font_ = CreateFormFont(model_.FontName(), scale_.FontHeight(model_));
    }
    const RECT placed = WindowRect(Handle());
    SizeClientArea(placed.left, placed.top);
    SetIcon();
    RealizeExtras();
}

void Win32Form::SizeClientArea(int left, int top) {
    const Bounds area = scale_.ClientArea(model_);
    const int clientWidth = area.width;
    const int clientHeight = area.height;
    RECT outer = OuterRectForClient(clientWidth, clientHeight, Style, ExStyle, scale_.Dpi());
    RECT rect = WindowRect(Handle());
    if (rect.left != left || rect.top != top || rect.right - rect.left != outer.right - outer.left ||
        rect.bottom - rect.top != outer.bottom - outer.top)
        SetWindowPos(Handle(), nullptr, left, top, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame a system draws may differ from what it predicts; the client
    // area is what the layout relies on.
    RECT client{};
    GetClientRect(Handle(), &client);
    const int missingWidth = clientWidth - client.right;
    const int missingHeight = clientHeight - client.bottom;
    if (missingWidth != 0 || missingHeight != 0) {
        rect = WindowRect(Handle());
        SetWindowPos(Handle(), nullptr, 0, 0, rect.right - rect.left + missingWidth,
                     rect.bottom - rect.top + missingHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The caption's icon from the image of its size at the window's density.
void Win32Form::SetIcon() {
    const Image* image = model_.Icon();
    const int size = SmallIconSize(scale_.Dpi());
    for (const Image& candidate : model_.IconSizes()) {
        if (candidate.width > size) break;
        image = &candidate;
    }
    if (!image) return;
    UniqueIcon icon = CreateNativeIcon(*image);
    if (!icon) return;
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon.get()));
    icon_ = std::move(icon);
}

void Win32Form::ApplyDpi(int dpi, int left, int top) {
    scale_ = model::WindowScale(dpi);
    UniqueFont old = std::move(font_);
    font_ = CreateFormFont(model_.FontName(), scale_.FontHeight(model_));
    SizeClientArea(left, top);
    // Panels first, as created, so that their controls land in place.
    for (const auto& child : children_) child->Rescale();
    SetIcon();
    RescaleToolTips();
    InvalidateRect(Handle(), nullptr, TRUE);
}

Win32Form::~Win32Form() {
    GiveUpKeys();
    destroying_ = true;
    toolTipWindow_.reset();
    timers_.clear();
    // Reverse creation order: a panel's controls go before the panel.
    while (!children_.empty()) children_.pop_back();
    application_.Forget(*this);
    window_.reset();
}

HINSTANCE Win32Form::Instance() const {
    return application_.Instance();
}

void Win32Form::CaptionChanged() {
    if (window_) SetWindowTextW(Handle(), platform::ShiftJisToWide(model_.Caption()).c_str());
}

void Win32Form::PlaceChanged() {
    if (window_)
        SetWindowPos(Handle(), nullptr, model_.Left(), model_.Top(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The user moved the window, or the system placed it: the model follows.
// A minimised window reports the place it will come back to.
void Win32Form::TakePlaceFromWindow() {
    if (!window_) return;
    const RECT rect = RestoredRect(Handle());
    model_.SetLeft(rect.left);
    model_.SetTop(rect.top);
}

bool Win32Form::Visible() const {
    return realized_ && IsWindowVisible(Handle()) != FALSE;
}

bool Win32Form::Enabled() const {
    return !realized_ || IsWindowEnabled(Handle()) != FALSE;
}

void Win32Form::Show() {
    Realize();
    if (Visible()) {
        SetForegroundWindow(Handle());
        return;
    }
    // First, so that the handler can place the window before it appears.
    if (onShow) onShow();
    // A form hidden while minimised comes back restored, or the user would
    // meet only its icon.
    const bool minimised = IsIconic(Handle()) != FALSE;
    if (!minimised) KeepOnScreen();
    ShowWindow(Handle(), minimised ? SW_RESTORE : SW_SHOW);
    if (minimised) KeepOnScreen();
    SetForegroundWindow(Handle());
    UpdateWindow(Handle());
}

void Win32Form::KeepOnScreen() {
    const RECT rect = WindowRect(Handle());
    const Bounds shown{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    const Bounds placed = KeepOnWorkArea(shown, WorkAreas());
    if (placed.left == shown.left && placed.top == shown.top) return;
    SetWindowPos(Handle(), nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TakePlaceFromWindow();
}

void Win32Form::ShowModal() {
    if (modal_ || Visible()) return;
    Realize();
    const HWND previous = GetActiveWindow();
    modal_ = true;
    modalDone_ = false;
    DisableOtherForms();
    const platform::ScopeGuard end([this, previous] {
        // Enable and activate the owner before hiding, or the system hands
        // the activation to some other program's window.
        EnableOtherForms();
        HWND back =
            previous && previous != Handle() && IsWindow(previous) ? previous : GetWindow(Handle(), GW_OWNER);
        if (back && IsWindowVisible(back)) {
            SetActiveWindow(back);
            SetForegroundWindow(back);
        }
        ShowWindow(Handle(), SW_HIDE);
        modal_ = false;
    });
    Show();
    application_.EndStartDeferral();
    while (!modalDone_ && !application_.Terminated())
        if (!application_.PumpOne()) break;
}

void Win32Form::Close() {
    if (closing_ || !Visible()) return;
    closing_ = true;
    const platform::ScopeGuard done([this] { closing_ = false; });
    if (onClose) onClose();
    HideBalloon();
    if (modal_) {
        modalDone_ = true;
        PostMessageW(Handle(), WM_NULL, 0, 0);  // wakes the modal loop, which hides the form
    } else {
        ShowWindow(Handle(), SW_HIDE);
    }
    if (application_.IsMainForm(*this)) application_.Terminate();
}

void Win32Form::EndSession() {
    if (onEndSession) onEndSession();
    if (application_.IsMainForm(*this)) application_.Terminate();
}

Control* Win32Form::FindControl(const std::string& name) {
    NativeChild* child = ChildWithModel(model_.Find(name));
    return child ? &child->AsControl() : nullptr;
}

NativeChild* Win32Form::ChildWithModel(const model::ControlModel* control) const {
    for (const auto& child : children_)
        if (&child->Model() == control) return child.get();
    return nullptr;
}

Control* Win32Form::FocusedControl() {
    NativeChild* child = ChildContaining(GetFocus());
    return child ? &child->AsControl() : nullptr;
}

NativeChild* Win32Form::ChildContaining(HWND window) const {
    if (!window_ || !window || GetAncestor(window, GA_ROOT) != Handle()) return nullptr;
    for (; window && window != Handle(); window = GetParent(window))
        if (NativeChild* child = ChildOf(window)) return child;
    return nullptr;
}

template <class Concrete, class Options>
Concrete& Win32Form::Add(const Options& options, Panel* parent) {
    const model::ControlModel* parentModel = nullptr;
    if (parent) {
        const auto* child = dynamic_cast<const NativeChild*>(parent);
        if (!child || ChildWithModel(&child->Model()) != child)
            throw std::invalid_argument("the parent panel of " + options.name + " is not on this form");
        parentModel = &child->Model();
    }
    auto child = std::make_unique<Concrete>(*this, options, parentModel);
    Concrete& added = *child;
    model_.Add(added.Model());
    children_.push_back(std::move(child));
    if (realized_) {
        added.Realize();
        if (!added.Handle()) platform::ThrowLastError("cannot create a control");
    }
    return added;
}

Button& Win32Form::AddButton(const ButtonOptions& options, Panel* parent) {
    return Add<Win32Button>(options, parent);
}

Label& Win32Form::AddLabel(const LabelOptions& options, Panel* parent) {
    return Add<Win32Label>(options, parent);
}

Panel& Win32Form::AddPanel(const PanelOptions& options, Panel* parent) {
    return Add<Win32Panel>(options, parent);
}

Edit& Win32Form::AddEdit(const EditOptions& options, Panel* parent) {
    return Add<Win32Edit>(options, parent);
}

ComboBox& Win32Form::AddComboBox(const ComboBoxOptions& options, Panel* parent) {
    return Add<Win32ComboBox>(options, parent);
}

ComboBoxEx& Win32Form::AddComboBoxEx(const ComboBoxExOptions& options, Panel* parent) {
    return Add<Win32ComboBoxEx>(options, parent);
}

ListBox& Win32Form::AddListBox(const ListBoxOptions& options, Panel* parent) {
    return Add<Win32ListBox>(options, parent);
}

Timer& Win32Form::AddTimer() {
    timers_.push_back(std::make_unique<Win32Timer>(application_.Timers()));
    return *timers_.back();
}

FolderWatch& Win32Form::AddFolderWatch() {
    folderWatches_.push_back(std::make_unique<Win32FolderWatch>(application_.Watches()));
    return *folderWatches_.back();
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
    return dynamic_cast<Win32Button*>(ChildWithModel(model_.WithRole(role)));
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
            if (code == CBN_DROPDOWN || code == CBN_CLOSEUP) {
                // The list closes before the choice's own notice: a closed
                // list's tooltip comes back only once the pick is handled.
                toolTipBackPosted_ = code == CBN_CLOSEUP && PostMessageW(Handle(), ToolTipBackMessage, 0, 0);
                ListOpened(child->AsControl(), code == CBN_DROPDOWN);
            }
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

std::optional<LRESULT> Win32Form::ReflectControlColor(UINT message, WPARAM wParam, LPARAM lParam,
                                                      HBRUSH background) {
    if (NativeChild* child = ChildOf(reinterpret_cast<HWND>(lParam)))
        return child->OnControlColor(message, reinterpret_cast<HDC>(wParam), background);
    return std::nullopt;
}

HWND Win32Form::FirstTabStop() const {
    for (const model::ControlModel* stop : model_.TabOrder()) {
        const NativeChild* child = ChildWithModel(stop);
        const HWND window = child ? child->Handle() : nullptr;
        if (window && IsWindowVisible(window) && IsWindowEnabled(window)) return child->FocusTarget();
    }
    return nullptr;
}

void Win32Form::RestoreFocus() {
    HWND target = lastFocus_ ? lastFocus_->FocusTarget() : nullptr;
    if (!target || !IsWindow(target) || !IsChild(Handle(), target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target))
        target = FirstTabStop();
    if (target) SetFocus(target);
}

void Win32Form::MoveFocus(bool backwards) {
    const HWND next = GetNextDlgTabItem(Handle(), GetFocus(), backwards ? TRUE : FALSE);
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

LRESULT Win32Form::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:  // close box, system menu, Alt+F4
            Close();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) EndSession();
            return 0;
        case WM_SYSCOMMAND:
            if (HandleSystemCommand(wParam)) return 0;
            break;
        case WM_HOTKEY:
            HandleHotKey(wParam);
            return 0;
        case WM_COMMAND:
            HandleCommand(wParam, lParam);
            return 0;
        case ToolTipBackMessage:
            toolTipBackPosted_ = false;
            ShowToolTips();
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
            if (auto result = ReflectControlColor(message, wParam, lParam,
                                                  static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))))
                return *result;
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (NativeChild* focused = ChildContaining(GetFocus())) lastFocus_ = focused;
            } else if (!HIWORD(wParam)) {
                RestoreFocus();
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_MOVE:
            TakePlaceFromWindow();
            HideBalloon();  // it would point at where the control was
            return 0;
        case WM_TIMER:
            if (wParam == BalloonTimerId) HideBalloon();
            if (wParam == KeepInViewTimerId) KeepInView();
            return 0;
        case WM_DPICHANGED:
            // Moved to a screen of another density: at the place the system
            // suggests, laid out again for the new one.
            if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
                ApplyDpi(LOWORD(wParam), suggested->left, suggested->top);
                TakePlaceFromWindow();
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Form::Detach(HWND) {
    if (destroying_) return;
    // Destroyed by the system along with its owner: forget every handle,
    // which the system has destroyed too.
    destroying_ = true;
    for (const auto& child : children_) child->ForgetWindow();
    toolTipWindow_.reset();  // ours alone: the system does not take it along
    balloonWindow_.reset();
    (void)window_.release();
}

}  // namespace widgets::win32
