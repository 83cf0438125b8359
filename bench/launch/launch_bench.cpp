// Launch figures of window programs: time until the window is visible,
// memory after start, CPU while idle and while the exchange file changes,
// and the exe's size. Each program runs from a fresh folder of its own,
// because Vortale keeps its files beside its exe.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

double CpuMilliseconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return -1;
    }
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

// Wine reports no CPU time for other processes, but its processes are Linux
// processes whose counters /proc shows through drive Z:. Their command line
// is the Windows path of the exe, which holds our unique folder name.
fs::path LinuxStatOf(const std::wstring& uniqueFolderName) {
    const std::string wanted(uniqueFolderName.begin(), uniqueFolderName.end());  // ASCII
    std::error_code error;
    for (fs::directory_iterator entry(L"Z:\\proc", error), end; !error && entry != end; entry.increment(error)) {
        const std::wstring name = entry->path().filename().wstring();
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) {
            continue;
        }
        std::FILE* file = _wfopen((entry->path() / L"cmdline").c_str(), L"rb");
        if (file == nullptr) {
            continue;
        }
        char commandLine[1024] = {};
        const std::size_t length = std::fread(commandLine, 1, sizeof commandLine - 1, file);
        std::fclose(file);
        if (std::string(commandLine, length).find(wanted) != std::string::npos) {
            return entry->path() / L"stat";
        }
    }
    return {};
}

// utime and stime, the 14th and 15th fields, in ticks of 1/100 s.
double LinuxCpuMilliseconds(const fs::path& stat) {
    std::FILE* file = _wfopen(stat.c_str(), L"rb");
    if (file == nullptr) {
        return -1;
    }
    char text[1024] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    const std::string line(text, length);
    const std::size_t afterName = line.rfind(')');
    if (afterName == std::string::npos) {
        return -1;
    }
    unsigned long long user = 0, system = 0;
    // After the name come the fields from the 3rd on; skip to the 14th.
    if (std::sscanf(line.c_str() + afterName + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user,
                    &system) != 2) {
        return -1;
    }
    return static_cast<double>(user + system) * 10.0;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool WriteExchangeFile(const fs::path& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const char lines[] = "2\r\n1\r\n0\r\n0\r\n0\r\n";
    DWORD written = 0;
    const bool ok = WriteFile(file, lines, sizeof lines - 1, &written, nullptr) != 0;
    CloseHandle(file);
    return ok;
}

struct Figures {
    double startMs = -1;
    double workingSetKiB = -1;
    double privateKiB = -1;
    double idleCpuMs = -1;
    double noticeCpuMs = -1;
    double exeKiB = -1;
    bool cpuFromLinux = false;
};

bool Measure(const fs::path& program, DWORD idleSeconds, Figures& figures) {
    const std::wstring uniqueName =
        L"launch_bench_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount64());
    const fs::path folder = fs::temp_directory_path() / uniqueName;
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path copy = folder / program.filename();
    if (error || !fs::copy_file(program, copy, error)) {
        std::fwprintf(stderr, L"cannot copy %ls\n", program.c_str());
        return false;
    }
    figures.exeKiB = static_cast<double>(fs::file_size(copy)) / 1024.0;

    std::wstring commandLine = L"\"" + copy.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    LARGE_INTEGER launched, shown;
    QueryPerformanceCounter(&launched);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &started)) {
        std::fwprintf(stderr, L"cannot start %ls\n", copy.c_str());
        return false;
    }
    bool measured = false;
    {
        ProcessHandles process(started);
        HWND window = nullptr;
        const ULONGLONG giveUp = GetTickCount64() + 30000;
        while ((window = VisibleWindowOf(process.id())) == nullptr && GetTickCount64() < giveUp) {
            Sleep(1);
        }
        QueryPerformanceCounter(&shown);
        if (window != nullptr) {
            figures.startMs = Seconds(launched, shown) * 1000.0;
            // Let start-up settle before the memory is read.
            Sleep(1000);
            PROCESS_MEMORY_COUNTERS_EX memory{};
            memory.cb = sizeof memory;
            if (GetProcessMemoryInfo(process.process(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                                     sizeof memory)) {
                figures.workingSetKiB = static_cast<double>(memory.WorkingSetSize) / 1024.0;
                figures.privateKiB = static_cast<double>(memory.PrivateUsage) / 1024.0;
            }
            const fs::path linuxStat = LinuxStatOf(uniqueName);
            figures.cpuFromLinux = !linuxStat.empty();
            const auto cpu = [&] {
                return figures.cpuFromLinux ? LinuxCpuMilliseconds(linuxStat) : CpuMilliseconds(process.process());
            };
            const double idleFrom = cpu();
            Sleep(idleSeconds * 1000);
            figures.idleCpuMs = cpu() - idleFrom;

            // A change of the exchange file: the palette rereads it and shows
            // its notice within the next three seconds.
            const double noticeFrom = cpu();
            if (WriteExchangeFile(folder / L"ATTR.dat")) {
                Sleep(3000);
                figures.noticeCpuMs = cpu() - noticeFrom;
            }
            PostMessageW(window, WM_CLOSE, 0, 0);
            WaitForSingleObject(process.process(), 10000);
            measured = true;
        } else {
            std::fwprintf(stderr, L"%ls showed no window\n", copy.c_str());
        }
    }
    fs::remove_all(folder, error);
    return measured;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    DWORD idleSeconds = 60;
    std::vector<fs::path> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--idle-seconds") == 0 && i + 1 < argc) {
            idleSeconds = static_cast<DWORD>(std::wcstoul(argv[++i], nullptr, 10));
        } else {
            programs.emplace_back(argv[i]);
        }
    }
    if (programs.empty()) {
        std::fwprintf(stderr, L"usage: launch_bench [--idle-seconds N] PROGRAM.exe...\n");
        return 2;
    }
    std::wprintf(L"%-22ls %10ls %12ls %12ls %14ls %14ls %9ls\n", L"program", L"start ms", L"working KiB",
                 L"private KiB", L"idle CPU ms", L"notice CPU ms", L"exe KiB");
    std::wprintf(L"%-22ls %10ls %12ls %12ls %14ls %14ls %9ls\n", L"", L"", L"", L"",
                 (L"(" + std::to_wstring(idleSeconds) + L" s)").c_str(), L"(3 s)", L"");
    int status = 0;
    for (const auto& program : programs) {
        Figures figures;
        if (!Measure(program, idleSeconds, figures)) {
            status = 1;
        }
        std::wprintf(L"%-22ls %10.1f %12.0f %12.0f %14.1f %14.1f %9.0f%ls\n", program.filename().c_str(),
                     figures.startMs, figures.workingSetKiB, figures.privateKiB, figures.idleCpuMs,
                     figures.noticeCpuMs, figures.exeKiB, figures.cpuFromLinux ? L"  (CPU from Linux /proc)" : L"");
        std::fflush(stdout);
    }
    return status;
}
