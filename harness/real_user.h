#pragma once
// A user at real windows, for every Windows test: input through SendInput,
// windows read back through their own messages with time limits (so a hung
// window fails a test instead of stopping it), and waits that last until the
// input has been handled. What Wine needs beyond Windows lives here once.
//
// A wait either sleeps, while another thread or process runs the windows, or
// runs this thread's own loop through `pump` when the windows are its own.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/event_pump.h"
#include "core/shift_jis_text.h"

namespace real_user {

// Looks at `done` until it holds or `timeoutMs` passed; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs = 5000,
               core::EventPump* pump = nullptr);
bool PumpUntil(core::EventPump& pump, const std::function<bool()>& done, std::uint32_t timeoutMs = 3000);
void PumpFor(core::EventPump& pump, std::uint32_t milliseconds);
// Runs this thread's loop until every message posted to it before the call
// has been handled: a marker posted behind them has come through. To show
// that something did not happen, wait for this rather than for a time.
bool PumpQueued(core::EventPump& pump, std::uint32_t timeoutMs = 3000);

// Counts the releases of mouse buttons and keys that this thread's loops
// took from the queue, so that a test knows its input has been handled.
class InputWatch {
public:
    InputWatch();
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;
    static std::uint64_t Releases();

private:
    HHOOK hook_;
};

// Code page 932 stated outright, whatever the system's ANSI code page.
std::wstring FromShiftJis(const core::Text& bytes);

// SendMessage with a time limit; -1 when the window did not answer.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::wstring TextOf(HWND window);
// A top-level window's caption, read without sending the window a message.
std::wstring CaptionOf(HWND window);
std::wstring ClassOf(HWND window);
std::wstring ComboItem(HWND combo, int index);
std::vector<std::wstring> ComboItems(HWND combo);
std::wstring ListLine(HWND list, int index);
HWND FindTopLevel(DWORD process, const std::function<bool(HWND)>& wanted);

// The window with the keyboard focus in `thread`'s input state.
HWND FocusOf(DWORD thread);
// `focus` is `control` or a part of it (the edit in a drop-down, say).
bool FocusIsIn(HWND focus, HWND control);
// Brings a top-level window to the front, where the keyboard goes.
bool BringToFront(HWND window, core::EventPump* pump = nullptr);

// Moves the mouse there, waits until the cursor is there, then clicks.
bool ClickAt(POINT screen);
bool MoveMouseTo(POINT screen);
// A click where the cursor already is (see MoveMouseTo).
bool PressAndRelease(POINT screen);
POINT CentreOf(HWND window);
bool ClickCentreOf(HWND window);
// Clicks the centre of `rect`, in `window`'s client coordinates, and runs
// `pump` until the click has been handled; false if it never was.
bool ClickIn(core::EventPump& pump, HWND window, const RECT& rect);
bool ClickListLine(HWND list, int index);
// Opens a drop-down with a click, clicks the item in its open list and
// waits for the list to close.
bool PickWithMouse(HWND combo, int index);

// Presses the keys in order and releases them in reverse; with `pump`, runs
// it until the releases have been handled.
void PressKeys(const std::vector<WORD>& keys);
void PressKeys(core::EventPump& pump, const std::vector<WORD>& keys);
// Types each character as itself, whatever the keyboard layout.
void TypeText(const std::wstring& text);
void TypeText(core::EventPump& pump, const std::wstring& text);
// Selects all of an edit's text with the keyboard and types over it.
bool ReplaceTextOf(HWND edit, const std::wstring& text);

// Runs `user` on a thread of its own while `loop` runs here and blocks in
// the program's message loop; `ending` runs on the user's thread after it,
// whatever became of it, and must make `loop` return.
void WhileLoopRuns(const std::function<void()>& loop, const std::function<void()>& user,
                   const std::function<void()>& ending);

}  // namespace real_user
