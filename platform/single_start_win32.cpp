#include <windows.h>

#include <cstdint>

#include "platform/single_start.h"
#include "platform/unique_handle.h"

namespace platform {

namespace {

std::wstring CaseFolded(const std::wstring& exeFolder) {
    std::wstring folder = exeFolder;
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    if (folder.empty() || (folder.back() != L'\\' && folder.back() != L':')) folder.push_back(L'\\');
    const int length = static_cast<int>(folder.size());
    std::wstring upper(folder.size(), L'\0');
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, folder.c_str(), length, upper.data(), length,
                      nullptr, nullptr, 0) != length)
        return folder;
    return upper;
}

// The folder itself rather than its spelling: the volume's serial and the
// folder's file index are the same through a link, another drive letter, a
// substituted drive or a short name. A folder that cannot be opened falls
// back to its case-folded path.
std::wstring FolderKey(const std::wstring& exeFolder) {
    const UniqueFile folder(CreateFileW(exeFolder.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder) return CaseFolded(exeFolder);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(folder.get(), &info) != FALSE &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!known) return CaseFolded(exeFolder);
    // Starts with a character no path starts with, so no path can give the same key.
    return L"|" + std::to_wstring(info.dwVolumeSerialNumber) + L"|" + std::to_wstring(info.nFileIndexHigh) +
           L"|" + std::to_wstring(info.nFileIndexLow);
}

std::wstring FolderHash(const std::wstring& exeFolder) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const wchar_t unit : FolderKey(exeFolder)) {
        for (const unsigned byte :
             {static_cast<unsigned>(unit) & 0xffU, (static_cast<unsigned>(unit) >> 8) & 0xffU}) {
            hash ^= byte;
            hash *= 1099511628211ULL;
        }
    }
    std::wstring digits(16, L'0');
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
    const UniqueKernelHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, PaletteMutexName(exeFolder).c_str()));
    if (mutex) return true;
    // Made by a palette running with other rights: it exists all the same.
    return GetLastError() == ERROR_ACCESS_DENIED;
}

PaletteMutex::PaletteMutex(const std::wstring& exeFolder) : name_(PaletteMutexName(exeFolder)) {
    Create();
}

void PaletteMutex::Create() {
    handle_.reset(CreateMutexW(nullptr, FALSE, name_.c_str()));
    otherFirst_ = handle_ ? GetLastError() == ERROR_ALREADY_EXISTS : GetLastError() == ERROR_ACCESS_DENIED;
    // A handle on the other palette's mutex would keep it in being after
    // that palette let it go.
    if (otherFirst_) Release();
}

void PaletteMutex::TryAgain() {
    Create();
}

void PaletteMutex::Release() {
    handle_.reset();
}

}  // namespace platform
