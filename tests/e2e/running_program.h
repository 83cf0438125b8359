#pragma once
// The real programs started in a folder of their own, as a user starts them,
// and what another process can see of them.
#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace e2e {

namespace fs = std::filesystem;

// The folder this test program runs from, which holds copies of the programs.
fs::path OwnFolder();
// Writes `bytes` as the whole file; false when it could not.
bool WriteBytes(const fs::path& path, const std::string& bytes);
// Copies Vortale.exe, attrhost.exe and file_holder.exe there.
bool CopyPrograms(const fs::path& folder);

// A process this test started; ended at destruction if it still runs.
class Process {
public:
    Process() = default;
    // `program` runs with `folder` as its current folder; `quiet` drops
    // what it prints.
    Process(const fs::path& program, const std::wstring& arguments, const fs::path& folder,
            bool quiet = false);
    Process(Process&&) = default;
    // Ends the process this one held, if it still runs.
    Process& operator=(Process&& other) noexcept;
    ~Process();

    bool Started() const { return static_cast<bool>(handle_); }
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return handle_.get(); }
    bool Running() const;
    // The exit code; 1001 when it did not end in time (it is then ended).
    DWORD ExitCodeAfter(DWORD timeoutMs);
    // For a failure's message: its exit code, or its top-level windows and
    // whether it answers.
    std::string Describe() const;

private:
    void End();

    platform::UniqueKernelHandle handle_;  // null when nothing started
    DWORD id_ = 0;
    DWORD startError_ = 0;  // CreateProcessW's, when it failed
};

// Runs attrhost in `folder` and waits for it; its exit code. What it prints
// is dropped.
DWORD RunHost(const fs::path& folder, const std::wstring& arguments);

// Holds `path` open for writing, sharing only reading, in a process of its
// own, like a host in the middle of its write; the hold ends when the object
// goes. Started() is false when the hold could not be seen taking effect.
class FileHeld {
public:
    // `newLines`, when given ("1,5,0,3,4"), first replace the file's lines,
    // dated ahead so that the palette's watcher sees the change.
    explicit FileHeld(const fs::path& path, const std::wstring& newLines = L"");
    bool Started() const { return started_; }
    void Release() { holder_ = Process(); }

private:
    Process holder_;
    bool started_ = false;
};

// Visible top-level windows of `processId` with this caption.
std::vector<HWND> WindowsWithCaption(DWORD processId, const std::wstring& caption);
// Waits for the palette of `processId`, its list filled; null after the time.
HWND WaitForPalette(DWORD processId, DWORD timeoutMs = 20000);
HWND WaitForEditor(DWORD processId, DWORD timeoutMs = 5000);
// Every visible palette on the desktop, of any process.
std::vector<HWND> AllPalettes();

// The palette's list and settings button.
HWND PaletteList(HWND palette);
HWND SettingsButton(HWND palette);

// The window rectangle as another process sees it.
RECT WindowRectOf(HWND window);

// The file's bytes and last-write time, to tell that nobody touched it.
struct FileState {
    std::string bytes;
    ULONGLONG lastWrite = 0;
    bool operator==(const FileState&) const = default;
};
FileState StateOf(const fs::path& path);
// For test messages: the size, the first bytes and the time.
void PrintTo(const FileState& state, std::ostream* out);
// The names in the folder, sorted.
std::vector<std::wstring> NamesIn(const fs::path& folder);
// Sets the last-write time to `seconds` after the later of its old one and
// now, so that a two-second stamp surely changes.
bool TouchLater(const fs::path& path, int seconds);

}  // namespace e2e
