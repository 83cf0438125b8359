/*
 * Works windows the way a person does, with mouse and key input sent through SendInput, and reads
 * their state back with messages that have a time limit. Waiting is polling a condition up to a
 * deadline; given a pump, the wait also handles the calling thread's messages, which its own
 * windows need in order to react. The variants that take a pump and send input wait until the
 * releases they sent have left the thread's queue. That count comes from the hook of an
 * InputWatch, so one must be alive on the pumping thread, or they wait out their time.
 */
#include "harness/real_user.h"

#include <algorithm>
#include <iterator>
#include <thread>

namespace real_user {

// The condition is asked before the clock, so one that already holds succeeds even with a timeout
// of 0. It is asked once more at the deadline, as it may have come true during the last sleep.
bool WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs, core::EventPump* pump) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return done();
        const auto left = static_cast<std::uint32_t>(end - now);
        if (pump == nullptr) {
            Sleep(std::min<std::uint32_t>(10, left));
            continue;
        }
        pump->ProcessMessages();
        // The messages just handled may have met the condition, and no further event need come to
        // end the wait below.
        if (done()) break;
        pump->WaitForEvent(std::min<std::uint32_t>(20, left));
    }
    return true;
}

bool PumpUntil(core::EventPump& pump, const std::function<bool()>& done, std::uint32_t timeoutMs) {
    return WaitUntil(done, timeoutMs, &pump);
}

void PumpFor(core::EventPump& pump, std::uint32_t milliseconds) {
    // A condition that is never met makes the wait last its full time.
    WaitUntil([] { return false; }, milliseconds, &pump);
}

