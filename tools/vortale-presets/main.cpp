#include <iostream>
#include <sstream>
#include <vector>

#include "tools/vortale-presets/presets_tool.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/single_start.h"

namespace {

// The folder as the palette knows its own: full, ending with its separator.
std::wstring FullFolder(const std::wstring& folder) {
    const std::wstring asked = folder.empty() ? L"." : folder;
    std::wstring full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(asked.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) return {};
    full.resize(length);
    if (full.back() != L'\\' && full.back() != L'/') full.push_back(L'\\');
    return full;
}

// A console shows every character through the wide API; a pipe or a file
// gets the UTF-8 bytes.
void Emit(DWORD which, const std::string& utf8) {
    if (utf8.empty()) return;
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const int size = static_cast<int>(utf8.size());
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    (which == STD_OUTPUT_HANDLE ? std::cout : std::cerr)
        .write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<platform::NativePath> arguments(argv + 1, argv + argc);
    std::ostringstream out, err;
    // The palette of a folder holds a mutex named after it for its whole run.
    const presets_tool::PaletteCheck paletteRunning = [](const std::wstring& folder) -> std::optional<bool> {
        const std::wstring full = FullFolder(folder);
        if (full.empty()) return std::nullopt;
        return platform::PaletteRunningIn(full);
    };
    const int status = presets_tool::Run(arguments, out, err, paletteRunning);
    Emit(STD_OUTPUT_HANDLE, out.str());
    Emit(STD_ERROR_HANDLE, err.str());
    return status;
}
#else
int main(int argc, char** argv) {
    std::vector<platform::NativePath> arguments(argv + 1, argv + argc);
    // A Linux process cannot see a palette under Wine; the usage says so.
    return presets_tool::Run(arguments, std::cout, std::cerr, {});
}
#endif
