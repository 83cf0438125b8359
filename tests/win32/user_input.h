#pragma once
// Acting as a user on real windows: input through SendInput, and pumping
// the application's queue until the effect shows.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "widgets/win32/win32_application.h"

namespace widgets::win32::testing {

// Pumps until `done` holds or `timeoutMs` passed; returns `done()`.
bool PumpUntil(Application& application, const std::function<bool()>& done, std::uint32_t timeoutMs = 3000);
void PumpFor(Application& application, std::uint32_t milliseconds);

// Brings a top-level window to the front, where keyboard input goes.
bool Activate(Application& application, HWND window);

void ClickAt(POINT screen);
// The centre of `rect`, given in `window`'s client coordinates.
void ClickIn(HWND window, const RECT& rect);
// Presses the keys in order and releases them in reverse.
void PressKeys(std::initializer_list<WORD> keys);
void TypeText(const std::wstring& text);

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
    std::unique_ptr<Application> application = CreateWin32Application(GetModuleHandleW(nullptr));
};

}  // namespace widgets::win32::testing
