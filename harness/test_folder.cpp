/*
 * Gives a test its own folder under the system's temporary directory and removes it with the
 * object. Read and Write open the file anew on each call and close it before returning, so no
 * handle outlives a call. WriteLater builds on Write, then moves the last-write time ahead.
 */
#include "harness/test_folder.h"

#include <algorithm>
#include <utility>

#include "platform/unique_handle.h"

namespace test_support {

namespace {

using platform::UniqueFile;

// Joins the halves into one count of 100-nanosecond units, so that times can be compared and added
// to.
ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

TestFolder::TestFolder() {
    path_ =
        std::filesystem::temp_directory_path() / (L"vortale-forms-" + std::to_wstring(GetCurrentProcessId()) +
                                                  L"-" + std::to_wstring(GetTickCount64()));
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    // With an error code, a file still held open does not make the destructor throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TestFolder::Read(const wchar_t* name) const {
    UniqueFile file(CreateFileW((path_ / name).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return "(missing)";
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // A successful read of zero bytes is the end of the file; an empty file gives "", not
    // "(missing)".
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

bool TestFolder::Write(const wchar_t* name, const std::string& bytes) const {
    UniqueFile file(CreateFileW((path_ / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool TestFolder::WriteLater(const wchar_t* name, const std::string& bytes, int seconds) const {
    const std::wstring path = (path_ / name).native();
    // Stays zero when there is no old file, so the current time wins below.
    FILETIME before{};
    {
        UniqueFile old(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (old) GetFileTime(old.get(), nullptr, nullptr, &before);
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    if (!Write(name, bytes)) return false;
    // With an old stamp 5 s ahead of now and `seconds` 3, the result is now plus 8 s.
    const ULONGLONG later =
        std::max(Ticks(before), Ticks(now)) + static_cast<ULONGLONG>(seconds) * 10'000'000ULL;
    const FILETIME stamp{static_cast<DWORD>(later & 0xffffffffULL), static_cast<DWORD>(later >> 32)};
    // Stamped after the write, which sets the time itself and would replace an earlier stamp.
    UniqueFile file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && SetFileTime(file.get(), nullptr, nullptr, &stamp);
}

}  // namespace test_support
