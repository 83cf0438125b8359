#pragma once
// The file system and clock as the tool needs them, one implementation per
// platform (file_system_win32.cpp, file_system_posix.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/unique_handle.h"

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
// A path as typed, made full against the current directory; unchanged when
// the system cannot, so that the file operation after it reports the failure.
NativePath FullPath(const NativePath& path);
// '\\', '/' and ':' on Windows, '/' elsewhere.
bool IsSeparator(NativePath::value_type c);
// Everything up to and including the last separator (also ':' on Windows).
NativePath FolderOf(const NativePath& path);

// `path` with an ASCII `suffix` appended to its last name ("Orlo9.dat.tmp").
NativePath WithSuffix(const NativePath& path, std::string_view suffix);

// An open file. While open, other processes may read the file but not write
// it. Win32: CreateFileW with FILE_SHARE_READ only, for readers and writers.
// POSIX has no sharing modes, so an advisory flock stands in that attrhost and
// the tool both honour: readers take LOCK_SH, writers LOCK_EX, both with
// LOCK_NB so a conflicting open fails at once instead of waiting. Locks
// belong to the open file, so two Files of one process conflict as two
// processes would.
class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Fails for a folder, and on POSIX for a FIFO or socket, without waiting
    // for a writer. Win32: GENERIC_READ, OPEN_EXISTING.
    [[nodiscard]] static File OpenForReading(const NativePath& path);
    // Creates the file or empties it; fails without touching an existing file
    // that another process has open. POSIX opens without O_TRUNC and empties
    // the file only once the exclusive lock is held; a device (/dev/full) is
    // written as it is.
    [[nodiscard]] static File CreateForWriting(const NativePath& path);
    // Creates a file that is not there yet and never opens one that is:
    // `nameTaken` tells that something of that name exists already.
    [[nodiscard]] static File CreateNew(const NativePath& path, bool& nameTaken);

    bool IsOpen() const;
    // Bytes read, 0 at the end, -1 on failure.
    [[nodiscard]] std::int64_t Read(void* buffer, std::size_t size);
    [[nodiscard]] bool Write(const void* data, std::size_t size);
    // Flushes and closes; false when that failed. The file is closed either way.
    [[nodiscard]] bool Close();

private:
#ifdef _WIN32
    UniqueFile handle_;
#else
    int fd_ = -1;
#endif
};

// What the watcher compares: whether a file (not a folder) of that name is
// there, its last-write time at the file system's full resolution, kept in
// UTC so that a change of the time-zone offset is no change, and its size,
// which tells two writes apart even where the clock did not move between them.
struct WriteTime {
    bool present = false;
    std::int64_t time = 0;  // POSIX: ns since 1970; Win32: 100 ns since 1601
    std::int64_t size = 0;
    bool operator==(const WriteTime&) const = default;
};
WriteTime LastWriteOf(const NativePath& path);
// A file, not a folder, of that name exists, whatever its date.
inline bool IsFile(const NativePath& path) {
    return LastWriteOf(path).present;
}
// What has a name: nothing, a plain file, a folder, or something else (a
// FIFO, a device) that a read would wait on or never end. A name that is
// there but cannot be looked at counts as a file, so that opening it reports
// the failure.
enum class PathKind { Missing, File, Folder, Other };
PathKind KindOf(const NativePath& path);
// Whether `target` may be replaced now: nothing of that name is there, or a
// file that is not marked read-only (POSIX: has no write permission bit at
// all, which holds for root too) and that this process could open for writing
// at once, no other program holding it. Opens nothing for longer than the check.
[[nodiscard]] bool CanReplace(const NativePath& target);
[[nodiscard]] bool DeleteFileAt(const NativePath& path);
// Replaces `target` with `source` in one rename, after forcing `source` to
// disk, so that at every moment one of the two whole files has the target's
// name (POSIX: fsync, rename, fsync of the folder; Win32: FlushFileBuffers,
// then MoveFileExW with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH).
// A rename would carry over a read-only or busy target, so CanReplace refuses
// those first. False leaves `target` as it was; `source` is left for the
// caller to remove.
[[nodiscard]] bool ReplaceWith(const NativePath& source, const NativePath& target);

// The file a symbolic link (or a chain of them) at `path` leads to, so that
// a save replaces that file and the link stays; `path` itself when it is no
// link or its target cannot be worked out.
NativePath LinkTargetOf(const NativePath& path);
// How many names (hard links) the file has; 0 when there is none.
[[nodiscard]] std::uint32_t LinkCountOf(const NativePath& path);
// Renames `source` to `target` only while nothing has that name: `nameTaken`
// tells that something had. The source's attributes go with it.
[[nodiscard]] bool RenameToNewName(const NativePath& source, const NativePath& target, bool& nameTaken);
// Gives the file the attributes a file this tool makes has (Win32: none but
// the archive bit; POSIX: 0666 less the umask), so that a file taken over
// from elsewhere is not read-only or hidden for no reason the user gave.
[[nodiscard]] bool GiveUsualAttributes(const NativePath& path);

// Millisecond tick counter, wrapping at 2^32.
std::uint32_t TickCount();

}  // namespace platform
