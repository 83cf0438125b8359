/*
 * Plays a user to real windows: it injects mouse and keyboard input with SendInput and reads the
 * outcome back with timed messages. Injected input is handled later by another thread, so an
 * action is followed by polling through WaitUntil until its effect can be seen, rather than by
 * trust in the call that sent it. The mouse helpers build on one another: a pick from a drop-down
 * clicks its centre, finds the list that opens, then clicks a row. Keys carry no target window and
 * go wherever the focus is, so callers must settle the focus before sending them.
 */
#include "tests/win32_forms/real_user.h"

#include <cmath>
#include <iterator>
#include <thread>

namespace win32_forms {

std::wstring FromShiftJis(const Text& bytes) {
    const int size = static_cast<int>(bytes.size());
    // The first call only measures and the second fills the buffer. With the strict flag one
    // invalid sequence makes both return 0, so bad bytes give an empty string, just as empty input
    // does.
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length);
    return text;
}

// The condition is tested at least once, even with a timeout of 0, and once more past the
// deadline, since it may have come true during the last sleep. Time spent inside the condition
// counts too, so a slow one can overrun the limit.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > end) return condition();
        Sleep(10);
    }
    return true;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // The -1 for no answer equals CB_ERR and LB_ERR, so callers test for a negative result and
    // cover both a silent window and a bad index.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
    return static_cast<LRESULT>(result);
}

std::wstring TextOf(HWND window) {
    const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
    if (length < 0) return L"(no answer)";
    // One unit more than the length, because WM_GETTEXT counts the terminator in the size it is
    // given but not in its answer. For "abc" the length is 3, the buffer 4 and the copied count 3,
    // so the resize drops the terminator.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        Ask(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
}

