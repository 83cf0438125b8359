/*
 * Starts the real programs as child processes and watches them from outside, through their
 * windows, exit codes and files. Process owns one child and ends it; RunHost and FileHeld are
 * built on it. The window waits poll WindowsWithCaption until a match appears, and StateOf takes
 * snapshots of a file that tests compare before and after an action. Trouble is reported through
 * return values such as null, false or an exit code from 1000 up, so the calling test decides
 * whether it is fatal.
 */
#include "tests/e2e/running_program.h"

#include <algorithm>
#include <utility>

#include "harness/real_user.h"
#include "tests/win32_forms/forms_texts.h"

namespace e2e {

using platform::UniqueFile;
using real_user::FromShiftJis;
using real_user::WaitUntil;

namespace {

// Joins the two halves into one count of 100-nanosecond units. The cast comes before the shift
// because a 32-bit value cannot be shifted by 32. High 1 and low 5 give 4294967301.
ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The first visible window of `processId` with this caption, once `ready`
// holds for it; null after the time.
template <typename Ready>
HWND WaitForWindow(DWORD processId, const core::Text& captionBytes, DWORD timeoutMs, Ready ready) {
    HWND window = nullptr;
    const std::wstring caption = FromShiftJis(captionBytes);
    WaitUntil(
        [&] {
            // Searched afresh at each poll, since the window may not exist yet when the wait
            // begins.
            const auto found = WindowsWithCaption(processId, caption);
            window = found.empty() ? nullptr : found.front();
            // The null test comes first, so `ready` is not called without a window.
            return window != nullptr && ready(window);
        },
        timeoutMs);
    return window;
}

}  // namespace

fs::path OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // The returned length leaves out the terminator, so the resize cuts the buffer's unused zeros,
    // which would otherwise become part of the path.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    // Shares nothing, so the open fails while another process has the file open. CREATE_ALWAYS
    // empties an existing file first, so no old tail remains behind shorter contents.
    const UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool CopyPrograms(const fs::path& folder) {
    std::error_code error;
    // Stops at the first program that cannot be copied; those copied before it stay in the folder.
    for (const wchar_t* program : {L"Vortale.exe", L"attrhost.exe", L"file_holder.exe"})
        if (!fs::copy_file(OwnFolder() / program, folder / program, fs::copy_options::overwrite_existing,
                           error))
            return false;
    return true;
}

Process::Process(const fs::path& program, const std::wstring& arguments, const fs::path& folder, bool quiet) {
    // Quoted because the folder may contain spaces: with no separate application name,
    // CreateProcessW takes the program from the start of this line. It also needs a writable
    // buffer, hence the local string.
    std::wstring commandLine = L"\"" + program.native() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (quiet) startup.dwFlags = STARTF_USESTDHANDLES;  // with no handles: nowhere
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &started)) {
        // Read straight after the failure, before another call can replace the error; Describe
        // reports it later.
        startError_ = GetLastError();
        return;
    }
    handle_.reset(started.hProcess);
    // Wrapped only to be closed here; the child runs on without this handle.
    platform::UniqueKernelHandle thread(started.hThread);
    id_ = started.dwProcessId;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // The old child must be ended before its handle is replaced, since closing a handle does
        // not stop a process. FileHeld::Release relies on this when it assigns an empty Process.
        End();
        handle_ = std::move(other.handle_);
        id_ = std::exchange(other.id_, 0);
        startError_ = std::exchange(other.startError_, 0);
    }
    return *this;
}

Process::~Process() {
    End();
}

void Process::End() {
    if (Running()) {
        TerminateProcess(handle_.get(), 1);
        // TerminateProcess returns before the process is gone. The wait lets its open files close,
        // so that a test can then remove or reopen them.
        WaitForSingleObject(handle_.get(), 5000);
    }
    handle_.reset();
}

bool Process::Running() const {
    // A wait of zero only asks: a timeout means the process has not ended. With no handle the
    // answer is false.
    return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT;
}

std::string Process::Describe() const {
    if (!handle_) return "it did not start (error " + std::to_string(startError_) + ")";
    if (!Running()) {
        DWORD code = 0;
        GetExitCodeProcess(handle_.get(), &code);
        return "it ended with exit code " + std::to_string(code);
    }
    std::string windows;
    real_user::FindTopLevel(id_, [&windows](HWND window) {
        const std::wstring kind = real_user::ClassOf(window);
        // WM_NULL asks nothing of the window, so a negative answer here tells only that it did not
        // reply.
        const LRESULT answer = real_user::Ask(window, WM_NULL);
        windows += " [" + std::string(kind.begin(), kind.end()) +
                   (IsWindowVisible(window) ? ", shown" : ", hidden") +
                   (answer < 0 ? ", not answering]" : "]");
        // False for each window, so the search does not settle on one and the list covers them
        // all.
        return false;
    });
    return "it still runs; its windows:" + (windows.empty() ? std::string(" none") : windows);
}

