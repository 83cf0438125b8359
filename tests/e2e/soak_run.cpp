// The real palette in real time under a host that keeps changing the
// exchange file every 1.1 to 1.6 s, mostly within two seconds of the write
// before it, with the user's picks in between. The palette's handles, GDI
// and USER objects and working set are sampled all along and printed.
//
//   soak_run [seconds]       (default 180) every change must show at the
//                            palette's next tick, with its notice
//   soak_run --changes N     N changes, each of which must show at all: the
//                            verdict depends on no clock, so a busy machine
//                            (./test) cannot fail it by being slow
// Exit status 0 when every change was noticed and the palette ended normally.
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "tests/e2e/running_program.h"
#include "tests/win32_forms/forms_texts.h"

namespace {

using namespace e2e;
using real_user::Ask;
using real_user::FromShiftJis;
using real_user::TextOf;

struct Sample {
    ULONGLONG at = 0;  // ms since the start
    DWORD handles = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    SIZE_T workingSet = 0;
};

Sample Take(HANDLE process, ULONGLONG start) {
    Sample sample;
    sample.at = GetTickCount64() - start;
    GetProcessHandleCount(process, &sample.handles);
    sample.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    sample.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, &memory, sizeof memory)) sample.workingSet = memory.WorkingSetSize;
    return sample;
}

// A running palette always holds handles and GDI objects: 0 means the
// system does not report them (Wine, for the handle count and GetGuiResources).
std::string Count(DWORD count) {
    return count == 0 ? "not reported" : std::to_string(count);
}

void Print(const char* label, const Sample& s) {
    std::printf("%-6s at %6.1f s: handles %s, GDI objects %s, USER objects %s, working set %zu kB\n", label,
                static_cast<double>(s.at) / 1000.0, Count(s.handles).c_str(), Count(s.gdiObjects).c_str(),
                Count(s.userObjects).c_str(), s.workingSet / 1024);
}

// The host's values for each preset of a first run, and their entries.
struct HostValue {
    const wchar_t* codes;
    LRESULT entry;
};
constexpr HostValue Values[] = {{L"2 1 0", 1}, {L"1 6 0", 2}, {L"1 5 0", 3}};

constexpr ULONGLONG NextTickMs = 3000;
constexpr ULONGLONG LostChangeMs = 60000;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool counted = argc > 2 && std::wstring(argv[1]) == L"--changes";
    const int changesWanted = counted ? std::wcstol(argv[2], nullptr, 10) : 0;
    const double seconds = counted ? 0.0 : argc > 1 ? std::wcstod(argv[1], nullptr) : 180.0;
    test_support::TestFolder folder;
    if (!CopyPrograms(folder.Path())) {
        std::printf("cannot copy the programs\n");
        return 2;
    }
    folder.Write(L"ATTR.dat", "2\r\n1\r\n0\r\n0\r\n0\r\n");
    Process palette(folder.Path() / L"Vortale.exe", L"", folder.Path());
    const HWND window = WaitForPalette(palette.Id());
    if (!window) {
        std::printf("no palette\n");
        return 2;
    }
    const HWND list = PaletteList(window);
    const std::wstring notice = FromShiftJis(win32_forms::Notice.Bytes());

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> gap(1100, 1600);
    const ULONGLONG start = GetTickCount64();
    const ULONGLONG end = start + static_cast<ULONGLONG>(seconds * 1000.0);
    std::vector<Sample> samples{Take(palette.Handle(), start)};
    int changes = 0, noticed = 0, picks = 0, value4 = 0;
    std::size_t shownValue = 0;
    ULONGLONG nextSample = start + 5000;
    while ((counted ? changes < changesWanted : GetTickCount64() < end) && palette.Running()) {
        // A value other than the one shown, so that showing it proves the reread.
        std::size_t next = (shownValue + 1 + static_cast<std::size_t>(random() % 2)) % 3;
        const ULONGLONG written = GetTickCount64();
        const std::wstring arguments =
            L"set . " + std::wstring(Values[next].codes) + L" " + std::to_wstring(++value4) + L" 0";
        if (RunHost(folder.Path(), arguments) != 0) {
            std::printf("attrhost failed\n");
            break;
        }
        ++changes;
        // In real time the next tick comes within a second, or 1.5 s when the
        // change fell into the notice of the one before; a busy machine gets a
        // second more. A change the watcher misses is never read, so waiting
        // longer hides nothing: counted, the wait is only the bound that keeps
        // a lost change from hanging the run, and the notice, which lasts half
        // a second, is not asked for, since a slow poll can miss it.
        bool sawNotice = counted, shown = false;
        const ULONGLONG deadline = GetTickCount64() + (counted ? LostChangeMs : NextTickMs);
        while (GetTickCount64() < deadline && !(sawNotice && shown)) {
            sawNotice = sawNotice || TextOf(window) == notice;
            shown = Ask(list, CB_GETCURSEL) == Values[next].entry;
            Sleep(20);
        }
        if (sawNotice && shown) {
            ++noticed;
            shownValue = next;
        } else {
            std::printf("change %d (%ls) not noticed: showing entry %lld\n", changes, Values[next].codes,
                        static_cast<long long>(Ask(list, CB_GETCURSEL)));
            const LRESULT now = Ask(list, CB_GETCURSEL);
            for (std::size_t v = 0; v < 3; ++v)
                if (Values[v].entry == now) shownValue = v;
        }
        // Every other change, the user picks another preset before the host's next write.
        if (changes % 2 == 0) {
            const std::size_t picked = (shownValue + 1) % 3;
            if (real_user::PickWithMouse(list, static_cast<int>(Values[picked].entry))) {
                ++picks;
                shownValue = picked;
            }
        }
        if (GetTickCount64() >= nextSample) {
            samples.push_back(Take(palette.Handle(), start));
            nextSample += 5000;
        }
        const ULONGLONG due = written + static_cast<ULONGLONG>(gap(random));
        while (GetTickCount64() < due) Sleep(10);
    }
    samples.push_back(Take(palette.Handle(), start));

    const bool alive = palette.Running();
    PostMessageW(window, WM_CLOSE, 0, 0);
    const DWORD exitCode = palette.ExitCodeAfter(10000);
    std::printf("%.0f s: %d outside changes, %d noticed%s, %d picks; palette %s, exit code %lu\n",
                static_cast<double>(samples.back().at) / 1000.0, changes, noticed,
                counted ? "" : " at the next tick", picks, alive ? "ran throughout" : "ended early",
                exitCode);
    // The first sample after the first minute (or the first one) against the last.
    std::size_t firstMinute = 0;
    while (firstMinute + 1 < samples.size() && samples[firstMinute].at < 60000 && samples.back().at > 120000)
        ++firstMinute;
    Print("first", samples.front());
    Print("minute", samples[firstMinute]);
    Print("last", samples.back());
    SIZE_T least = samples[firstMinute].workingSet, most = least;
    DWORD fewestHandles = samples[firstMinute].handles, mostHandles = fewestHandles;
    for (std::size_t i = firstMinute; i < samples.size(); ++i) {
        least = std::min(least, samples[i].workingSet);
        most = std::max(most, samples[i].workingSet);
        fewestHandles = std::min(fewestHandles, samples[i].handles);
        mostHandles = std::max(mostHandles, samples[i].handles);
    }
    std::printf("from the minute mark on (%zu samples): handles %s..%s, working set %zu..%zu kB\n",
                samples.size() - firstMinute, Count(fewestHandles).c_str(), Count(mostHandles).c_str(),
                least / 1024, most / 1024);
    return alive && exitCode == 0 && changes > 0 && noticed == changes ? 0 : 1;
}