std::wstring ComboItem(HWND combo, int index) {
    const auto at = static_cast<WPARAM>(index);
    // CB_GETLBTEXT takes no buffer size and writes the whole item with its terminator, so the
    // length has to be asked for first.
    const LRESULT length = Ask(combo, CB_GETLBTEXTLEN, at);
    if (length < 0) return L"(none)";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = Ask(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
}

std::vector<std::wstring> ComboItems(HWND combo) {
    std::vector<std::wstring> items;
    const LRESULT count = Ask(combo, CB_GETCOUNT);
    // A count of -1 runs no pass, so a combo that does not answer gives an empty vector.
    for (int i = 0; i < count; ++i) items.push_back(ComboItem(combo, i));
    return items;
}

std::wstring ListLine(HWND list, int index) {
    const auto at = static_cast<WPARAM>(index);
    const LRESULT length = Ask(list, LB_GETTEXTLEN, at);
    if (length < 0) return L"(none)";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = Ask(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
}

HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

bool FocusIsIn(HWND focus, HWND control) {
    return focus != nullptr && (focus == control || IsChild(control, focus));
}

bool BringToFront(HWND window) {
    return WaitUntil(
        [window] {
            // The system may refuse SetForegroundWindow, so only the window actually in front
            // counts as success, and the request is repeated until then or until three seconds are
            // over.
            if (GetForegroundWindow() == window) return true;
            SetForegroundWindow(window);
            Sleep(50);
            return false;
        },
        3000);
}

namespace {

// Absolute input runs from 0 to 65536 over the virtual screen; rounding up
// lands on the pixel meant.
INPUT MouseAt(POINT screen, DWORD flags) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // The origin is subtracted because it is negative when a monitor lies left of or above the
    // primary one. With a width of 1920 and an origin of 0, x = 100 gives 3413.33, sent as 3414,
    // which maps back to 100.02; 3413 would map to 99.99 and land on pixel 99.
    input.mi.dx = static_cast<LONG>(std::ceil((screen.x - left) * 65536.0 / width));
    input.mi.dy = static_cast<LONG>(std::ceil((screen.y - top) * 65536.0 / height));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | flags;
    return input;
}

}  // namespace

bool MoveMouseTo(POINT screen) {
    INPUT move = MouseAt(screen, 0);
    SendInput(1, &move, sizeof move);
    // The cursor's position decides, not SendInput's result. A point the cursor cannot reach gives
    // false after one second.
    return WaitUntil(
        [&] {
            POINT at{};
            return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
        },
        1000);
}

bool PressAndRelease(POINT screen) {
    // The press and the release carry the position too: under Wine a button
    // sent after a move was seen delivered at the cursor's old place.
    INPUT buttons[2] = {MouseAt(screen, MOUSEEVENTF_LEFTDOWN), MouseAt(screen, MOUSEEVENTF_LEFTUP)};
    // Both events go in one call, so no other input can slip between press and release. True means
    // that they were queued, not that a window has acted on them.
    return SendInput(2, buttons, sizeof buttons[0]) == 2;
}

bool ClickAt(POINT screen) { return MoveMouseTo(screen) && PressAndRelease(screen); }

POINT CentreOf(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// IsWindow comes first because CentreOf gives (0, 0) for a window that is gone, and the click
// would land there.
bool ClickCentreOf(HWND window) { return IsWindow(window) && ClickAt(CentreOf(window)); }

bool ClickListLine(HWND list, int index) {
    // From the row height and the first row shown, which other processes
    // answer too, unlike messages that fill a rectangle.
    const LRESULT rowHeight = Ask(list, LB_GETITEMHEIGHT);
    const LRESULT topIndex = Ask(list, LB_GETTOPINDEX);
    RECT client{};
    if (rowHeight <= 0 || topIndex < 0 || !GetClientRect(list, &client)) return false;
    // With rows 13 high and row 3 on top, index 5 gives (5 - 3) * 13 + 6 = 32, the middle of the
    // third row shown. Nothing is scrolled, so the index must be of a row in view.
    POINT centre{client.right / 2, static_cast<LONG>((index - topIndex) * rowHeight + rowHeight / 2)};
    ClientToScreen(list, &centre);
    return ClickAt(centre);
}

HWND OpenDropDownList(DWORD process) {
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            // A combo's list window exists even while closed, only hidden, so visibility is what
            // tells an open one. Returning FALSE ends the enumeration at the first match.
            if (owner == s.process && IsWindowVisible(window) && std::wstring(name) == L"ComboLBox") {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}


bool PickWithMouse(HWND combo, int index) {
    DWORD process = 0;
    GetWindowThreadProcessId(combo, &process);
    HWND list = nullptr;
    // Under Wine a drop-down now and then ignores a click that comes soon
    // after the focus moved elsewhere in its window; a second one opens it.
    bool open = false;
    for (int attempt = 0; attempt < 2 && !open; ++attempt) {
        if (!ClickCentreOf(combo)) return false;
        // The condition stores the window it finds in `list`, which the click on the row needs
        // afterwards.
        open = WaitUntil([&] { return (list = OpenDropDownList(process)) != nullptr; }, 1500);
    }
    if (!open) return false;
    // Done once the list has closed: a click while it is still open would
    // only close it.
    return ClickListLine(list, index) && WaitUntil([list] { return !IsWindowVisible(list); }, 3000);
}

namespace {

INPUT KeyInput(WORD key, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

void Send(std::vector<INPUT>& inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, 0, 0));
    // Releasing in reverse keeps a modifier down around the key it modifies: {VK_SHIFT, VK_HOME}
    // becomes Shift down, Home down, Home up, Shift up.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(KeyInput(*key, 0, KEYEVENTF_KEYUP));
    Send(inputs);
}

void TypeText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        // With KEYEVENTF_UNICODE the key code must be 0 and the scan field carries a UTF-16 unit.
        // A character outside the basic plane is sent as its two surrogates, one after the other.
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    Send(inputs);
}

bool ReplaceTextOf(HWND edit, const std::wstring& text) {
    if (!ClickCentreOf(edit)) return false;
    // Both tests are needed before any key is sent: the edit's top-level window must be in front
    // and the focus must have reached the edit, or the keys would go to another control or
    // program.
    if (!WaitUntil([edit] { return GetForegroundWindow() == GetAncestor(edit, GA_ROOT) &&
                                   FocusIsIn(FocusOf(GetWindowThreadProcessId(edit, nullptr)), edit); },
                   3000))
        return false;
    // End puts the caret after the last character, so that Shift+Home then selects back to the
    // start and the typing replaces the selection.
    PressKeys({VK_END});
    PressKeys({VK_SHIFT, VK_HOME});
    TypeText(text);
    // The comparison is exact, so an edit that filters or shortens what is typed gives false once
    // the time is up.
    return WaitUntil([&] { return TextOf(edit) == text; }, 3000);
}

void WhileLoopRuns(const std::function<void()>& loop, const std::function<void()>& user,
                   const std::function<void()>& ending) {
    // Capturing by reference holds because the thread is joined before this function returns. An
    // early return from `user`, as a failed ASSERT makes, still leads on to `ending`.
    std::thread acting([&] {
        user();
        ending();
    });
    loop();
    acting.join();
}

}  // namespace win32_forms
