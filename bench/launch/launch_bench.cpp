// Launch figures of window programs: time until the window is visible and
// until the program waits for input, until it has made its last window,
// memory after start, CPU while idle and
// while the exchange file changes, and the exe's size.
//
// Every launch starts from a fresh folder of its own, because Vortale keeps
// its files beside its exe. The programs take turns launch by launch, so a
// slower or busier moment of the machine hits all of them alike. The first
// launch of each program is shown on its own: it pays for loading the exe
// and the system's DLLs into the page cache of the process; the rest are
// warm and give the median and the spread.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/unique_handle.h"

namespace fs = std::filesystem;

namespace {

class ProcessHandles {
public:
    explicit ProcessHandles(const PROCESS_INFORMATION& started) : info_(started) {}
    ProcessHandles(const ProcessHandles&) = delete;
    ProcessHandles& operator=(const ProcessHandles&) = delete;
    ~ProcessHandles() {
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 1);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    HANDLE process() const { return info_.hProcess; }
    DWORD id() const { return info_.dwProcessId; }

private:
    PROCESS_INFORMATION info_;
};

HWND VisibleWindowOf(DWORD processId) {
    std::pair<DWORD, HWND> search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<std::pair<DWORD, HWND>*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.first && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
                s.second = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// Every window of the process: top-level ones, shown or not, and all their
// descendants.
int WindowCountOf(DWORD processId) {
    std::pair<DWORD, int> search{processId, 0};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<std::pair<DWORD, int>*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.first) {
                ++s.second;
                EnumChildWindows(
                    window,
                    [](HWND, LPARAM count) -> BOOL {
                        ++*reinterpret_cast<int*>(count);
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&s.second));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

std::string ReadSmallFile(const fs::path& path) {
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) {
        return {};
    }
    char text[4096] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    return std::string(text, length);
}

// Under Wine the programs are Linux processes whose counters /proc shows
// through drive Z:; Wine itself reports no CPU time and no private memory for
// another process. A program's command line is the Windows path of its exe,
// which holds our unique folder name.
fs::path LinuxProcessOf(const std::wstring& uniqueFolderName) {
    const std::string wanted(uniqueFolderName.begin(), uniqueFolderName.end());  // ASCII
    std::error_code error;
    for (fs::directory_iterator entry(L"Z:\\proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::wstring name = entry->path().filename().wstring();
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) {
            continue;
        }
        if (ReadSmallFile(entry->path() / L"cmdline").find(wanted) != std::string::npos) {
            return entry->path();
        }
    }
    return {};
}

fs::path LinuxProcess(unsigned long pid) {
    return fs::path(L"Z:\\proc") / std::to_wstring(pid);
}

// The run time of every thread of a Linux process in nanoseconds: the first
// field of each thread's schedstat. The 10 ms ticks of stat are too coarse
// for an idle program.
std::optional<double> LinuxCpuMilliseconds(const fs::path& process) {
    std::error_code error;
    double total = 0;
    bool any = false;
    for (fs::directory_iterator entry(process / L"task", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string line = ReadSmallFile(entry->path() / L"schedstat");
        unsigned long long nanoseconds = 0;
        if (std::sscanf(line.c_str(), "%llu", &nanoseconds) == 1) {
            total += static_cast<double>(nanoseconds) / 1e6;
            any = true;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    return total;
}

// "RssAnon:   1234 kB" and the like from /proc/<pid>/status.
double LinuxStatusKiB(const fs::path& process, const char* field) {
    const std::string status = ReadSmallFile(process / L"status");
    const std::size_t at = status.find(field);
    if (at == std::string::npos) {
        return -1;
    }
    unsigned long long kib = 0;
    if (std::sscanf(status.c_str() + at + std::char_traits<char>::length(field), ": %llu", &kib) != 1) {
        return -1;
    }
    return static_cast<double>(kib);
}

double WindowsCpuMilliseconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return -1;
    }
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

bool WriteExchangeFile(const fs::path& path) {
    const platform::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    const char lines[] = "2\r\n1\r\n0\r\n0\r\n0\r\n";
    DWORD written = 0;
    return WriteFile(file.get(), lines, sizeof lines - 1, &written, nullptr) != 0;
}

// One started copy of a program, in a folder of its own that goes with it.
class Launch {
public:
    explicit Launch(const fs::path& program)
        : uniqueName_(L"launch_bench_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                      std::to_wstring(++launches_)),
          folder_(fs::temp_directory_path() / uniqueName_) {
        std::error_code error;
        fs::create_directories(folder_, error);
        const fs::path copy = folder_ / program.filename();
        if (error || !fs::copy_file(program, copy, error)) {
            std::fwprintf(stderr, L"cannot copy %ls\n", program.c_str());
            return;
        }
        exeKiB_ = static_cast<double>(fs::file_size(copy)) / 1024.0;
        // A settings file beside the program goes with it: the figures with
        // the palette's options turned on.
        const fs::path settings = program.parent_path() / L"Vortale.ini";
        if (fs::exists(settings, error)) fs::copy_file(settings, folder_ / settings.filename(), error);
        std::wstring commandLine = L"\"" + copy.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        QueryPerformanceCounter(&launched_);
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                            &startup, &started)) {
            std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", copy.c_str(), GetLastError());
            return;
        }
        process_.emplace(started);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    ~Launch() {
        if (process_ && window_ != nullptr) {
            PostMessageW(window_, WM_CLOSE, 0, 0);
            WaitForSingleObject(process_->process(), 10000);
        }
        process_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    double ExeKiB() const { return exeKiB_; }
    const fs::path& Folder() const { return folder_; }

    // Milliseconds from the launch until a top-level window of the program
    // is visible; nullopt when none shows within 30 s.
    std::optional<double> WaitVisible() {
        if (!process_) {
            return std::nullopt;
        }
        const ULONGLONG giveUp = GetTickCount64() + 30000;
        while ((window_ = VisibleWindowOf(process_->id())) == nullptr && GetTickCount64() < giveUp) {
            Sleep(1);
        }
        LARGE_INTEGER shown;
        QueryPerformanceCounter(&shown);
        if (window_ == nullptr) {
            return std::nullopt;
        }
        return Milliseconds(launched_, shown);
    }

    // Milliseconds from the launch until the program first waits for input
    // with nothing left to handle: the shown window has been drawn.
    std::optional<double> WaitReady() {
        if (!process_ || WaitForInputIdle(process_->process(), 30000) != 0) {
            return std::nullopt;
        }
        LARGE_INTEGER ready;
        QueryPerformanceCounter(&ready);
        return Milliseconds(launched_, ready);
    }

    double WorkingSetKiB() const {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (!process_ || !GetProcessMemoryInfo(process_->process(), &memory, sizeof memory)) {
            return -1;
        }
        return static_cast<double>(memory.WorkingSetSize) / 1024.0;
    }

    // Milliseconds from the launch until the program made its last window,
    // hidden ones and children included: a window made ahead of use, such
    // as the editor, is whole then. The count must hold still for 300 ms;
    // nullopt when it does not within 10 s.
    std::optional<double> WaitAllMade() {
        if (!process_) {
            return std::nullopt;
        }
        const ULONGLONG giveUp = GetTickCount64() + 10000;
        int count = WindowCountOf(process_->id());
        LARGE_INTEGER changed;
        QueryPerformanceCounter(&changed);
        ULONGLONG stillSince = GetTickCount64();
        while (GetTickCount64() - stillSince < 300) {
            if (GetTickCount64() > giveUp) {
                return std::nullopt;
            }
            Sleep(1);
            if (const int now = WindowCountOf(process_->id()); now != count) {
                count = now;
                QueryPerformanceCounter(&changed);
                stillSince = GetTickCount64();
            }
        }
        return Milliseconds(launched_, changed);
    }

    fs::path LinuxProcess() {
        if (linux_.empty()) {
            linux_ = LinuxProcessOf(uniqueName_);
        }
        return linux_;
    }

    double CpuMilliseconds() {
        const fs::path process = LinuxProcess();
        if (!process.empty()) {
            if (const auto cpu = LinuxCpuMilliseconds(process)) {
                return *cpu;
            }
        }
        return process_ ? WindowsCpuMilliseconds(process_->process()) : -1;
    }

private:
    static inline unsigned launches_ = 0;
    std::wstring uniqueName_;
    fs::path folder_;
    double exeKiB_ = -1;
    LARGE_INTEGER launched_{};
    std::optional<ProcessHandles> process_;
    HWND window_ = nullptr;
    fs::path linux_;
};

struct StartFigures {
    std::vector<double> visibleMs;
    std::vector<double> readyMs;
    std::vector<double> madeMs;
    std::vector<double> workingSetKiB;
    std::vector<double> anonymousKiB;
    double exeKiB = -1;
};

bool MeasureStart(const fs::path& program, StartFigures& figures) {
    Launch launch(program);
    figures.exeKiB = launch.ExeKiB();
    const auto visible = launch.WaitVisible();
    const auto ready = launch.WaitReady();
    if (!visible || !ready) {
        std::fwprintf(stderr, L"%ls showed no window\n", program.filename().c_str());
        return false;
    }
    figures.visibleMs.push_back(*visible);
    figures.readyMs.push_back(*ready);
    figures.madeMs.push_back(launch.WaitAllMade().value_or(-1));
    // Let start-up settle before the memory is read.
    Sleep(1000);
    figures.workingSetKiB.push_back(launch.WorkingSetKiB());
    const fs::path linuxProcess = launch.LinuxProcess();
    figures.anonymousKiB.push_back(linuxProcess.empty() ? -1 : LinuxStatusKiB(linuxProcess, "RssAnon"));
    return true;
}

struct IdleFigures {
    bool cpuFromLinux = false;
    double idleCpuMs = -1;
    double idleServerCpuMs = -1;
    double noticeCpuMs = -1;
};

std::optional<double> ServerCpu(const std::optional<fs::path>& server) {
    if (!server) {
        return std::nullopt;
    }
    return LinuxCpuMilliseconds(*server);
}

bool MeasureIdle(const fs::path& program, DWORD idleSeconds, const std::optional<fs::path>& server,
                 IdleFigures& figures) {
    Launch launch(program);
    if (!launch.WaitVisible() || !launch.WaitReady()) {
        std::fwprintf(stderr, L"%ls showed no window\n", program.filename().c_str());
        return false;
    }
    Sleep(2000);
    figures.cpuFromLinux = !launch.LinuxProcess().empty();
    const double idleFrom = launch.CpuMilliseconds();
    const auto serverFrom = ServerCpu(server);
    Sleep(idleSeconds * 1000);
    figures.idleCpuMs = launch.CpuMilliseconds() - idleFrom;
    if (const auto serverTo = ServerCpu(server); serverFrom && serverTo) {
        figures.idleServerCpuMs = *serverTo - *serverFrom;
    }
    // A change of the exchange file: the palette rereads it and shows its
    // notice within the next three seconds.
    const double noticeFrom = launch.CpuMilliseconds();
    if (WriteExchangeFile(launch.Folder() / L"ATTR.dat")) {
        Sleep(3000);
        figures.noticeCpuMs = launch.CpuMilliseconds() - noticeFrom;
    }
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "median (min-max)" of the warm launches, after the first one.
std::wstring Summary(const std::vector<double>& all, const wchar_t* format) {
    if (all.size() < 2) {
        return L"-";
    }
    const std::vector<double> warm(all.begin() + 1, all.end());
    const auto [low, high] = std::minmax_element(warm.begin(), warm.end());
    wchar_t text[96];
    const std::wstring pattern = std::wstring(format) + L" (" + format + L"-" + format + L")";
    std::swprintf(text, std::size(text), pattern.c_str(), Median(warm), *low, *high);
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    DWORD idleSeconds = 60;
    int runs = 9;
    std::optional<fs::path> server;
    std::vector<fs::path> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--idle-seconds") == 0 && i + 1 < argc) {
            idleSeconds = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
        } else if (std::wcscmp(argv[i], L"--runs") == 0 && i + 1 < argc) {
            runs = std::max(2, static_cast<int>(std::wcstol(argv[++i], nullptr, 10)));
        } else if (std::wcscmp(argv[i], L"--server-pid") == 0 && i + 1 < argc) {
            // Under Wine the window system's work for a program is done by
            // the wineserver, which the program's own counters miss.
            server = LinuxProcess(std::wcstoul(argv[++i], nullptr, 10));
        } else {
            programs.emplace_back(argv[i]);
        }
    }
    if (programs.empty()) {
        std::fwprintf(
            stderr, L"usage: launch_bench [--runs N] [--idle-seconds N] [--server-pid PID] PROGRAM.exe...\n");
        return 2;
    }
    int status = 0;

    std::vector<StartFigures> starts(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            if (!MeasureStart(programs[p], starts[p])) {
                status = 1;
            }
        }
    }
    std::wprintf(L"%d launches each, taking turns; the first apart, then median (min-max) of the others\n",
                 runs);
    std::wprintf(L"%-28ls %9ls %22ls %9ls %22ls %22ls %22ls %16ls %8ls\n", L"program", L"first ms",
                 L"visible ms", L"first ms", L"ready ms", L"all made ms", L"working set KiB",
                 L"anonymous KiB", L"exe KiB");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const StartFigures& figures = starts[p];
        std::wprintf(L"%-28ls %9.1f %22ls %9.1f %22ls %22ls %22ls %16ls %8.0f\n",
                     programs[p].filename().c_str(),
                     figures.visibleMs.empty() ? -1.0 : figures.visibleMs.front(),
                     Summary(figures.visibleMs, L"%.1f").c_str(),
                     figures.readyMs.empty() ? -1.0 : figures.readyMs.front(),
                     Summary(figures.readyMs, L"%.1f").c_str(), Summary(figures.madeMs, L"%.1f").c_str(),
                     Summary(figures.workingSetKiB, L"%.0f").c_str(),
                     Median(figures.anonymousKiB) < 0 ? L"-" : Summary(figures.anonymousKiB, L"%.0f").c_str(),
                     figures.exeKiB);
    }
    // The floors each do part of a palette's job; every other program is
    // measured against each program before it, floors and measured ones,
    // so the ratios show its own overhead and what an option adds.
    const auto isFloor = [](const std::filesystem::path& program) {
        return program.filename().wstring().rfind(L"launch_floor", 0) == 0;
    };
    const auto ratio = [](const std::vector<double>& of, const std::vector<double>& to) {
        const auto warm = [](const std::vector<double>& all) {
            return std::vector<double>(all.begin() + (all.size() > 1 ? 1 : 0), all.end());
        };
        const double floor = Median(warm(to));
        return floor > 0 ? Median(warm(of)) / floor : -1.0;
    };
    for (std::size_t m = 0; m < programs.size(); ++m) {
        if (m == 0 || isFloor(programs[m])) continue;
        const StartFigures& measured = starts[m];
        std::wprintf(L"\n%ls against each program before it, ratio of the medians\n",
                     programs[m].filename().c_str());
        std::wprintf(L"%-28ls %10ls %10ls %12ls\n", L"against", L"visible", L"ready", L"working set");
        for (std::size_t p = 0; p < m; ++p) {
            const StartFigures& other = starts[p];
            std::wprintf(L"%-28ls %9.3fx %9.3fx %11.3fx\n", programs[p].filename().c_str(),
                         ratio(measured.visibleMs, other.visibleMs), ratio(measured.readyMs, other.readyMs),
                         ratio(measured.workingSetKiB, other.workingSetKiB));
        }
    }
    // The goals, each a ratio of one run: visible and ready against the
    // palette floor, the working set against the editor floor.
    const auto floorNamed = [&programs](const wchar_t* name) -> std::optional<std::size_t> {
        for (std::size_t p = 0; p < programs.size(); ++p)
            if (programs[p].filename().wstring() == name) return p;
        return std::nullopt;
    };
    const auto paletteFloor = floorNamed(L"launch_floor_palette.exe");
    const auto editorFloor = floorNamed(L"launch_floor_editor.exe");
    if (paletteFloor && editorFloor) {
        struct Goal {
            const wchar_t* what;
            std::vector<double> StartFigures::*figure;
            std::size_t floor;
            double most;
        };
        const Goal goals[] = {{L"visible", &StartFigures::visibleMs, *paletteFloor, 1.03},
                              {L"ready", &StartFigures::readyMs, *paletteFloor, 1.05},
                              {L"working set", &StartFigures::workingSetKiB, *editorFloor, 1.03}};
        std::wprintf(L"\ngoals, against the floor that does the same job\n");
        for (std::size_t m = 0; m < programs.size(); ++m) {
            if (isFloor(programs[m])) continue;
            for (const Goal& goal : goals) {
                const double value = ratio(starts[m].*goal.figure, starts[goal.floor].*goal.figure);
                std::wprintf(L"%-28ls %-12ls %6.3fx of %ls, goal at most %.2fx: %ls\n",
                             programs[m].filename().c_str(), goal.what, value,
                             programs[goal.floor].filename().c_str(), goal.most,
                             value > 0 && value <= goal.most ? L"met" : L"missed");
            }
        }
    }
    std::fflush(stdout);
    if (idleSeconds == 0) {
        return status;
    }

    std::wprintf(L"\nCPU while idle for %lu s, and for 3 s after the exchange file changed\n", idleSeconds);
    std::wprintf(L"%-28ls %12ls %14ls %16ls %14ls\n", L"program", L"idle ms", L"% of a core",
                 L"wineserver ms", L"notice ms");
    for (const auto& program : programs) {
        IdleFigures figures;
        if (!MeasureIdle(program, idleSeconds, server, figures)) {
            status = 1;
        }
        std::wprintf(L"%-28ls %12.2f %14.4f %16.2f %14.2f%ls\n", program.filename().c_str(),
                     figures.idleCpuMs, figures.idleCpuMs / (idleSeconds * 10.0), figures.idleServerCpuMs,
                     figures.noticeCpuMs, figures.cpuFromLinux ? L"  (from Linux /proc)" : L"");
        std::fflush(stdout);
    }
    return status;
}
