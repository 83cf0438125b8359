// Finds the palette that runs from a folder and acts on it as a user would:
// ./run asks whether one runs, brings it to the front and closes it on
// Ctrl+C so that it saves its store; scripts/screenshots takes its pictures;
// ./test reads the version of a released exe.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/text_output.h"
#include "tools/vortale-window/palette_windows.h"
#include "tools/vortale-window/screen_picture.h"

namespace {

using namespace vortale_window;

constexpr wchar_t ReadingNotice[] = L"\uFF0A\u7DDA\u5C5E\u6027\u8AAD\u8FBC\uFF0A";  // ＊線属性読込＊
constexpr wchar_t AddCaption[] = L"\u8FFD\u52A0\u767B\u9332";                       // 追加登録
constexpr int PaintMs = 400;
constexpr int WaitStepMs = 20;

void Usage() {
    platform::StandardStream(platform::StandardStream::Which::Error)
        << "usage: vortale-window running|front|close|wait FOLDER\n"
           "       vortale-window shot FOLDER\n"
           "             palette|list|notice|system-menu|tooltip|editor|colours|line-types|refusal\n"
           "             OUT.bmp\n"
           "       vortale-window version EXE\n"
           "Acts on the palette whose Vortale.exe lies in FOLDER; running prints how many\n"
           "there are. Exit status 0 when there is one (close: once it has ended; shot: the\n"
           "picture is written, its size printed), 1 when there is none or it failed, 2 wrong\n"
           "usage.\n";
}

template <typename Condition>
bool WaitFor(Condition condition, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += WaitStepMs) {
        if (condition()) return true;
        Sleep(WaitStepMs);
    }
    return condition();
}

RECT Union(HWND window, HWND other) {
    RECT all{}, part{};
    GetWindowRect(window, &all);
    if (other && GetWindowRect(other, &part)) UnionRect(&all, &all, &part);
    return all;
}

// The editor, opened with the settings button if it is not open yet.
HWND Editor(HWND palette) {
    if (const HWND open = OpenEditorOf(palette)) return open;
    const auto buttons = DescendantsOfClass(palette, L"Button");
    if (buttons.empty()) return nullptr;
    // Posted: the editor is modal, a sent click would return only at its end.
    PostMessageW(buttons.front(), BM_CLICK, 0, 0);
    HWND editor = nullptr;
    WaitFor([&] { return (editor = OpenEditorOf(palette)) != nullptr; }, 5000);
    // Until its activation has ended, a list opened in it would close again.
    Sleep(PaintMs);
    return editor;
}

// A drop-down list opened over its window, the two in one picture.
bool ShotOfOpenList(HWND window, HWND combo, const std::wstring& out, RECT& part) {
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = nullptr;
    if (!WaitFor([&] { return (list = OpenListOf(window)) != nullptr; }, 3000)) return false;
    Sleep(PaintMs);
    part = Union(window, list);
    const bool saved = IsWindowVisible(list) && SaveScreenPart(part, out);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    return saved;
}

// A visible top-level window of the palette's process with that class.
HWND ShownWindowOfClass(HWND palette, const wchar_t* className) {
    DWORD process = 0;
    GetWindowThreadProcessId(palette, &process);
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner == process && IsWindowVisible(window) && std::wstring(name) == className) return window;
    }
    return nullptr;
}

void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The system menu as Alt+Space opens it, over the palette.
bool ShotOfSystemMenu(HWND palette, const std::wstring& out, RECT& part) {
    Sleep(PaintMs);
    PressKeys({VK_MENU, VK_SPACE});
    HWND menu = nullptr;
    const bool open =
        WaitFor([&] { return (menu = ShownWindowOfClass(palette, L"#32768")) != nullptr; }, 3000);
    Sleep(PaintMs);
    part = Union(palette, menu);
    const bool saved = open && SaveScreenPart(part, out);
    PressKeys({VK_ESCAPE});
    PressKeys({VK_ESCAPE});
    return saved;
}

// The mouse resting on the drop-down until its tooltip shows.
bool ShotOfToolTip(HWND palette, HWND combo, const std::wstring& out, RECT& part) {
    RECT box{};
    GetWindowRect(combo, &box);
    SetCursorPos((box.left + box.right) / 2 - 20, (box.top + box.bottom) / 2);
    Sleep(WaitStepMs);
    SetCursorPos((box.left + box.right) / 2 - 16, (box.top + box.bottom) / 2);
    HWND tip = nullptr;
    const bool shown =
        WaitFor([&] { return (tip = ShownWindowOfClass(palette, TOOLTIPS_CLASSW)) != nullptr; }, 5000);
    Sleep(PaintMs);
    part = Union(palette, tip);
    const bool saved = shown && SaveScreenPart(part, out);
    SetCursorPos(0, 0);
    return saved;
}

