// Finds the palette that runs from a folder and acts on it as a user would:
// ./run asks it whether a palette runs, brings that one to the front, and
// closes it on Ctrl+C so that it saves its store.
#include <windows.h>

#include <cwctype>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr wchar_t FormClass[] = L"VortaleForm";
constexpr DWORD CloseWaitMs = 10000;

struct ProcessHandle {
    HANDLE handle = nullptr;
    explicit ProcessHandle(HANDLE h) : handle(h) {}
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle() {
        if (handle) CloseHandle(handle);
    }
};

std::wstring Lower(std::wstring text) {
    for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring FullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH * 4, L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    full.resize(length < full.size() ? length : 0);
    return full;
}

std::wstring ImageOf(DWORD processId) {
    ProcessHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process.handle) return {};
    std::wstring image(MAX_PATH * 4, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process.handle, 0, image.data(), &length)) return {};
    image.resize(length);
    return image;
}

struct Search {
    std::wstring exePath;  // lower case
    std::vector<HWND> palettes;
};

BOOL CALLBACK CollectPalette(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // The palette is the form that no other window owns.
    if (std::wstring(className) != FormClass || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (Lower(ImageOf(processId)) == search.exePath) search.palettes.push_back(window);
    return TRUE;
}

// The visible form that the palette owns: the editor, while it is open.
BOOL CALLBACK FindOwned(HWND window, LPARAM parameter) {
    auto& found = *reinterpret_cast<std::pair<HWND, HWND>*>(parameter);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (std::wstring(className) == FormClass && GetWindow(window, GW_OWNER) == found.first &&
        IsWindowVisible(window)) {
        found.second = window;
        return FALSE;
    }
    return TRUE;
}

bool CloseAndWait(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    ProcessHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    std::pair<HWND, HWND> owned{window, nullptr};
    EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&owned));
    // An open editor is closed first, as its close box would (its changes
    // are forgotten); the palette then closes and writes its store.
    if (owned.second) {
        PostMessageW(owned.second, WM_CLOSE, 0, 0);
        for (int i = 0; i < 50 && IsWindowVisible(owned.second); ++i) Sleep(100);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    return process.handle && WaitForSingleObject(process.handle, CloseWaitMs) == WAIT_OBJECT_0;
}

void Usage() {
    std::wcerr << L"usage: vortale-window running|front|close FOLDER\n"
                  L"Acts on the palette whose Vortale.exe lies in FOLDER. Exit status 0 when there is\n"
                  L"one (close: once it has ended), 1 when there is none, 2 wrong usage.\n";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        Usage();
        return 2;
    }
    const std::wstring command = argv[1];
    std::wstring folder = FullPath(argv[2]);
    if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
    Search search{Lower(folder + L"Vortale.exe"), {}};
    EnumWindows(CollectPalette, reinterpret_cast<LPARAM>(&search));
    if (command == L"running") return search.palettes.empty() ? 1 : 0;
    if (command == L"front") {
        for (HWND palette : search.palettes) {
            if (IsIconic(palette)) ShowWindow(palette, SW_RESTORE);
            SetForegroundWindow(palette);
        }
        return search.palettes.empty() ? 1 : 0;
    }
    if (command == L"close") {
        bool closed = !search.palettes.empty();
        for (HWND palette : search.palettes) closed = CloseAndWait(palette) && closed;
        return closed ? 0 : 1;
    }
    Usage();
    return 2;
}
