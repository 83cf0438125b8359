/*
 * Converts a system_clock time to what the platform's own call takes, and returns whether that
 * call succeeded. POSIX gives the access time the same value; Windows leaves the creation and
 * access times alone.
 */
#pragma once
// Sets a file's last-write time to the 100 ns (Windows) or the nanosecond
// (POSIX): std::filesystem under MinGW keeps whole seconds only.
#include <chrono>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

inline bool SetWriteTime(const std::filesystem::path& path, std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
#ifdef _WIN32
    // FILETIME counts 100 ns from 1601, 11644473600 s before 1970.
    const auto ticks =
        duration_cast<duration<long long, std::ratio<1, 10000000>>>(when.time_since_epoch()).count() +
        116444736000000000LL;
    FILETIME time{};
    time.dwLowDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
    // The right to write attributes is enough for SetFileTime, and OPEN_EXISTING makes a missing
    // file a failure instead of creating it.
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool set = ::SetFileTime(file, nullptr, nullptr, &time) != FALSE;
    ::CloseHandle(file);
    return set;
#else
    const auto ns = duration_cast<nanoseconds>(when.time_since_epoch()).count();
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(ns / 1000000000);
    times[0].tv_nsec = static_cast<long>(ns % 1000000000);
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder, which
    // timespec does not allow. -1 ns becomes second -1 with 999999999 ns.
    if (times[0].tv_nsec < 0) {
        times[0].tv_nsec += 1000000000;
        --times[0].tv_sec;
    }
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}
