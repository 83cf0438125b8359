#pragma once
// Acting as a user on real windows: input through SendInput, and pumping
// the application's queue until the effect shows.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "widgets/win32/win32_application.h"

namespace widgets::win32::testing {

// Pumps until `done` holds or `timeoutMs` passed; returns `done()`.
bool PumpUntil(Application& application, const std::function<bool()>& done, std::uint32_t timeoutMs = 3000);
void PumpFor(Application& application, std::uint32_t milliseconds);

// Brings a top-level window to the front, where keyboard input goes.
bool Activate(Application& application, HWND window);

// Counts the releases of mouse buttons and keys that this thread's loops
// took from the queue, so that a test knows its input has been handled.
class InputWatch {
public:
    InputWatch();
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;
    static std::uint64_t Releases();

private:
    HHOOK hook_;
};

// Clicks the centre of `rect`, given in `window`'s client coordinates, and
// pumps until the click has been handled; false if it never was.
bool ClickIn(Application& application, HWND window, const RECT& rect);
// Presses the keys in order and releases them in reverse; SendKeys returns
// at once, PressKeys pumps until the releases have been handled.
void SendKeys(const std::vector<WORD>& keys);
void PressKeys(Application& application, const std::vector<WORD>& keys);
void TypeText(Application& application, const std::wstring& text);

std::wstring WindowText(HWND window);

inline ControlOptions Named(const std::string& name, Bounds bounds, const Text& caption = {}) {
    ControlOptions options;
    options.name = name;
    options.bounds = bounds;
    options.caption = caption;
    return options;
}

class Win32Test : public ::testing::Test {
protected:
    InputWatch watch;
    std::unique_ptr<Application> application = CreateWin32Application(GetModuleHandleW(nullptr));
};

}  // namespace widgets::win32::testing
