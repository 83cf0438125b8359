#pragma once
// A user at the real windows, acting from a thread of its own while the
// program's thread runs its message loop: input through SendInput, and the
// windows read back through their own messages, with time limits, so a hung
// window fails a test instead of stopping it.
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/my_func.h"

namespace win32_forms {

// Code page 932 stated outright, whatever the system's ANSI code page.
std::wstring FromShiftJis(const Text& bytes);

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// SendMessage with a time limit; -1 when the window did not answer.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::wstring TextOf(HWND window);
std::wstring ComboItem(HWND combo, int index);
std::vector<std::wstring> ComboItems(HWND combo);
std::wstring ListLine(HWND list, int index);

// The window with the keyboard focus in `thread`'s input state.
HWND FocusOf(DWORD thread);
// `focus` is `control` or a part of it (the edit in a drop-down, say).
bool FocusIsIn(HWND focus, HWND control);

// Brings a top-level window to the front, where the keyboard goes.
bool BringToFront(HWND window);

// Moves the mouse there, waits until the cursor is there, then clicks.
bool ClickAt(POINT screen);
bool MoveMouseTo(POINT screen);
// A click where the cursor already is (see MoveMouseTo).
bool PressAndRelease(POINT screen);
POINT CentreOf(HWND window);
bool ClickCentreOf(HWND window);
bool ClickListLine(HWND list, int index);
// The open list of a drop-down of `process` (a top-level window), or null.
HWND OpenDropDownList(DWORD process);
// Opens a drop-down with a click, clicks the item in its open list and
// waits for the list to close.
bool PickWithMouse(HWND combo, int index);

// Presses the keys in order and releases them in reverse.
void PressKeys(std::initializer_list<WORD> keys);
// Types each character as itself, whatever the keyboard layout.
void TypeText(const std::wstring& text);
// Selects all of an edit's text with the keyboard and types over it.
bool ReplaceTextOf(HWND edit, const std::wstring& text);

// Runs `user` on a thread of its own while `loop` runs here and blocks in
// the program's message loop; `ending` runs on the user's thread after it,
// whatever became of it, and must make `loop` return.
void WhileLoopRuns(const std::function<void()>& loop, const std::function<void()>& user,
                   const std::function<void()>& ending);

}  // namespace win32_forms
