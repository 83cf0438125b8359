#include "widgets/win32/stopped_exception.h"

#include <windows.h>

#include <cwchar>
#include <exception>
#include <system_error>

namespace widgets::win32 {

void TraceStoppedException(const wchar_t* where) noexcept {
    // A fixed buffer: the exception may be the memory running out.
    wchar_t line[512];
    int used = std::swprintf(line, std::size(line), L"Vortale: an exception stopped at %ls", where);
    if (used < 0) used = 0;
    try {
        throw;
    } catch (const std::system_error& error) {
        const int more = std::swprintf(line + used, std::size(line) - static_cast<std::size_t>(used),
                                       L": %hs (system error %d)", error.what(), error.code().value());
        if (more > 0) used += more;
    } catch (const std::exception& error) {
        const int more = std::swprintf(line + used, std::size(line) - static_cast<std::size_t>(used),
                                       L": %hs", error.what());
        if (more > 0) used += more;
    } catch (...) {
    }
    if (static_cast<std::size_t>(used) + 2 <= std::size(line)) {
        line[used] = L'\n';
        line[used + 1] = L'\0';
    }
    ::OutputDebugStringW(line);
}

}  // namespace widgets::win32