// Three codes mark failures of the run itself: 1000 when nothing was started, 1001 when time ran
// out and the child was killed, 1002 when its exit code could not be read. The handle is kept, so
// Describe still works afterwards.
DWORD Process::ExitCodeAfter(DWORD timeoutMs) {
    if (!handle_) return 1000;
    if (WaitForSingleObject(handle_.get(), timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(handle_.get(), 1);
        WaitForSingleObject(handle_.get(), 5000);
        return 1001;
    }
    DWORD code = 1002;
    GetExitCodeProcess(handle_.get(), &code);
    return code;
}

DWORD RunHost(const fs::path& folder, const std::wstring& arguments) {
    Process host(folder / L"attrhost.exe", arguments, folder, true);
    return host.ExitCodeAfter(20000);
}

FileHeld::FileHeld(const fs::path& path, const std::wstring& newLines)
    : holder_(OwnFolder() / L"file_holder.exe", L"\"" + path.native() + L"\" " + newLines,
              path.parent_path()) {
    // Held once an open that does not share writing fails.
    started_ =
        holder_.Started() && WaitUntil(
                                 [&] {
                                     // Reading is shared but writing is not, which clashes with a
                                     // handle already open for writing. A probe that succeeds is
                                     // closed again before the next poll.
                                     UniqueFile probe(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                                  nullptr, OPEN_EXISTING, 0, nullptr));
                                     // Other errors, such as a missing file, do not count as held.
                                     return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
                                 },
                                 5000);
}

std::vector<HWND> WindowsWithCaption(DWORD processId, const std::wstring& caption) {
    struct Search {
        DWORD processId;
        const std::wstring* caption;
        std::vector<HWND> found;
    } search{processId, &caption, {}};
    // The callback can capture nothing, so the search travels through the LPARAM. EnumWindows
    // returns only after the last callback, so the local struct outlives its use.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[128] = {};
            // Reads the stored caption without sending the window a message, so a hung program
            // cannot block the search. At most 127 characters fit, so a longer caption would not
            // match.
            InternalGetWindowText(window, text, 128);
            if ((s.processId == 0 || owner == s.processId) && IsWindowVisible(window) && *s.caption == text)
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForPalette(DWORD processId, DWORD timeoutMs) {
    // The caption alone is not enough: the palette counts as ready when its list has at least one
    // entry.
    return WaitForWindow(processId, win32_forms::PaletteTitle.Bytes(), timeoutMs,
                         [](HWND palette) { return real_user::Ask(PaletteList(palette), CB_GETCOUNT) > 0; });
}

HWND WaitForEditor(DWORD processId, DWORD timeoutMs) {
    return WaitForWindow(processId, win32_forms::EditorTitle.Bytes(), timeoutMs, [](HWND) { return true; });
}

std::vector<HWND> AllPalettes() {
    // Process id 0 matches windows of any process.
    return WindowsWithCaption(0, FromShiftJis(win32_forms::PaletteTitle.Bytes()));
}

HWND PaletteList(HWND palette) {
    return FindWindowExW(palette, nullptr, L"ComboBox", nullptr);
}

HWND SettingsButton(HWND palette) {
    return FindWindowExW(palette, nullptr, L"Button", nullptr);
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

FileState StateOf(const fs::path& path) {
    FileState state;
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // The write time stays 0 here, so two looks at an absent file compare equal, while a file
        // created between them shows as a change.
        state.bytes = "(missing)";
        return state;
    }
    FILETIME written{};
    GetFileTime(file.get(), nullptr, nullptr, &written);
    state.lastWrite = Ticks(written);
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        state.bytes.append(buffer, read);
    return state;
}

void PrintTo(const FileState& state, std::ostream* out) {
    *out << state.bytes.size() << " bytes \"" << state.bytes.substr(0, 40) << "\" written at "
         << state.lastWrite;
}

std::vector<std::wstring> NamesIn(const fs::path& folder) {
    std::vector<std::wstring> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().native());
    // Directory order is unspecified; sorted lists can be compared directly.
    std::sort(names.begin(), names.end());
    return names;
}

bool TouchLater(const fs::path& path, int seconds) {
    // Asks for attribute access only, as the bytes are neither read nor changed.
    UniqueFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    FILETIME before{};
    GetFileTime(file.get(), nullptr, nullptr, &before);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // One second is 10,000,000 units. With a file stamped 10:00:10, a clock at 10:00:05 and
    // `seconds` 4, the new stamp is 10:00:14; counting from the clock alone would give 10:00:09,
    // which is earlier than the old one.
    const ULONGLONG later =
        std::max(Ticks(before), Ticks(now)) + static_cast<ULONGLONG>(seconds) * 10'000'000ULL;
    const FILETIME stamp{static_cast<DWORD>(later & 0xffffffffULL), static_cast<DWORD>(later >> 32)};
    return SetFileTime(file.get(), nullptr, nullptr, &stamp) != FALSE;
}

}  // namespace e2e
