#pragma once
// The kit for everything that must be let go: one move-only owner for every
// kind of system handle (file handles, window and GDI handles, descriptors),
// parameterised by the handle's type, the function that closes it and the
// function that gives its invalid value; a scope guard; and on Windows the
// kernel handles' owners and a device-context guard.
#include <utility>

#ifdef _WIN32
// The system's handle types, declared as windows.h declares them, so that
// this header needs no windows.h.
struct HWND__;
struct HDC__;
#endif

namespace platform {

// Saves the calling thread's last system error and puts it back, so that a
// close on an error path cannot hide the cause (GetLastError on Windows,
// errno elsewhere).
class KeepLastError {
public:
    KeepLastError();
    ~KeepLastError();
    KeepLastError(const KeepLastError&) = delete;
    KeepLastError& operator=(const KeepLastError&) = delete;

private:
    unsigned long error_;
};

template <typename T>
constexpr T NullHandle() {
    return T{};
}

template <typename T, auto Close, auto Invalid = &NullHandle<T>>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T value) : value_(value) {}
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Invalid(); }
    [[nodiscard]] T release() { return std::exchange(value_, Invalid()); }
    void reset(T value = Invalid()) {
        if (value_ != Invalid()) {
            const KeepLastError keep;
            Close(value_);
        }
        value_ = value;
    }
    // For out-parameters: closes what it held first.
    T* put() {
        reset();
        return &value_;
    }

private:
    T value_ = Invalid();
};

// Runs its action however the scope is left, an exception included.
template <typename Action>
class ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action_(std::move(action)) {}
    ~ScopeGuard() { action_(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    Action action_;
};

#ifdef _WIN32
// Kernel handles are void* to the system: files, processes, threads,
// events and mutexes.
void CloseKernelHandle(void* handle);
// INVALID_HANDLE_VALUE, which is no constant expression.
void* InvalidFileHandle();
// CreateFileW fails with INVALID_HANDLE_VALUE; the others with null.
using UniqueFile = UniqueHandle<void*, CloseKernelHandle, &InvalidFileHandle>;
using UniqueKernelHandle = UniqueHandle<void*, CloseKernelHandle>;

// A window's device context (the screen's for a null window), from GetDC
// to ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND__* window);
    ~WindowDc();
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC__* get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND__* window_;
    HDC__* dc_;
};
#endif

}  // namespace platform
