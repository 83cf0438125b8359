#pragma once
// Errors of system calls as exceptions that keep the system's own code.
#include <windows.h>

#include <system_error>

namespace platform {

// Throws with GetLastError taken before anything else can change it.
[[noreturn]] inline void ThrowLastError(const char* what) {
    const DWORD error = ::GetLastError();
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

}  // namespace platform
