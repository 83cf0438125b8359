// From the host's write of ATTR.dat to the palette's list showing the
// preset of the written values, on the real program: the host writes at
// moments that fall anywhere between the palette's ticks, one of the three
// default presets at a time, and the list is asked for its choice every
// millisecond until it shows that preset.
//   host_write_bench PATH\Vortale.exe [WRITES, default 12]
// Prints each write's time, the median and the slowest but one against
// their goals; exits 1 when a write was not followed within 10 s.
// Then the user's picks: the mouse released on an entry of the open list
// (real input) to ATTR.dat holding that preset's values, and to the list
// closed, PICKS times (default 12; WRITES 0 times only the picks).
//   host_write_bench PATH\Vortale.exe [WRITES] [PICKS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "platform/unique_handle.h"

namespace {

namespace fs = std::filesystem;

// The default presets' codes as the host writes them, and their entries.
struct HostPen {
    const char* lines;
    LRESULT entry;
};
constexpr HostPen Pens[] = {
    {"2\r\n1\r\n0\r\n0\r\n0\r\n", 1},
    {"1\r\n6\r\n0\r\n0\r\n0\r\n", 2},
    {"1\r\n5\r\n0\r\n0\r\n0\r\n", 3},
};
constexpr double MedianGoalMs = 20;
constexpr double PickGoalMs = 4;
constexpr double SlowestButOneGoalMs = 60;
constexpr ULONGLONG FollowBoundMs = 10000;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// The list's choice; -2 when the palette does not answer within a second.
LRESULT Chosen(HWND list) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(list, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer)) return -2;
    return static_cast<LRESULT>(answer);
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    const platform::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The palette's drop-down once the palette shows; null after 20 s.
HWND PaletteList(DWORD process) {
    HWND list = nullptr;
    real_user::WaitUntil(
        [&] {
            const HWND palette = real_user::FindTopLevel(process, [](HWND window) {
                return IsWindowVisible(window) && real_user::CaptionOf(window) == L"Vortale for Norvask";
            });
            list = palette ? FindWindowExW(palette, nullptr, L"ComboBox", nullptr) : nullptr;
            return list != nullptr;
        },
        20000);
    return list;
}

