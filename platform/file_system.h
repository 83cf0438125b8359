#pragma once
// The file system and clock as the tool needs them, one implementation per
// platform (file_system_win32.cpp, file_system_posix.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Paths stay native so that a folder name outside code page 932 survives.
#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// `folder` ends with its separator; `name` is plain ASCII.
NativePath JoinPath(const NativePath& folder, std::string_view name);
// Folder of the running executable, ending with its separator.
NativePath ExecutableFolder();
// Everything up to and including the last separator (also ':' on Windows).
NativePath FolderOf(const NativePath& path);

// An open file. While open, other processes may read the file but not write
// it (Win32: FILE_SHARE_READ; POSIX: an advisory flock that attrhost and the
// tool both honour: shared for readers, exclusive for writers).
class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    static File OpenForReading(const NativePath& path);
    // Creates the file or empties it; fails without touching an existing file
    // that another process has open.
    static File CreateForWriting(const NativePath& path);

    bool IsOpen() const;
    // Bytes read, 0 at the end, -1 on failure.
    std::int64_t Read(void* buffer, std::size_t size);
    bool Write(const void* data, std::size_t size);
    // Flushes and closes; false when that failed. The file is closed either way.
    bool Close();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Last-write time as packed local date and time (2-second steps), -1 when
// missing, a folder, or outside 1980..2107.
std::int32_t FileStamp(const NativePath& path);
bool DeleteFileAt(const NativePath& path);
// Replaces `target` with `source` in one step; false leaves `target` as it was.
bool ReplaceWith(const NativePath& source, const NativePath& target);

// Packs a broken-down local time; -1 outside the years 1980..2107.
std::int32_t PackLocalTime(int year, int month, int day, int hour, int minute, int second);

// Millisecond tick counter, wrapping at 2^32.
std::uint32_t TickCount();

}  // namespace platform
