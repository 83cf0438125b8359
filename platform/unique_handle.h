#pragma once
// One move-only owner for every kind of system handle: file handles, window
// and GDI handles, descriptors. Parameterised by the handle's type, the
// function that closes it and the function that gives its invalid value.
#include <utility>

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

}  // namespace platform
