/*
 * Plays a user's mouse and keyboard through SendInput and runs the application's queue on the
 * calling thread until the input has been taken. A message hook on that thread adds each removed
 * left-button or key release to one counter; the senders that wait read it first, send, and then
 * pump until it has grown enough. The counter moves only while an InputWatch is alive on the
 * pumping thread, so without one these waits run to their timeout. PumpFor and the waits for
 * releases all rest on PumpUntil.
 */
#include "tests/win32/user_input.h"

#include <algorithm>
#include <vector>

namespace widgets::win32::testing {

bool PumpUntil(Application& application, const std::function<bool()>& done, std::uint32_t timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
        // present count of 0x10 give 32.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return done();
        application.ProcessMessages();
        if (done()) break;
        // The cap of 20 keeps `done` polled even when no message arrives. The subtraction cannot
        // wrap, since `elapsed` was found below `timeoutMs` above: 2990 of 3000 leaves 10.
        application.WaitForEvent(std::min<std::uint32_t>(20, timeoutMs - elapsed));
    }
    return true;
}

void PumpFor(Application& application, std::uint32_t milliseconds) {
    PumpUntil(application, [] { return false; }, milliseconds);
}

bool Activate(Application& application, HWND window) {
    SetForegroundWindow(window);
    const bool active = PumpUntil(application, [window] { return GetForegroundWindow() == window; }, 2000);
    PumpFor(application, 100);  // input is routed a moment after the switch
    // Asked again because another window may have come to the front during the pumping.
    return active && GetForegroundWindow() == window;
}

namespace {

// Runs on across tests and is never reset, so callers compare it with a value read before they
// send.
std::uint64_t releases = 0;

LRESULT CALLBACK CountReleases(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // The hook also sees messages that are only peeked at; without the PM_REMOVE test such a
    // release would count twice.
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        (message->message == WM_LBUTTONUP || message->message == WM_KEYUP || message->message == WM_SYSKEYUP))
        ++releases;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

InputWatch::InputWatch() : hook_(SetWindowsHookExW(WH_GETMESSAGE, CountReleases, nullptr, GetCurrentThreadId())) {}

InputWatch::~InputWatch() {
    if (hook_) UnhookWindowsHookEx(hook_);
}

std::uint64_t InputWatch::Releases() { return releases; }

namespace {

// Absolute input runs from 0 to 65536 over the virtual screen; rounding up
// lands on the pixel meant (rounding to nearest was seen one pixel off).
LONG Scale(int value, int origin, int size) {
    // With size 1920 and origin 0, pixel 100 is 3413.33 and becomes 3414, which maps back to
    // 100.02; 3413 would map to 99.99, the pixel before. The product is 64 bits wide because it
    // passes the range of LONG from an offset of 32768.
    return static_cast<LONG>((static_cast<long long>(value - origin) * 65536 + size - 1) / size);
}

void Send(std::vector<INPUT>& inputs) {
    // One call for the whole batch, so that no other input gets in between its events.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT MouseInput(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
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

}  // namespace

void ClickAt(POINT screen) {
    INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK);
    move.mi.dx = Scale(screen.x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    move.mi.dy = Scale(screen.y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    std::vector<INPUT> moves{move};
    Send(moves);
    // The press must land where the cursor went, not where it was.
    for (int tries = 0; tries < 100; ++tries) {
        POINT cursor{};
        GetCursorPos(&cursor);
        if (cursor.x == screen.x && cursor.y == screen.y) break;
        // At most 100 waits of 5 ms, about half a second; after that the press is sent wherever
        // the cursor is.
        Sleep(5);
    }
    std::vector<INPUT> presses{MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    Send(presses);
}

bool ClickIn(Application& application, HWND window, const RECT& rect) {
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &centre);
    const std::uint64_t before = InputWatch::Releases();
    ClickAt(centre);
    const bool handled = PumpUntil(application, [before] { return InputWatch::Releases() > before; });
    // A later click at the same place must not make a double click of it.
    PumpFor(application, GetDoubleClickTime() + 50);
    return handled;
}

void PressKeys(Application& application, const std::vector<WORD>& keys) {
    const std::uint64_t before = InputWatch::Releases();
    SendKeys(keys);
    PumpUntil(application, [&] { return InputWatch::Releases() >= before + keys.size(); });
}

void SendKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, 0, 0));
    // {VK_SHIFT, VK_TAB} becomes Shift down, Tab down, Tab up, Shift up, so the modifier is held
    // over the whole stroke.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(KeyInput(*key, 0, KEYEVENTF_KEYUP));
    Send(inputs);
}

void TypeText(Application& application, const std::wstring& text) {
    std::vector<INPUT> inputs;
    // KEYEVENTF_UNICODE needs a virtual key of 0 and takes the UTF-16 unit as the scan code. A
    // character outside the basic plane goes as two units and so counts as two releases.
    for (wchar_t unit : text) {
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    const std::uint64_t before = InputWatch::Releases();
    Send(inputs);
    PumpUntil(application, [&] { return InputWatch::Releases() >= before + text.size(); });
}

std::wstring WindowText(HWND window) {
    // One more than the length, for the terminator that GetWindowTextW writes; the resize then
    // cuts the text to what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace widgets::win32::testing
