#include <windows.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace platform {

KeepLastError::KeepLastError() : error_(::GetLastError()) {}

KeepLastError::~KeepLastError() {
    ::SetLastError(error_);
}

namespace {

// CreateFileW with the tool's one sharing rule: others may read, not write.
UniqueFile OpenShared(const NativePath& path, DWORD access, DWORD disposition) {
    return UniqueFile(::CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool FlushToDisk(const NativePath& path) {
    const UniqueFile file = OpenShared(path, GENERIC_WRITE, OPEN_EXISTING);
    return file && ::FlushFileBuffers(file.get()) != FALSE;
}

}  // namespace

NativePath FullPath(const NativePath& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return full;
}

NativePath ExecutableFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return {};
        // A full buffer means the path was cut short.
        if (length < size) return FolderOf(NativePath(buffer.data(), length));
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

File File::OpenForReading(const NativePath& path) {
    File file;
    file.handle_ = OpenShared(path, GENERIC_READ, OPEN_EXISTING);
    return file;
}

// CREATE_ALWAYS empties the file only when the sharing check has passed.
File File::CreateForWriting(const NativePath& path) {
    File file;
    file.handle_ = OpenShared(path, GENERIC_WRITE, CREATE_ALWAYS);
    return file;
}

File File::CreateNew(const NativePath& path, bool& nameTaken) {
    File file;
    file.handle_ = OpenShared(path, GENERIC_WRITE, CREATE_NEW);
    const DWORD error = file.handle_ ? ERROR_SUCCESS : ::GetLastError();
    nameTaken =
        error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);
    return file;
}

bool File::IsOpen() const {
    return static_cast<bool>(handle_);
}

std::int64_t File::Read(void* buffer, std::size_t size) {
    if (!handle_) return -1;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!::ReadFile(handle_.get(), buffer, chunk, &count, nullptr)) return -1;
    return count;
}

bool File::Write(const void* data, std::size_t size) {
    if (!handle_) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD count = 0;
        if (!::WriteFile(handle_.get(), bytes, chunk, &count, nullptr) || count == 0) return false;
        bytes += count;
        size -= count;
    }
    return true;
}

bool File::Close() {
    if (!handle_) return true;
    return ::CloseHandle(handle_.release()) != FALSE;
}

WriteTime LastWriteOf(const NativePath& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {};
    const auto time = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    const auto size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return {true, static_cast<std::int64_t>(time), static_cast<std::int64_t>(size)};
}

PathKind KindOf(const NativePath& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::File;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return PathKind::Missing;
    // Wine gives a FIFO or a device no attributes; opened without access
    // rights, which waits on nothing, it is no disk file.
    const UniqueFile file(::CreateFileW(path.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && ::GetFileType(file.get()) != FILE_TYPE_DISK ? PathKind::Other : PathKind::File;
}

bool CanReplace(const NativePath& target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    return static_cast<bool>(OpenShared(target, GENERIC_WRITE, OPEN_EXISTING));
}

bool DeleteFileAt(const NativePath& path) {
    return ::DeleteFileW(path.c_str()) != FALSE;
}

bool ReplaceWith(const NativePath& source, const NativePath& target) {
    // A rename replaces a folder under Wine, and a read-only or busy file:
    // none of those is ours to replace.
    if (!CanReplace(target)) return false;
    if (!FlushToDisk(source)) return false;
    // One rename: ReplaceFileW takes the old file away first and puts the new
    // one in its place only after, so a kill in between left no store.
    return ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

NativePath LinkTargetOf(const NativePath& path) {
    // Opened without access, only to ask the system where the name leads:
    // Wine follows a symbolic link of the file system without showing it as
    // a reparse point, so every file is asked.
    const UniqueFile file(::CreateFileW(path.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return path;
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file.get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
        if (length == 0) return path;
        if (length < final.size()) {
            final.resize(length);
            break;
        }
        final.resize(length + 1);
    }
    // "\\?\C:\..." and "\\?\UNC\server\..." in the forms the rest of the tool uses.
    constexpr std::wstring_view unc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view local = L"\\\\?\\";
    if (final.starts_with(unc)) return L"\\\\" + final.substr(unc.size());
    if (final.starts_with(local)) return final.substr(local.size());
    return final;
}

std::uint32_t LinkCountOf(const NativePath& path) {
    const UniqueFile file(::CreateFileW(path.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.get(), &information)) return 0;
    return information.nNumberOfLinks;
}

bool RenameToNewName(const NativePath& source, const NativePath& target, bool& nameTaken) {
    nameTaken = false;
    if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE) return true;
    const DWORD error = ::GetLastError();
    nameTaken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ||
                ::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    return false;
}

bool GiveUsualAttributes(const NativePath& path) {
    return ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE) != FALSE;
}

std::uint32_t TickCount() {
    return ::GetTickCount();
}

}  // namespace platform
