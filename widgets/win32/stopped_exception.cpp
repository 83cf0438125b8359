#include "widgets/win32/stopped_exception.h"

#include <windows.h>

#include <cstddef>
#include <exception>
#include <system_error>

namespace widgets::win32 {
namespace {

// A line in a fixed buffer, put together by hand: the exception may be the
// memory running out, and swprintf would bring the C library's whole
// formatter into the exe for these few words.
class TraceLine {
public:
    void Add(const wchar_t* text) {
        for (; *text != L'\0'; ++text) Put(*text);
    }
    // The texts of exceptions are ASCII: each byte becomes the character of its value.
    void AddNarrow(const char* text) {
        for (; *text != '\0'; ++text) Put(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    }
    void AddNumber(int number) {
        wchar_t digits[12];
        std::size_t count = 0;
        long long rest = number;
        if (rest < 0) {
            Put(L'-');
            rest = -rest;
        }
        do {
            digits[count++] = static_cast<wchar_t>(L'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (count > 0) Put(digits[--count]);
    }
    const wchar_t* Ended() {
        line_[used_] = L'\n';
        line_[used_ + 1] = L'\0';
        return line_;
    }

private:
    void Put(wchar_t character) {
        if (used_ + 2 < std::size(line_)) line_[used_++] = character;
    }
    wchar_t line_[512];
    std::size_t used_ = 0;
};

}  // namespace

void TraceStoppedException(const wchar_t* where) noexcept {
    TraceLine line;
    line.Add(L"Vortale: an exception stopped at ");
    line.Add(where);
    try {
        throw;
    } catch (const std::system_error& error) {
        line.Add(L": ");
        line.AddNarrow(error.what());
        line.Add(L" (system error ");
        line.AddNumber(error.code().value());
        line.Add(L")");
    } catch (const std::exception& error) {
        line.Add(L": ");
        line.AddNarrow(error.what());
    } catch (...) {
    }
    ::OutputDebugStringW(line.Ended());
}

}  // namespace widgets::win32
