#include "tests/win32/user_input.h"

#include <algorithm>
#include <vector>

namespace widgets::win32::testing {

bool PumpUntil(Application& application, const std::function<bool()>& done, std::uint32_t timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return done();
        application.ProcessMessages();
        if (done()) break;
        application.WaitForEvent(std::min<std::uint32_t>(20, timeoutMs - elapsed));
    }
    return true;
}

void PumpFor(Application& application, std::uint32_t milliseconds) {
    PumpUntil(application, [] { return false; }, milliseconds);
}

bool Activate(Application& application, HWND window) {
    SetForegroundWindow(window);
    return PumpUntil(application, [window] { return GetForegroundWindow() == window; }, 2000);
}

namespace {

// Absolute input runs from 0 to 65536 over the virtual screen; rounding up
// lands on the pixel meant (rounding to nearest was seen one pixel off).
LONG Scale(int value, int origin, int size) {
    return static_cast<LONG>((static_cast<long long>(value - origin) * 65536 + size - 1) / size);
}

void Send(std::vector<INPUT>& inputs) {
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
    std::vector<INPUT> inputs{move, MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    Send(inputs);
}

void ClickIn(HWND window, const RECT& rect) {
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &centre);
    ClickAt(centre);
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, 0, 0));
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(KeyInput(*key, 0, KEYEVENTF_KEYUP));
    Send(inputs);
}

void TypeText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    Send(inputs);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace widgets::win32::testing
