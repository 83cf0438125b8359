// Figures of the real windows with a full store: from the click on the
// settings button to the editor showing all its lines, from the click on OK
// to the palette's rebuilt list, and the user entries of a first show.
// Run under Wine (or on Windows) with a display; prints, asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/form2.h"
#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "palette/form1.h"
#include "palette/program.h"
#include "state/shared_variables.h"
#include "widgets/win32/win32_application.h"
#include "widgets/win32/win32_form.h"

namespace {

using namespace real_user;
using test_support::TestFolder;
using widgets::win32::NativeHandle;

constexpr int Rounds = 6;

double Now() {
    static const double perMs = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) / perMs;
}

// Milliseconds until `done` holds, looked at every millisecond; -1 after 30 s.
double MillisecondsUntil(double start, const std::function<bool()>& done) {
    while (!done()) {
        if (Now() - start > 30000) return -1;
        Sleep(1);
    }
    return Now() - start;
}

// Built piece by piece: chained operator+ on short literals trips a false
// -Wrestrict in GCC 12's optimised builds.
std::string PresetLine(int i) {
    std::string line = "P";
    line.append(std::to_string(i)).append(",").append(std::to_string(i % 25));
    line.append(",").append(std::to_string(i % 33)).append(",").append(std::to_string(i % 100));
    return line;
}

std::string FullStore() {
    std::string bytes = "192\r\n107\r\n212\r\n107\r\n0\r\n";
    bytes.append(std::to_string(files::MaxPresetLines)).append("\r\n");
    for (int i = 0; i < files::MaxPresetLines; ++i) bytes.append(PresetLine(i)).append("\r\n");
    return bytes;
}

