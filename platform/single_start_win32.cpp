#include <windows.h>

#include <cstddef>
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
    // If the call fails, the folder is hashed with its slashes and final separator settled but its
    // case kept.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, folder.c_str(), length, upper.data(), length,
                      nullptr, nullptr, 0) != length)
        return folder;
    return upper;
}

// Starts with a character no path starts with, so no path can give the same
// key. The serial's low 32 bits and a 64-bit ID are all that the older call
// gave, so both calls give one folder one key wherever the ID fits.
std::wstring IdentityKey(std::uint64_t serial, std::uint64_t idHigh, std::uint64_t idLow) {
    std::wstring key;
    // Decimal by hand: std::to_wstring would bring the C library's wide
    // formatter into the exe.
    const auto add = [&key](std::uint64_t number) {
        wchar_t digits[20];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<wchar_t>(L'0' + number % 10);
            number /= 10;
        } while (number != 0);
        key += L'|';
        while (count > 0) key += digits[--count];
    };
    add(serial & 0xffffffffU);
    add(idLow >> 32);
    add(idLow & 0xffffffffU);
    if (idHigh != 0) add(idHigh);
    return key;
}

// Windows 8's single query of both, declared here as the build targets
// Windows 7, where the call fails and the older one answers.
struct FileIdInformation {
    ULONGLONG VolumeSerialNumber;
    BYTE FileId[16];
};
constexpr auto FileIdInfoClass = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);

// The folder itself rather than its spelling: the volume's serial and the
// folder's file ID are the same through a link, another drive letter, a
// substituted drive or a short name. One query where the system has it (its
// 128-bit ID is unique on every file system); the older call elsewhere. A
// folder that cannot be opened falls back to its case-folded path.
std::wstring FolderKey(const std::wstring& exeFolder) {
    const UniqueFile folder(CreateFileW(exeFolder.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder) return CaseFolded(exeFolder);
    FileIdInformation id{};
    if (GetFileInformationByHandleEx(folder.get(), FileIdInfoClass, &id, sizeof id)) {
        std::uint64_t low = 0, high = 0;
        static_assert(sizeof id.FileId == 2 * sizeof low);
        CopyMemory(&low, id.FileId, sizeof low);
        CopyMemory(&high, id.FileId + sizeof low, sizeof high);
        return IdentityKey(id.VolumeSerialNumber, high, low);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(folder.get(), &info) != FALSE &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!known) return CaseFolded(exeFolder);
    return IdentityKey(info.dwVolumeSerialNumber, 0,
                       (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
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

bool MutexExists(const std::wstring& name) {
    const UniqueKernelHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
    if (mutex) return true;
    // Made by a program running with other rights: it exists all the same.
    return GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace

PaletteFolder::PaletteFolder(const std::wstring& exeFolder) : hash_(FolderHash(exeFolder)) {}

std::wstring PaletteFolder::MutexName() const {
    return L"Local\\Vortale.Palette." + hash_;
}

std::wstring PaletteFolder::WindowMark() const {
    return L"Vortale.PaletteOf." + hash_;
}

std::wstring PaletteFolder::ImportName() const {
    return L"Local\\Vortale.Import." + hash_;
}

std::wstring PaletteFolder::WaitingName() const {
    return L"Local\\Vortale.Waiting." + hash_;
}

bool PaletteFolder::Held() const {
    return MutexExists(MutexName());
}

bool PaletteFolder::ImportUnderWay() const {
    return MutexExists(ImportName());
}

PaletteMutex::PaletteMutex(const PaletteFolder& folder) : name_(folder.MutexName()) {
    Create();
}

void PaletteMutex::Create() {
    handle_.reset(CreateMutexW(nullptr, FALSE, name_.c_str()));
    otherFirst_ = handle_ ? GetLastError() == ERROR_ALREADY_EXISTS : GetLastError() == ERROR_ACCESS_DENIED;
    // A handle on the other holder's mutex would keep it in being after
    // that holder let it go.
    if (otherFirst_) Release();
}

void PaletteMutex::TryAgain() {
    Create();
}

void PaletteMutex::Release() {
    handle_.reset();
}

ImportHold::ImportHold(const PaletteFolder& folder)
    : mark_(CreateMutexW(nullptr, FALSE, folder.ImportName().c_str())), mutex_(folder) {
    held_ = !mutex_.OtherFirst();
    if (!held_) mark_.reset();
}

}  // namespace platform