bool WaitForEntry(HWND list, LRESULT entry, ULONGLONG boundMs) {
    const ULONGLONG giveUp = GetTickCount64() + boundMs;
    while (Chosen(list) != entry) {
        if (GetTickCount64() > giveUp) return false;
        Sleep(1);
    }
    return true;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// The first three of ATTR.dat's lines are the pen's: the palette carries
// the host's other two through as they are.
bool HoldsPen(const fs::path& path, const HostPen& pen) {
    const platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    char bytes[64];
    DWORD read = 0;
    if (!file || !ReadFile(file.get(), bytes, sizeof bytes, &read, nullptr)) return false;
    const std::string lines(pen.lines);
    const std::size_t third = lines.find("\r\n", lines.find("\r\n", lines.find("\r\n") + 2) + 2) + 2;
    return read >= third && std::string(bytes, third) == lines.substr(0, third);
}

FILETIME WriteTimeOf(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

HWND OpenList(DWORD process) {
    return real_user::FindTopLevel(process, [](HWND window) {
        return IsWindowVisible(window) && real_user::ClassOf(window) == L"ComboLBox";
    });
}

INPUT LeftButton(POINT screen, DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | flag;
    return input;
}

struct PickTimes {
    double written;
    double closed;
};

// Opens the list, presses on the entry's row, and times from the release;
// false when any step missed its bound.
bool TimePick(HWND combo, DWORD process, const fs::path& attr, const HostPen& pen, PickTimes& times) {
    HWND list = nullptr;
    // Under Wine a click soon after another is now and then ignored.
    for (int attempt = 0; attempt < 2 && !list; ++attempt) {
        if (!real_user::ClickCentreOf(combo)) return false;
        real_user::WaitUntil([&] { return (list = OpenList(process)) != nullptr; }, 1500);
    }
    if (!list) return false;
    const LRESULT rowHeight = real_user::Ask(list, LB_GETITEMHEIGHT);
    const LRESULT topIndex = real_user::Ask(list, LB_GETTOPINDEX);
    RECT client{};
    if (rowHeight <= 0 || topIndex < 0 || !GetClientRect(list, &client)) return false;
    POINT row{client.right / 2, static_cast<LONG>((pen.entry - topIndex) * rowHeight + rowHeight / 2)};
    ClientToScreen(list, &row);
    if (!real_user::MoveMouseTo(row)) return false;
    INPUT press = LeftButton(row, MOUSEEVENTF_LEFTDOWN);
    SendInput(1, &press, sizeof press);
    // The press is handled once the row under it is the list's choice.
    if (!real_user::WaitUntil([&] { return real_user::Ask(list, LB_GETCURSEL) == pen.entry; }, 1000))
        return false;
    Sleep(50);
    const FILETIME before = WriteTimeOf(attr);
    INPUT release = LeftButton(row, MOUSEEVENTF_LEFTUP);
    LARGE_INTEGER released, now;
    QueryPerformanceCounter(&released);
    SendInput(1, &release, sizeof release);
    times = {-1, -1};
    const ULONGLONG giveUp = GetTickCount64() + FollowBoundMs;
    while (times.written < 0 || times.closed < 0) {
        if (GetTickCount64() > giveUp) return false;
        if (times.closed < 0 && !IsWindowVisible(list)) {
            QueryPerformanceCounter(&now);
            times.closed = Milliseconds(released, now);
        }
        if (times.written < 0) {
            const FILETIME stamp = WriteTimeOf(attr);
            if (CompareFileTime(&stamp, &before) != 0 && HoldsPen(attr, pen)) {
                QueryPerformanceCounter(&now);
                times.written = Milliseconds(released, now);
            }
        }
        YieldProcessor();
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: host_write_bench PATH\\Vortale.exe [WRITES]\n");
        return 2;
    }
    const fs::path program = argv[1];
    const int asked = argc > 2 ? static_cast<int>(std::wcstol(argv[2], nullptr, 10)) : 12;
    const int writes = asked <= 0 ? 0 : std::max(2, asked);
    const int picks = argc > 3 ? std::max(1, static_cast<int>(std::wcstol(argv[3], nullptr, 10))) : 12;
    const test_support::TestFolder folder;
    std::error_code error;
    if (!fs::copy_file(program, folder.Path() / L"Vortale.exe", error) ||
        !WriteBytes(folder.Path() / L"ATTR.dat", Pens[0].lines)) {
        std::fwprintf(stderr, L"cannot lay out %ls with %ls\n", folder.Path().c_str(), program.c_str());
        return 1;
    }
    std::wstring commandLine = L"\"" + (folder.Path() / L"Vortale.exe").native() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.Path().c_str(), &startup, &started)) {
        std::fwprintf(stderr, L"cannot start %ls\n", commandLine.c_str());
        return 1;
    }
    const platform::UniqueKernelHandle process(started.hProcess);
    const platform::UniqueKernelHandle thread(started.hThread);
    // A palette that did not close when asked is ended, so that its folder can go.
    const platform::ScopeGuard end([&] {
        if (WaitForSingleObject(process.get(), 10000) == WAIT_TIMEOUT) TerminateProcess(process.get(), 1);
    });
    const HWND list = PaletteList(started.dwProcessId);
    if (!list || !WaitForEntry(list, Pens[0].entry, FollowBoundMs)) {
        std::fwprintf(stderr, L"the palette did not show %ls's first values within its bound\n",
                      folder.Path().c_str());
        return 1;
    }
    Sleep(1500);  // past the start and its first ticks

    // The same moments every run: 600 to 1600 ms after the list followed,
    // so that the writes fall at every phase of a one-second tick.
    unsigned seed = 24;
    std::vector<double> times;
    for (std::size_t i = 0; i < static_cast<std::size_t>(writes); ++i) {
        seed = seed * 1103515245u + 12345u;
        Sleep(600 + (seed >> 16) % 1000);
        const HostPen& pen = Pens[(i + 1) % std::size(Pens)];
        if (!WriteBytes(folder.Path() / L"ATTR.dat", pen.lines)) {
            std::fwprintf(stderr, L"write %zu failed\n", i + 1);
            return 1;
        }
        LARGE_INTEGER written, shown;
        QueryPerformanceCounter(&written);
        if (!WaitForEntry(list, pen.entry, FollowBoundMs)) {
            std::fwprintf(stderr, L"write %zu: the list did not show entry %ld within %llu ms\n", i + 1,
                          static_cast<long>(pen.entry), FollowBoundMs);
            return 1;
        }
        QueryPerformanceCounter(&shown);
        times.push_back(Milliseconds(written, shown));
        std::wprintf(L"write %2zu: %7.1f ms\n", i + 1, times.back());
    }
    if (writes > 0) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const double median = Median(sorted);
        const double slowestButOne = sorted[sorted.size() - 2];
        std::wprintf(L"\nhost write to the list showing the preset, %d writes\n", writes);
        std::wprintf(L"fastest %.1f ms, slowest %.1f ms\n", sorted.front(), sorted.back());
        std::wprintf(L"median           %7.1f ms  (goal under %.0f ms: %ls)\n", median, MedianGoalMs,
                     median < MedianGoalMs ? L"met" : L"missed");
        std::wprintf(L"slowest but one  %7.1f ms  (goal under %.0f ms: %ls)\n\n", slowestButOne,
                     SlowestButOneGoalMs, slowestButOne < SlowestButOneGoalMs ? L"met" : L"missed");
    }

    // Each pick another preset than the file holds, after the last one's
    // notice has gone and far enough apart to make no double click.
    std::vector<double> written, closed;
    for (std::size_t i = 0; i < static_cast<std::size_t>(picks); ++i) {
        Sleep(GetDoubleClickTime() + 600);
        const HostPen& pen = Pens[(i + static_cast<std::size_t>(writes) + 1) % std::size(Pens)];
        PickTimes pick{};
        if (!TimePick(list, started.dwProcessId, folder.Path() / L"ATTR.dat", pen, pick)) {
            std::fwprintf(stderr,
                          L"pick %zu of entry %ld: not written or the list not closed within its bounds\n",
                          i + 1, static_cast<long>(pen.entry));
            return 1;
        }
        written.push_back(pick.written);
        closed.push_back(pick.closed);
        std::wprintf(L"pick %2zu: ATTR.dat written %6.2f ms, list closed %6.2f ms\n", i + 1, pick.written,
                     pick.closed);
    }
    const double pickMedian = Median(written);
    std::wprintf(L"\nmouse release on an entry to ATTR.dat written, %d picks\n", picks);
    std::wprintf(L"fastest %.2f ms, slowest %.2f ms\n", *std::min_element(written.begin(), written.end()),
                 *std::max_element(written.begin(), written.end()));
    std::wprintf(L"median  %6.2f ms  (goal at most %.0f ms: %ls); the list closed at %.2f ms (median)\n",
                 pickMedian, PickGoalMs, pickMedian <= PickGoalMs ? L"met" : L"missed", Median(closed));
    PostMessageW(GetAncestor(list, GA_ROOT), WM_CLOSE, 0, 0);
    return 0;
}
