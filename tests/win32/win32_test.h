#pragma once
// A form of the Win32 backend in the test's own thread, worked by the real
// user of tests/support.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/real_user.h"
#include "tests/widgets_headless/options.h"
#include "widgets/win32/win32_application.h"

namespace widgets::win32::testing {

using namespace ::real_user;

inline headless_test::Named Named(const std::string& name, Bounds bounds, const core::Text& caption = {}) {
    return WithBounds(headless_test::Named(name, caption), bounds);
}

class Win32Test : public ::testing::Test {
protected:
    InputWatch watch;
    std::unique_ptr<Application> application = CreateWin32Application(GetModuleHandleW(nullptr));
    core::EventPump& Pump() { return MessagePumpOf(*application); }
};

}  // namespace widgets::win32::testing
