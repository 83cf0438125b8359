#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32Timer::~Win32Timer() {
    if (running_) KillTimer(window_, id_);
}

void Win32Timer::SetInterval(std::uint32_t milliseconds) {
    model_.SetInterval(milliseconds);
    Restart();
}

void Win32Timer::SetEnabled(bool enabled) {
    if (model_.SetEnabled(enabled)) Restart();
}

void Win32Timer::RunOn(HWND window) {
    if (running_) KillTimer(window_, id_);
    running_ = false;
    window_ = window;
    Restart();
}

void Win32Timer::Restart() {
    if (running_) KillTimer(window_, id_);
    running_ = false;
    if (window_ && model_.Runs()) running_ = SetTimer(window_, id_, model_.Interval(), nullptr) != 0;
}

}  // namespace widgets::win32