// The window and all the windows inside it; 0 for none.
int WindowsIn(HWND window) {
    if (!window) return 0;
    int count = 1;
    EnumChildWindows(
        window,
        [](HWND, LPARAM counted) -> BOOL {
            ++*reinterpret_cast<int*>(counted);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    TestFolder folder;
    if (!folder.Write(L"Orlo9.dat", FullStore())) return 1;
    const auto application = widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    palette::Program program(*application, folder.AppFolder());
    const HWND palette = NativeHandle(program.Form1.Window());
    const HWND paletteList = NativeHandle(program.Form1.ComboBox1);
    // The steps the hidden editor is made in at idle moments after the
    // palette shows, each timed: input that comes meanwhile waits that long.
    // A step that makes a window can take no less than the system's call.
    std::vector<double> steps;
    std::vector<bool> madeWindow;
    auto& hiddenEditor = dynamic_cast<widgets::win32::Win32Form&>(program.Form2.Window());
    for (bool done = false; !done && steps.size() < 1000;) {
        const int windowsBefore = WindowsIn(hiddenEditor.Handle());
        const double start = Now();
        done = hiddenEditor.RealizeStep();
        steps.push_back(Now() - start);
        madeWindow.push_back(WindowsIn(hiddenEditor.Handle()) != windowsBefore);
    }
    const HWND settings = NativeHandle(program.Form1.Button1);
    const HWND editor = NativeHandle(program.Form2.Window());
    const HWND editorList = NativeHandle(program.Form2.ListBox1);
    const HWND remove = NativeHandle(program.Form2.Button5);
    const HWND ok = NativeHandle(program.Form2.Button1);

    std::vector<double> opened;
    std::vector<double> rebuilt;
    bool failed = false;
    WhileLoopRuns(
        [&] { application->Run(); },
        [&] {
            LRESULT lines = files::MaxPresetLines;
            if (!WaitUntil(
                    [&] { return IsWindowVisible(palette) && Ask(paletteList, CB_GETCOUNT) == lines + 1; },
                    30000)) {
                failed = true;
                return;
            }
            for (int round = 0; round < Rounds && !failed; ++round) {
                BringToFront(palette);
                const POINT button = CentreOf(settings);
                MoveMouseTo(button);
                double start = Now();
                PressAndRelease(button);
                opened.push_back(MillisecondsUntil(
                    start, [&] { return IsWindowVisible(editor) && Ask(editorList, LB_GETCOUNT) == lines; }));

                // One line fewer, so that the rebuilt palette list can be told
                // from the old one.
                BringToFront(editor);
                if (!ClickListLine(editorList, 0) ||
                    !WaitUntil([&] { return Ask(editorList, LB_GETCURSEL) == 0; }) ||
                    !ClickCentreOf(remove) ||
                    !WaitUntil([&] { return Ask(editorList, LB_GETCOUNT) == lines - 1; })) {
                    failed = true;
                    break;
                }
                --lines;
                const POINT okButton = CentreOf(ok);
                MoveMouseTo(okButton);
                start = Now();
                PressAndRelease(okButton);
                rebuilt.push_back(MillisecondsUntil(start, [&] {
                    return !IsWindowVisible(editor) && IsWindowEnabled(palette) &&
                           Ask(paletteList, CB_GETCOUNT) == lines + 1;
                }));
            }
        },
        [&] {
            if (IsWindowVisible(editor)) PostMessageW(editor, WM_CLOSE, 0, 0);
            PostMessageW(palette, WM_CLOSE, 0, 0);
        });

    // A fresh editor's first show with an empty list: its user entries came
    // with it, so this is what a first show pays beyond the list.
    std::vector<double> entries;
    for (int round = 0; round < Rounds; ++round) {
        state::SharedVariables shared;
        editor::TForm2 fresh(*application, shared);
        // A hidden form gets its native windows only when first needed; make
        // them now, so that the entries go into real drop-downs.
        (void)NativeHandle(fresh.Window());
        shared.NeedUserEntries = true;
        const double start = Now();
        fresh.FormShow();
        entries.push_back(Now() - start);
    }
    // The list alone: a fresh editor's show of the full store, no entries.
    double listFill = -1;
    {
        state::SharedVariables shared;
        editor::TForm2 fresh(*application, shared);
        (void)NativeHandle(fresh.Window());
        std::vector<core::Text> lines;
        for (int i = 0; i < files::MaxPresetLines; ++i) lines.push_back(PresetLine(i));
        shared.Presets = core::PresetList(std::move(lines));
        shared.PresetCount = files::MaxPresetLines;
        const double start = Now();
        fresh.FormShow();
        listFill = Now() - start;
    }

    if (failed || opened.empty() || rebuilt.empty()) {
        std::printf("the windows did not answer as expected\n");
        return 1;
    }
    const std::vector<double> laterOpens(opened.begin() + 1, opened.end());
    const std::vector<double> laterRebuilds(rebuilt.begin() + 1, rebuilt.end());
    std::printf("store of %d presets, goal under 100 ms each\n", files::MaxPresetLines);
    std::printf(
        "click on the settings button to the editor's full list, first show: %8.1f ms"
        " (goal under 70 ms: %s)\n",
        opened.front(), opened.front() < 70 ? "met" : "missed");
    std::printf("  the same, later shows (median of %zu):                               %8.1f ms\n",
                laterOpens.size(), Median(laterOpens));
    std::printf("click on OK to the palette's rebuilt list, first time:             %8.1f ms\n",
                rebuilt.front());
    std::printf("  the same, later times (median of %zu):                               %8.1f ms\n",
                laterRebuilds.size(), Median(laterRebuilds));
    std::printf("a fresh editor's first show of an empty list (median of %d):        %8.1f ms\n", Rounds,
                Median(entries));
    std::printf("the editor's show filling %d lines, hidden fresh editor:           %8.1f ms\n",
                files::MaxPresetLines, listFill);
    const auto longest = std::max_element(steps.begin(), steps.end());
    double longestWithoutWindow = 0;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!madeWindow[i]) longestWithoutWindow = std::max(longestWithoutWindow, steps[i]);
    std::printf("a hidden editor made in %zu idle steps, the longest (step %td): %8.1f ms\n", steps.size(),
                longest - steps.begin() + 1, *longest);
    std::printf("  the longest that makes no window: %8.1f ms (goal at most 8 ms: %s)\n",
                longestWithoutWindow, longestWithoutWindow <= 8 ? "met" : "missed");
    std::printf("  each step (w: it made a window):");
    for (std::size_t i = 0; i < steps.size(); ++i) std::printf(" %.1f%s", steps[i], madeWindow[i] ? "w" : "");
    std::printf("\n");
    return 0;
}
