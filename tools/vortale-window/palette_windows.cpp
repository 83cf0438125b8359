/*
 * Finds a palette's windows from another process and closes the palette. The palette comes from
 * the mark of its folder; its editor and open lists are then searched for among the top-level
 * windows by class, visibility and owner or thread. Nothing is cached, so each call sees the
 * windows as they are at that moment.
 */
#include "tools/vortale-window/palette_windows.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/running_palette.h"
#include "platform/unique_handle.h"
#include "widgets/win32/window_classes.h"

namespace vortale_window {
namespace {

constexpr DWORD CloseWaitMs = 10000;

// OpenProcess fails with a null handle.
using ProcessHandle = platform::UniqueKernelHandle;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The first top-level window for which `wanted` holds; null when none does.
template <typename Wanted>
HWND FirstWindow(Wanted wanted) {
    // The callback is a plain function pointer and cannot capture, so the condition and the result
    // travel through the LPARAM. Find lives on this stack frame, which is enough because
    // EnumWindows returns only after its last callback.
    struct Find {
        Wanted& wanted;
        HWND found;
    } find{wanted, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Find*>(parameter);
            if (!search.wanted(window)) return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

}  // namespace

platform::PaletteFolder PaletteFolderOf(const std::wstring& folder) {
    std::wstring full = platform::FullPath(folder);
    if (!full.empty() && !platform::IsSeparator(full.back())) full.push_back(L'\\');
    return platform::PaletteFolder(full);
}

std::vector<HWND> PalettesIn(const platform::PaletteFolder& folder) {
    // As a second start finds it: by the mark of its folder, however spelt.
    const HWND palette = platform::FindMarkedPalette(folder);
    return palette ? std::vector<HWND>{palette} : std::vector<HWND>();
}

HWND OpenEditorOf(HWND palette) {
    return FirstWindow([palette](HWND window) {
        return ClassOf(window) == widgets::win32::FormClassName && GetWindow(window, GW_OWNER) == palette &&
               IsWindowVisible(window);
    });
}

std::vector<HWND> DescendantsOfClass(HWND parent, const wchar_t* className) {
    struct Found {
        std::wstring className;
        std::vector<HWND> windows;
    } found{className, {}};
    // Goes through nested children too, so a control inside a panel is found as well.
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Found*>(parameter);
            if (ClassOf(window) == search.className) search.windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // The enumeration follows the stacking order, which says nothing about the layout; callers
    // pick controls by position, such as the first button.
    std::sort(found.windows.begin(), found.windows.end(), [](HWND a, HWND b) {
        RECT first{}, second{};
        GetWindowRect(a, &first);
        GetWindowRect(b, &second);
        return first.top != second.top ? first.top < second.top : first.left < second.left;
    });
    return found.windows;
}

HWND OpenListOf(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // Other programs can have lists of this class open too; the thread ties the list to the given
    // window.
    return FirstWindow([thread](HWND list) {
        return ClassOf(list) == L"ComboLBox" && IsWindowVisible(list) &&
               GetWindowThreadProcessId(list, nullptr) == thread;
    });
}

std::wstring CaptionOf(HWND window) {
    wchar_t caption[256] = {};
    // Without a message: the palette may be busy.
    InternalGetWindowText(window, caption, 256);
    return caption;
}

bool CloseAndWait(HWND palette) {
    DWORD processId = 0;
    GetWindowThreadProcessId(palette, &processId);
    // Opened before any close is posted, while the process still runs; afterwards its id could be
    // gone or belong to another process.
    const ProcessHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    // An open editor is closed first, as its close box would (its changes
    // are forgotten); the palette then closes and writes its store.
    if (const HWND editor = OpenEditorOf(palette)) {
        PostMessageW(editor, WM_CLOSE, 0, 0);
        // Waits at most 50 times 100 ms, 5 s in all, and then goes on even if the editor is still
        // visible.
        for (int i = 0; i < 50 && IsWindowVisible(editor); ++i) Sleep(100);
    }
    PostMessageW(palette, WM_CLOSE, 0, 0);
    // Without a process handle the end cannot be observed, so the result is false although the
    // close was posted.
    return process.get() && WaitForSingleObject(process.get(), CloseWaitMs) == WAIT_OBJECT_0;
}

}  // namespace vortale_window
