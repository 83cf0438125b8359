#include "widgets/win32/win32_controls.h"

#include "widgets/win32/win32_application_impl.h"

namespace widgets::win32 {

HWND TimerHost::Handle() {
    if (window_) return window_.get();
    application_.NeedTimersClass();
    // WM_NCCREATE hands the window to window_.
    CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, application_.Instance(), this);
    return window_.get();
}

void TimerHost::LetGo() {
    if (!held_) return;
    held_ = false;
    // By place: a tick cannot come meanwhile, but a timer may be gone.
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i]) timers_[i]->Restart();
}

UINT_PTR TimerHost::Add(Win32Timer& timer) {
    timers_.push_back(&timer);
    // Ids are the index plus one, so the first timer gets 1 and 0 is never used.
    return timers_.size();
}

void TimerHost::Remove(UINT_PTR id) {
    // The slot is emptied, not erased, so later timers keep their ids. KillTimer leaves queued
    // WM_TIMER messages in place, and a late one finds null here.
    if (id >= 1 && id <= timers_.size()) timers_[id - 1] = nullptr;
}

LRESULT TimerHost::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (wParam >= 1 && wParam <= timers_.size() && timers_[wParam - 1]) timers_[wParam - 1]->Tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

Win32Timer::Win32Timer(TimerHost& host) : host_(host), id_(host.Add(*this)) {}

Win32Timer::~Win32Timer() {
    if (running_) KillTimer(host_.Handle(), id_);
    host_.Remove(id_);
}

void Win32Timer::SetInterval(std::uint32_t milliseconds) {
    model_.SetInterval(milliseconds);
    Restart();
}

void Win32Timer::SetEnabled(bool enabled) {
    if (model_.SetEnabled(enabled)) Restart();
}

void Win32Timer::Restart() {
    if (running_) KillTimer(host_.Handle(), id_);
    running_ = false;
    if (model_.Runs() && !host_.Held())
        running_ = SetTimer(host_.Handle(), id_, model_.Interval(), nullptr) != 0;
}

}  // namespace widgets::win32
