/*
 * Makes a path absolute from its text and the current directory alone, so nothing need exist
 * there.
 */
#include "tools/vortale-presets/full_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

namespace presets_tool {

platform::NativePath FullPath(const platform::NativePath& path) {
#ifdef _WIN32
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // The first call counts the terminating null, a successful second does not: 11, then 10 for
    // C:\a\b.txt.
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return full;
#else
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error);
    // Dots fold by text: /a/b/../c becomes /a/c even where b is a symbolic link.
    return error ? path : full.lexically_normal().native();
#endif
}

}  // namespace presets_tool