namespace {

constexpr wchar_t MarkerClass[] = L"VortaleTestQueueMarker";
bool markerSeen = false;

LRESULT CALLBACK MarkerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        markerSeen = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Posts a marker behind the messages already posted to this thread. Posted messages come out in
// order, so once the marker arrives those ahead of it have been taken. Mouse and key input,
// painting and timers lie outside that order.
bool PumpQueued(core::EventPump& pump, std::uint32_t timeoutMs) {
    // A class name can be registered once per process, so the first call does it and later calls
    // reuse the result.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = MarkerProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = MarkerClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) return false;
    const HWND marker = CreateWindowExW(0, MarkerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    if (!marker) return false;
    // An earlier call leaves this true, which would end the wait before anything was pumped.
    markerSeen = false;
    const bool posted = PostMessageW(marker, WM_APP, 0, 0) != FALSE;
    const bool seen = posted && PumpUntil(
                                    pump, [] { return markerSeen; }, timeoutMs);
    DestroyWindow(marker);
    return seen;
}

namespace {

std::uint64_t releases = 0;

// Counts button and key releases as they leave the queue. PM_REMOVE matters because a message that
// is only peeked at comes by again when it is removed, and would count twice. A key released while
// Alt is down arrives as WM_SYSKEYUP.
LRESULT CALLBACK CountReleases(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        (message->message == WM_LBUTTONUP || message->message == WM_KEYUP || message->message == WM_SYSKEYUP))
        ++releases;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The hook covers the thread that creates the watch and no other. Keep one watch at a time: a
// second hook on the same thread would count each release again.
InputWatch::InputWatch()
    : hook_(SetWindowsHookExW(WH_GETMESSAGE, CountReleases, nullptr, GetCurrentThreadId())) {}

InputWatch::~InputWatch() {
    if (hook_) UnhookWindowsHookEx(hook_);
}

// A running total that is not reset. Callers note it before they send input and wait for it to
// grow.
std::uint64_t InputWatch::Releases() {
    return releases;
}

std::wstring FromShiftJis(const core::Text& bytes) {
    const int size = static_cast<int>(bytes.size());
    // The first call measures and the second converts. Bytes that are invalid in code page 932
    // give a length of 0, and so an empty text.
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length);
    return text;
}

// Gives -1 when the window is hung or does not answer within 5 seconds. List and combo boxes use
// -1 for their own errors too, so a test for below zero catches both.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
    return static_cast<LRESULT>(result);
}

namespace {

// A text whose length one message gives and whose characters another copies.
std::wstring AskText(HWND window, UINT lengthMessage, UINT textMessage, WPARAM at,
                     const wchar_t* unanswered) {
    const LRESULT length = Ask(window, lengthMessage, at);
    if (length < 0) return unanswered;
    // The extra character is room for the closing null that the control writes. The resize to the
    // copied count cuts it off again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // WM_GETTEXT takes the room in wParam; the item messages take the index.
    const WPARAM wParam = textMessage == WM_GETTEXT ? static_cast<WPARAM>(text.size()) : at;
    const LRESULT copied = Ask(window, textMessage, wParam, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return text;
}

}  // namespace

std::wstring TextOf(HWND window) {
    return AskText(window, WM_GETTEXTLENGTH, WM_GETTEXT, 0, L"(no answer)");
}

// Reads the caption without sending the window a message, so it works even when the window's
// thread is busy. Captions over 255 characters are cut.
std::wstring CaptionOf(HWND window) {
    wchar_t text[256] = {};
    InternalGetWindowText(window, text, 256);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring ComboItem(HWND combo, int index) {
    return AskText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(index), L"(none)");
}

std::vector<std::wstring> ComboItems(HWND combo) {
    std::vector<std::wstring> items;
    // Without an answer the count is -1 and the list comes back empty.
    const LRESULT count = Ask(combo, CB_GETCOUNT);
    for (int i = 0; i < count; ++i) items.push_back(ComboItem(combo, i));
    return items;
}

std::wstring ListLine(HWND list, int index) {
    return AskText(list, LB_GETTEXTLEN, LB_GETTEXT, static_cast<WPARAM>(index), L"(none)");
}

// Gives the first match in the order of EnumWindows, or null. The callback can capture nothing, so
// the search travels through its LPARAM; returning FALSE ends the enumeration.
HWND FindTopLevel(DWORD process, const std::function<bool(HWND)>& wanted) {
    struct Search {
        DWORD process;
        const std::function<bool(HWND)>* wanted;
        HWND found;
    } search{process, &wanted, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.process && (*s.wanted)(window)) {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// GetFocus would answer for the calling thread's queue alone; this asks about another thread, in
// another process too.
HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// An editable combo box passes the focus to the edit inside it, so a child counts as well.
bool FocusIsIn(HWND focus, HWND control) {
    return focus != nullptr && (focus == control || IsChild(control, focus));
}

// Windows may refuse to change the foreground window, hence up to three tries of a second each.
// The result is the state after the last pause, not that of the call.
bool BringToFront(HWND window, core::EventPump* pump) {
    const auto front = [window] { return GetForegroundWindow() == window; };
    for (int attempt = 0; attempt < 3 && !front(); ++attempt) {
        SetForegroundWindow(window);
        WaitUntil(front, 1000, pump);
    }
    WaitUntil([] { return false; }, 100, pump);  // input is routed a moment after the switch
    return front();
}

namespace {

// Absolute input runs from 0 to 65536 over the virtual screen; rounding up
// lands on the pixel meant (rounding to nearest was seen one pixel off).
LONG Scale(LONG value, int origin, int size) {
    // On a screen 1920 wide, pixel 1 gives 67455 / 1920 = 35, which maps back to 1.03 and so to
    // pixel 1; 34 would map back to 0.996 and land on pixel 0. Subtracting the origin matters when
    // a monitor lies left of or above the main one, where coordinates are negative.
    return static_cast<LONG>((static_cast<long long>(value - origin) * 65536 + size - 1) / size);
}

INPUT MouseAt(POINT screen, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Scale(screen.x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    input.mi.dy = Scale(screen.y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | flags;
    return input;
}

INPUT KeyInput(WORD key, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// One call puts the whole series in without other input in between. Fewer events inserted than
// given is a failure.
bool Send(std::vector<INPUT>& inputs) {
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

bool MoveMouseTo(POINT screen) {
    std::vector<INPUT> move{MouseAt(screen, 0)};
    // Where the cursor ends up decides, so the result of sending is not looked at.
    Send(move);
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
    std::vector<INPUT> buttons{MouseAt(screen, MOUSEEVENTF_LEFTDOWN), MouseAt(screen, MOUSEEVENTF_LEFTUP)};
    return Send(buttons);
}

bool ClickAt(POINT screen) {
    return MoveMouseTo(screen) && PressAndRelease(screen);
}

POINT CentreOf(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

bool ClickCentreOf(HWND window) {
    // For a window that is gone the rectangle would stay zero, and the click would land at the
    // screen's origin.
    return IsWindow(window) && ClickAt(CentreOf(window));
}

bool ClickIn(core::EventPump& pump, HWND window, const RECT& rect) {
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &centre);
    // Noted before the click, so that its own release is sure to raise the count above this.
    const std::uint64_t before = InputWatch::Releases();
    const bool handled =
        ClickAt(centre) && PumpUntil(pump, [before] { return InputWatch::Releases() > before; });
    // A later click at the same place must not make a double click of it.
    PumpFor(pump, GetDoubleClickTime() + 50);
    return handled;
}

bool ClickListLine(HWND list, int index) {
    // From the row height and the first row shown, which other processes
    // answer too, unlike messages that fill a rectangle.
    const LRESULT rowHeight = Ask(list, LB_GETITEMHEIGHT);
    const LRESULT topIndex = Ask(list, LB_GETTOPINDEX);
    RECT client{};
    if (rowHeight <= 0 || topIndex < 0 || !GetClientRect(list, &client)) return false;
    POINT centre{client.right / 2, static_cast<LONG>((index - topIndex) * rowHeight + rowHeight / 2)};
    ClientToScreen(list, &centre);
    return ClickAt(centre);
}

bool PickWithMouse(HWND combo, int index) {
    DWORD process = 0;
    GetWindowThreadProcessId(combo, &process);
    // The open list of a drop-down is a top-level window of its program.
    const auto openList = [process] {
        return FindTopLevel(
            process, [](HWND window) { return IsWindowVisible(window) && ClassOf(window) == L"ComboLBox"; });
    };
    HWND list = nullptr;
    // Under Wine a drop-down now and then ignores a click that comes soon
    // after the focus moved elsewhere in its window; a second one opens it.
    bool open = false;
    for (int attempt = 0; attempt < 2 && !open; ++attempt) {
        if (!ClickCentreOf(combo)) return false;
        // The condition also stores the list it finds, which the click below needs.
        open = WaitUntil([&] { return (list = openList()) != nullptr; }, 1500);
    }
    if (!open) return false;
    // Done once the list has closed: a click while it is still open would
    // only close it.
    return ClickListLine(list, index) && WaitUntil([list] { return !IsWindowVisible(list); }, 3000);
}

void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, 0, 0));
    // Keys go up in the reverse order, so a modifier named first is held around the rest: Shift,
    // Home gives Shift down, Home down, Home up, Shift up.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        inputs.push_back(KeyInput(*key, 0, KEYEVENTF_KEYUP));
    Send(inputs);
}

void PressKeys(core::EventPump& pump, const std::vector<WORD>& keys) {
    const std::uint64_t before = InputWatch::Releases();
    PressKeys(keys);
    // Each key sends one release, so the keys are through once the count has grown by their
    // number.
    PumpUntil(pump, [&] { return InputWatch::Releases() >= before + keys.size(); });
}

void TypeText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        // KEYEVENTF_UNICODE carries the character in the scan code with no virtual key, so the
        // keyboard layout plays no part. A character outside the basic plane goes as its two
        // UTF-16 units.
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    Send(inputs);
}

void TypeText(core::EventPump& pump, const std::wstring& text) {
    const std::uint64_t before = InputWatch::Releases();
    TypeText(text);
    PumpUntil(pump, [&] { return InputWatch::Releases() >= before + text.size(); });
}

bool ReplaceTextOf(HWND edit, const std::wstring& text) {
    if (!ClickCentreOf(edit)) return false;
    // Keys go to whatever has the focus, so nothing is typed until the click has brought both the
    // window to the front and the focus into the field.
    if (!WaitUntil(
            [edit] {
                return GetForegroundWindow() == GetAncestor(edit, GA_ROOT) &&
                       FocusIsIn(FocusOf(GetWindowThreadProcessId(edit, nullptr)), edit);
            },
            3000))
        return false;
    // End and then Shift+Home select the line back to its start, and the typed text replaces the
    // selection.
    PressKeys({VK_END});
    PressKeys({VK_SHIFT, VK_HOME});
    TypeText(text);
    return WaitUntil([&] { return TextOf(edit) == text; }, 3000);
}

// Runs the loop on the calling thread, which owns its windows, while the user's part acts from a
// second thread. The ending must make the loop return, or this call does not. The join keeps the
// captured functions alive until the second thread is done with them.
void WhileLoopRuns(const std::function<void()>& loop, const std::function<void()>& user,
                   const std::function<void()>& ending) {
    std::thread acting([&] {
        user();
        ending();
    });
    loop();
    acting.join();
}

}  // namespace real_user