// A name with a comma added in the editor: the balloon that says why it
// was refused, over the editor. The name box is emptied again afterwards.
bool ShotOfRefusal(HWND editor, const std::wstring& out, RECT& part) {
    HWND name = nullptr;
    for (const HWND edit : DescendantsOfClass(editor, L"Edit")) {
        wchar_t holder[64] = {};
        GetClassNameW(GetParent(edit), holder, 64);
        if (std::wstring(holder) != L"ComboBox" && !name) name = edit;
    }
    HWND add = nullptr;
    for (const HWND button : DescendantsOfClass(editor, L"Button")) {
        wchar_t caption[64] = {};
        GetWindowTextW(button, caption, 64);
        if (std::wstring(caption) == AddCaption) add = button;
    }
    if (!name || !add) return false;
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"a,b"));
    SendMessageW(add, BM_CLICK, 0, 0);
    DWORD process = 0;
    GetWindowThreadProcessId(editor, &process);
    HWND tip = nullptr;
    const auto balloonShown = [&] {
        for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t kind[64] = {};
            GetClassNameW(window, kind, 64);
            if (owner == process && IsWindowVisible(window) && std::wstring(kind) == TOOLTIPS_CLASSW &&
                (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) != 0) {
                tip = window;
                return true;
            }
        }
        return false;
    };
    const bool shown = WaitFor(balloonShown, 5000);
    Sleep(PaintMs);
    part = Union(editor, tip);
    const bool saved = shown && SaveScreenPart(part, out);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    return saved;
}

int Shot(HWND palette, const std::wstring& what, const std::wstring& out) {
    RECT part{};
    bool saved = false;
    SetForegroundWindow(palette);
    if (what == L"palette") {
        Sleep(PaintMs);
        GetWindowRect(palette, &part);
        saved = SaveScreenPart(part, out);
    } else if (what == L"list") {
        const auto combos = DescendantsOfClass(palette, L"ComboBox");
        saved = !combos.empty() && ShotOfOpenList(palette, combos.front(), out, part);
    } else if (what == L"notice") {
        // Half a second is all the notice stays; the caller rewrites the
        // exchange file once this waits.
        if (WaitFor([&] { return CaptionOf(palette) == ReadingNotice; }, 10000)) {
            Sleep(PaintMs / 2);
            GetWindowRect(palette, &part);
            saved = CaptionOf(palette) == ReadingNotice && SaveScreenPart(part, out);
        }
    } else if (what == L"system-menu") {
        saved = ShotOfSystemMenu(palette, out, part);
    } else if (what == L"tooltip") {
        const auto combos = DescendantsOfClass(palette, L"ComboBox");
        saved = !combos.empty() && ShotOfToolTip(palette, combos.front(), out, part);
    } else if (what == L"editor") {
        // Closed lists, so that nothing hides the width box and the import button.
        if (const HWND editor = Editor(palette)) {
            Sleep(PaintMs);
            GetWindowRect(editor, &part);
            saved = SaveScreenPart(part, out);
        }
    } else if (what == L"refusal") {
        const HWND editor = Editor(palette);
        saved = editor && ShotOfRefusal(editor, out, part);
    } else if (what == L"colours" || what == L"line-types") {
        const HWND editor = Editor(palette);
        const auto boxes = editor ? DescendantsOfClass(editor, L"ComboBoxEx32") : std::vector<HWND>();
        if (boxes.size() == 2) {
            const HWND box = boxes[what == L"colours" ? 0 : 1];
            const HWND combo = reinterpret_cast<HWND>(SendMessageW(box, CBEM_GETCOMBOCONTROL, 0, 0));
            saved = combo && ShotOfOpenList(editor, combo, out, part);
        }
    } else {
        Usage();
        return 2;
    }
    if (!saved) return 1;
    platform::StandardStream(platform::StandardStream::Which::Output)
        << (part.right - part.left) << 'x' << (part.bottom - part.top) << '\n';
    return 0;
}

int Version(const std::wstring& exe) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetFileVersionInfoW(exe.c_str(), 0, size, data.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    wchar_t* text = nullptr;
    UINT textLength = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        !VerQueryValueW(data.data(), L"\\StringFileInfo\\041103a4\\ProductVersion",
                        reinterpret_cast<void**>(&text), &textLength)) {
        return 1;
    }
    platform::StandardStream(platform::StandardStream::Which::Output)
        << HIWORD(fixed->dwFileVersionMS) << '.' << LOWORD(fixed->dwFileVersionMS) << '.'
        << HIWORD(fixed->dwFileVersionLS) << '.' << LOWORD(fixed->dwFileVersionLS) << ' '
        << platform::WideToUtf8(text) << '\n';
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> words(argv + 1, argv + argc);
    if (words.size() == 2 && words[0] == L"version") return Version(words[1]);
    if (words.size() < 2) {
        Usage();
        return 2;
    }
    const std::wstring& command = words[0];
    // Its identity once: `wait` looks again and again.
    const platform::PaletteFolder folder = PaletteFolderOf(words[1]);
    if (command == L"wait" && words.size() == 2) {
        // A first start under Wine on a busy machine, with its server and
        // desktop to make, can take longer than 20 s; callers bound it at 60.
        return WaitFor([&] { return !PalettesIn(folder).empty(); }, 50000) ? 0 : 1;
    }
    const auto palettes = PalettesIn(folder);
    if (command == L"running" && words.size() == 2) {
        platform::StandardStream(platform::StandardStream::Which::Output) << palettes.size() << '\n';
        return palettes.empty() ? 1 : 0;
    }
    if (command == L"front" && words.size() == 2) {
        for (const HWND palette : palettes) {
            if (IsIconic(palette)) ShowWindow(palette, SW_RESTORE);
            SetForegroundWindow(palette);
        }
        return palettes.empty() ? 1 : 0;
    }
    if (command == L"close" && words.size() == 2) {
        bool closed = !palettes.empty();
        for (const HWND palette : palettes) closed = CloseAndWait(palette) && closed;
        return closed ? 0 : 1;
    }
    if (command == L"shot" && words.size() == 4) {
        return palettes.empty() ? 1 : Shot(palettes.front(), words[2], words[3]);
    }
    Usage();
    return 2;
}
