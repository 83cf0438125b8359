/*
 * Turns a folder into a hash and builds both the mutex name and the window mark from it, so
 * spellings that differ only in case or slashes meet at the same names. The mutex is created
 * without being owned and nothing waits on it: its existence is the whole signal, and it lasts
 * until its last handle is closed.
 */
#include <windows.h>

#include <cstdint>

#include "platform/single_start.h"

namespace platform {

namespace {

std::wstring CaseFolded(const std::wstring& exeFolder) {
    std::wstring folder = exeFolder;
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    if (folder.empty() || (folder.back() != L'\\' && folder.back() != L':')) folder.push_back(L'\\');
    const int length = static_cast<int>(folder.size());
    std::wstring upper(folder.size(), L'\0');
    // If the call fails, the folder is hashed with its slashes and final separator settled but its
    // case kept.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, folder.c_str(), length, upper.data(), length,
                      nullptr, nullptr, 0) != length)
        return folder;
    return upper;
}

std::wstring FolderHash(const std::wstring& exeFolder) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const wchar_t unit : CaseFolded(exeFolder)) {
        // Low byte first: L'A' (0x0041) feeds 0x41, then 0x00.
        for (const unsigned byte :
             {static_cast<unsigned>(unit) & 0xffU, (static_cast<unsigned>(unit) >> 8) & 0xffU}) {
            hash ^= byte;
            hash *= 1099511628211ULL;
        }
    }
    std::wstring digits(16, L'0');
    // Fills from the right because the lowest four bits are the last digit: 0x2f gives fourteen
    // zeros, then "2f".
    for (int i = 15; i >= 0; --i, hash >>= 4)
        digits[static_cast<std::size_t>(i)] = L"0123456789abcdef"[hash & 0xfU];
    return digits;
}

}  // namespace

std::wstring PaletteMutexName(const std::wstring& exeFolder) {
    return L"Local\\Vortale.Palette." + FolderHash(exeFolder);
}

std::wstring PaletteWindowMark(const std::wstring& exeFolder) {
    return L"Vortale.PaletteOf." + FolderHash(exeFolder);
}

bool PaletteRunningIn(const std::wstring& exeFolder) {
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, PaletteMutexName(exeFolder).c_str());
    if (mutex) {
        CloseHandle(mutex);
        return true;
    }
    // Made by a palette running with other rights: it exists all the same.
    return GetLastError() == ERROR_ACCESS_DENIED;
}

PaletteMutex::PaletteMutex(const std::wstring& exeFolder) {
    handle_ = CreateMutexW(nullptr, FALSE, PaletteMutexName(exeFolder).c_str());
    // CreateMutexW returns a handle for an existing mutex too, so only the last error tells the
    // cases apart, and it must be read before another call can change it.
    otherFirst_ = handle_ ? GetLastError() == ERROR_ALREADY_EXISTS : GetLastError() == ERROR_ACCESS_DENIED;
}

PaletteMutex::~PaletteMutex() {
    if (handle_) CloseHandle(handle_);
}

}  // namespace platform
