#include "widgets/win32/win32_application.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "platform/file_system.h"
#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_controls.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

namespace {

// An idle check's waits until one runs out; input that no message comes of
// ends the tries.
constexpr int IdleWaitTries = 3;

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    // A second application object in the same process finds it registered.
    RegisterClassExW(&windowClass);
}

}  // namespace

Win32Application::Win32Application(HINSTANCE instance) : instance_(instance) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    RegisterWindowClass(instance_, Win32Form::ClassName, Win32Form::WindowProc,
                        static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    timers_ = std::make_unique<TimerHost>(*this);
}

void Win32Application::NeedPanelClass() {
    if (!panelClass_) RegisterWindowClass(instance_, Win32Panel::ClassName, Win32Panel::WindowProc, nullptr);
    panelClass_ = true;
}

void Win32Application::NeedTimersClass() {
    if (!timersClass_) RegisterWindowClass(instance_, TimerHost::ClassName, TimerHost::WindowProc, nullptr);
    timersClass_ = true;
}

Win32Application::~Win32Application() {
    timers_.reset();
    UnregisterClassW(TimerHost::ClassName, instance_);
    UnregisterClassW(Win32Panel::ClassName, instance_);
    UnregisterClassW(Win32Form::ClassName, instance_);
}

std::unique_ptr<Form> Win32Application::CreateForm(const FormOptions& options) {
    // Later forms belong to the main one: they stay above it and share its
    // place on the taskbar.
    const bool first = !hadMainForm_;
    const HWND owner = main_ ? main_->Handle() : nullptr;
    auto form = std::make_unique<Win32Form>(*this, options, owner);
    forms_.push_back(form.get());
    allRealized_ = false;
    if (first) {
        main_ = form.get();
        hadMainForm_ = true;
    }
    return form;
}

std::unique_ptr<ImageList> Win32Application::CreateImageList(int width, int height,
                                                             const std::vector<Image>& images) {
    return std::make_unique<Win32ImageList>(width, height, images);
}

std::unique_ptr<ImageList> Win32Application::CreateScaledImageList(int width, int height, ImagesForDpi draw) {
    return std::make_unique<Win32ImageList>(width, height, std::move(draw));
}

void Win32Application::Forget(const Win32Form& form) {
    if (main_ == &form) main_ = nullptr;
    std::erase(forms_, &form);
}

void Win32Application::Run() {
    if (!main_) return;
    startDeferred_ = true;
    timers_->Hold();
    main_->Show();
    while (!terminated_) {
        if (EndStartDeferralIfIdle()) continue;
        if (RealizeHiddenFormStep()) continue;
        if (!PumpOne()) break;
    }
}

bool Win32Application::EndStartDeferralIfIdle() {
    if (!startDeferred_ || MessageWaiting()) return false;
    EndStartDeferral();
    return true;
}

void Win32Application::EndStartDeferral() {
    if (!startDeferred_) return;
    startDeferred_ = false;
    timers_->LetGo();
    for (Win32Form* form : forms_) form->ShowToolTips();
}

bool Win32Application::RealizeHiddenFormStep() {
    // Hidden forms are made on first use, which puts their cost on the click
    // that opens them. Once the main form has shown, they are made ahead of
    // that click, one window at each moment that no message waits.
    if (allRealized_) return false;
    const auto hidden =
        std::find_if(forms_.begin(), forms_.end(), [](Win32Form* form) { return !form->Realized(); });
    if (hidden == forms_.end()) {
        allRealized_ = true;
        return false;
    }
    if (MessageWaiting()) return false;
    (*hidden)->RealizeStep();
    return true;
}

bool Win32Application::MessageWaiting() {
    // A wait that runs out, however short, is what tells the system that the
    // program waits for input (WaitForInputIdle); under Wine a peek alone
    // does not, nor a wait that found window-system events to handle first:
    // that one returns at once and is tried again, so that the work done at
    // an idle moment comes after the program counts as waiting. The wait's
    // answer alone is not taken: it may report input that no GetMessage
    // returns, and the loop would then block with the form half made.
    MSG message{};
    for (int tries = 0; tries < IdleWaitTries; ++tries) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) return true;
        if (woken == WAIT_TIMEOUT) break;
    }
    return false;
}

std::uint32_t Win32Application::TickCount() {
    return platform::TickCount();
}

void Win32Application::Dispatch(MSG& message) {
    if (message.hwnd) {
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        // Tab, Enter, Escape and access keys, as in a dialog.
        for (Win32Form* form : forms_)
            if (form->Handle() == root) {
                // Alt+F4 closes the window whichever control has the focus:
                // a focused drop-down swallows it on some systems.
                if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 &&
                    (message.lParam & (1 << 29))) {
                    SendMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
                    return;
                }
                if (IsDialogMessageW(root, &message)) return;
                break;
            }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool Win32Application::PumpOne() {
    MSG message{};
    if (watches_.Idle()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) terminated_ = true;
        if (got <= 0) return false;
    } else {
        // Only input that came after the peek wakes the wait: input already
        // seen but never handed out must not make it spin.
        while (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            watches_.Wait(INFINITE, 0);
            if (terminated_) return false;
        }
        if (message.message == WM_QUIT) {
            terminated_ = true;
            return false;
        }
    }
    Dispatch(message);
    return !terminated_;
}

void Win32Application::ProcessMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated_ = true;
            return;
        }
        Dispatch(message);
    }
}

void Win32Application::WaitForEvent(std::uint32_t timeoutMs) {
    // Sleeps until input or a message arrives, also one already seen by an
    // earlier peek, or a watched folder is due; never spins.
    watches_.Wait(timeoutMs, MWMO_INPUTAVAILABLE);
}

void Win32Application::Terminate() {
    terminated_ = true;
    // A loop blocked in GetMessage wakes and sees the flag.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

std::unique_ptr<Application> CreateWin32Application(HINSTANCE instance) {
    return std::make_unique<Win32Application>(instance);
}

core::EventPump& MessagePumpOf(Application& application) {
    return dynamic_cast<Win32Application&>(application);
}

// Asking for a native window makes it, with all the form's windows.
HWND NativeHandle(const Form& form) {
    // Every form is made non-const by CreateForm; only this view is const.
    auto* native = dynamic_cast<Win32Form*>(const_cast<Form*>(&form));
    if (!native) return nullptr;
    native->Realize();
    return native->Handle();
}

HWND NativeHandle(const Control& control) {
    auto* native = dynamic_cast<NativeChild*>(const_cast<Control*>(&control));
    if (!native) return nullptr;
    native->RealizeForm();
    return native->Handle();
}

}  // namespace widgets::win32
