/*
 * Carries out file work through POSIX calls and a few Linux ones. The three File factories open
 * through OpenRetrying and take a flock, shared to read and exclusive to write, which lasts until
 * the descriptor closes; when a step fails they return a File that is not open. ReplaceWith asks
 * CanReplace first, then syncs the source, renames it over the target and syncs the folder. The
 * path queries report failure through their return values.
 */
#include <fcntl.h>
#include <unistd.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/file_system.h"

namespace platform {

KeepLastError::KeepLastError() : error_(static_cast<unsigned long>(errno)) {}

KeepLastError::~KeepLastError() {
    // Puts back the errno saved at construction, so calls made during the object's life don't hide
    // an earlier error.
    errno = static_cast<int>(error_);
}

namespace {

// open() that retries when a signal interrupts it.
int OpenRetrying(const NativePath& path, int flags) {
    int fd;
    do {
        // The mode counts only when O_CREAT makes the file, and the umask cuts it further.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Takes the lock without waiting. On failure the descriptor is closed and the caller's variable
// becomes -1, so the caller must not close it again.
bool LockOrClose(int& fd, int operation) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    ::close(fd);
    fd = -1;
    return false;
}

bool SyncFolderOf(const NativePath& path) {
    // A bare name such as "a.txt" has no folder part; its entry lies in the current folder, ".".
    const bool bareName = path.find('/') == NativePath::npos;
    const int fd = OpenRetrying(bareName ? NativePath(1, '.') : FolderOf(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

NativePath FullPath(const NativePath& path) {
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().native();
}

NativePath ExecutableFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        // readlink cuts a long path silently and adds no terminator, so a result that fills the
        // buffer is tried again with twice the room: 256, then 512.
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return FolderOf(NativePath(buffer.data(), static_cast<std::size_t>(length)));
        }
        buffer.resize(buffer.size() * 2);
    }
}

File File::OpenForReading(const NativePath& path) {
    File file;
    // Without waiting: opening a FIFO would wait for a writer.
    int fd = OpenRetrying(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return file;
    struct stat info {};
    // Once the type is known O_NONBLOCK comes off again, so that later reads wait for data as
    // usual.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
        S_ISSOCK(info.st_mode) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return file;
    }
    if (!LockOrClose(fd, LOCK_SH)) return file;
    file.fd_ = fd;
    return file;
}

File File::CreateForWriting(const NativePath& path) {
    File file;
    // No O_TRUNC: the file may be emptied only after the lock shows that no
    // one else has it open.
    int fd = OpenRetrying(path, O_WRONLY | O_CREAT);
    if (fd < 0) return file;
    if (!LockOrClose(fd, LOCK_EX)) return file;
    struct stat info {};
    // Only a regular file is emptied; ftruncate would fail on a device, which is therefore opened
    // as it stands.
    if (::fstat(fd, &info) != 0 || (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return file;
    }
    file.fd_ = fd;
    return file;
}

File File::CreateNew(const NativePath& path, bool& nameTaken) {
    File file;
    int fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL);
    // Worked out before LockOrClose, which can also set fd to -1 and change errno.
    nameTaken = fd < 0 && errno == EEXIST;
    if (fd < 0 || !LockOrClose(fd, LOCK_EX)) return file;
    file.fd_ = fd;
    return file;
}

bool File::IsOpen() const {
    return fd_ >= 0;
}

std::int64_t File::Read(void* buffer, std::size_t size) {
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, size);
        // Zero means the end of the file. A count below `size` is passed on as it is, so a caller
        // wanting more must read again.
        if (count >= 0) return count;
        if (errno != EINTR) return -1;
    }
}

bool File::Write(const void* data, std::size_t size) {
    if (fd_ < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t count = ::write(fd_, bytes, size);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only a part: if 4 of 10 bytes went, the next round sends 6 from offset
        // 4.
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool File::Close() {
    if (fd_ < 0) return true;
    // close() releases the lock; on Linux it must not be retried after EINTR.
    const bool closed = ::close(fd_) == 0;
    // Cleared even when close() fails, so a second Close returns true and touches no descriptor.
    fd_ = -1;
    return closed;
}

WriteTime LastWriteOf(const NativePath& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return {};
    // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
    return {true, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<std::int64_t>(info.st_size)};
}

PathKind KindOf(const NativePath& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Other errors, such as a folder that may not be searched, count as File, so an unreadable
        // path isn't taken for a free one.
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::File;
    }
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

bool CanReplace(const NativePath& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return errno == ENOENT;
    // The mode bits are tested as well, because root can open a file for writing that grants
    // nobody write permission.
    if (!S_ISREG(info.st_mode) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    // Without O_TRUNC: looking must not change the file.
    int fd = OpenRetrying(target, O_WRONLY);
    if (fd < 0 || !LockOrClose(fd, LOCK_EX)) return false;
    ::close(fd);
    return true;
}

bool DeleteFileAt(const NativePath& path) {
    return ::unlink(path.c_str()) == 0;
}

bool ReplaceWith(const NativePath& source, const NativePath& target) {
    // rename() would replace a read-only or busy file; the rule is the one
    // ReplaceFileW keeps on Windows.
    if (!CanReplace(target)) return false;
    const int fd = OpenRetrying(source, O_RDONLY);
    if (fd < 0) return false;
    // The contents must reach the disk before the rename, or a crash could leave the target name
    // on an incomplete file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(source.c_str(), target.c_str()) != 0) return false;
    // The rename itself is durable only once the folder is on disk; if that
    // fails the new store is in place all the same.
    SyncFolderOf(target);
    return true;
}

NativePath LinkTargetOf(const NativePath& path) {
    NativePath at = path;
    // As many steps as the system itself follows before it gives up.
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        // A name that doesn't exist also ends the walk, so a dangling link gives the place it
        // points to.
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size) + 256);
        const ssize_t length = ::readlink(at.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) return path;
        const NativePath next(buffer.data(), static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: "b" read from "/x/a" leads to
        // "/x/b".
        at = next.front() == '/' ? next : FolderOf(at) + next;
    }
    return path;
}

std::uint32_t LinkCountOf(const NativePath& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return static_cast<std::uint32_t>(info.st_nlink);
}

bool RenameToNewName(const NativePath& source, const NativePath& target, bool& nameTaken) {
    nameTaken = false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) {
        nameTaken = true;
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot rename without replacing: a second name,
    // which is never given over an existing one, then the first one goes.
    if (::link(source.c_str(), target.c_str()) != 0) {
        nameTaken = errno == EEXIST;
        return false;
    }
    // If the old name can't be removed, the new one is taken back.
    if (::unlink(source.c_str()) == 0) return true;
    ::unlink(target.c_str());
    return false;
}

bool GiveUsualAttributes(const NativePath& path) {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(path.c_str(), 0666 & ~mask) == 0;
}

std::uint32_t TickCount() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Wraps to 0 after about 49.7 days, so compare two ticks by unsigned subtraction.
    return static_cast<std::uint32_t>(milliseconds);
}

}  // namespace platform
