#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Timer::Win32Timer(HWND window, UINT_PTR id) : window_(window), id_(id) {}

Win32Timer::~Win32Timer() {
    if (running_) KillTimer(window_, id_);
}

void Win32Timer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void Win32Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void Win32Timer::Restart() {
    if (running_) KillTimer(window_, id_);
    running_ = false;
    // Interval 0 means no ticks, not the system's shortest period.
    if (enabled_ && interval_ > 0) running_ = SetTimer(window_, id_, interval_, nullptr) != 0;
}

void Win32Timer::Tick() {
    // A tick already queued when the timer was stopped, or one arriving
    // while a handler waits inside the previous tick, is dropped.
    if (!enabled_ || ticking_ || !onTimer) return;
    ticking_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{ticking_};
    onTimer();
}

}  // namespace widgets::win32
