// The form's stacking, system-menu items, system-wide keys, tooltips and
// balloon as native windows, menus and hot keys.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/code_page.h"
#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

namespace {

// System commands of our own: below the system's (0xF000 on) and with the
// four low bits clear, which the system keeps for itself.
constexpr UINT FirstMenuCommand = 0x1000;
constexpr UINT MenuCommandStep = 0x10;
constexpr int FirstHotKeyId = 0x100;

// Another program's window, not kept above others itself.
bool IsOtherProgramsPlainWindow(HWND window) {
    if (!window) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process != GetCurrentProcessId() && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0;
}

UINT MenuCommandOf(int index) {
    return FirstMenuCommand + MenuCommandStep * static_cast<UINT>(index);
}

int PositionOfClose(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
        if (GetMenuItemID(menu, position) == SC_CLOSE) return position;
    return count < 0 ? 0 : count;
}

UINT ModifiersOf(const KeyChord& chord) {
    UINT modifiers = MOD_NOREPEAT;
    if (chord.control) modifiers |= MOD_CONTROL;
    if (chord.alt) modifiers |= MOD_ALT;
    if (chord.shift) modifiers |= MOD_SHIFT;
    return modifiers;
}

// The tool's record without the field that older common controls refuse.
TOOLINFOW ToolOf(HWND form, HWND control) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

// The balloon's one tool: tracked, so that it shows when told and where told,
// its stem pointing at that place.
TOOLINFOW BalloonToolOf(HWND form) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK;
    tool.hwnd = form;
    tool.uId = 1;
    return tool;
}

}  // namespace

void Win32Form::TopMostChanged() {
    if (window_) ApplyTopMost();
}

// Windows owned by this one follow it into and out of the topmost band. A
// form of its own also comes back over another program's activated window;
// under Wine an owned one is not raised on the screen again, however asked.
void Win32Form::ApplyTopMost() {
    SetWindowPos(Handle(), topMost_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (owner_) return;
    if (topMost_) {
        lastForeground_ = GetForegroundWindow();
        SetTimer(Handle(), KeepInViewTimerId, KeepInViewMs, nullptr);
    } else {
        KillTimer(Handle(), KeepInViewTimerId);
    }
}

void Win32Form::KeepInView() {
    const HWND front = GetForegroundWindow();
    const bool switched = front != lastForeground_;
    // That program's raise may come just after its activation is seen:
    // raised once more at the next tick.
    if (!switched && !raiseAgain_) return;
    raiseAgain_ = switched;
    lastForeground_ = front;
    if (topMost_ && IsWindowVisible(Handle()) && !IsIconic(Handle()) && IsOtherProgramsPlainWindow(front))
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Our items stand together before the menu's Close, with a line between.
void Win32Form::MenuItemAdded(const model::SystemMenuItem& item) {
    if (!window_) return;
    const HMENU menu = GetSystemMenu(Handle(), FALSE);
    if (!menu) return;
    int position = PositionOfClose(menu);
    if (item.Index() == 0) {
        InsertMenuW(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    } else {
        --position;  // before our line
    }
    const std::wstring caption = platform::ShiftJisToWide(item.Caption());
    InsertMenuW(menu, static_cast<UINT>(position),
                static_cast<UINT>(MF_BYPOSITION | MF_STRING | (item.Checked() ? MF_CHECKED : MF_UNCHECKED)),
                MenuCommandOf(item.Index()), caption.c_str());
}

void Win32Form::MenuItemChanged(const model::SystemMenuItem& item) {
    if (!window_) return;
    if (const HMENU menu = GetSystemMenu(Handle(), FALSE))
        CheckMenuItem(menu, MenuCommandOf(item.Index()),
                      static_cast<UINT>(MF_BYCOMMAND | (item.Checked() ? MF_CHECKED : MF_UNCHECKED)));
}

bool Win32Form::HandleSystemCommand(WPARAM wParam) {
    const auto command = static_cast<UINT>(wParam & 0xFFF0);
    if (command < FirstMenuCommand || command >= 0xF000) return false;
    model::SystemMenuItem* item =
        MenuItemAt(static_cast<int>((command - FirstMenuCommand) / MenuCommandStep));
    if (!item) return false;
    item->Choose();
    return true;
}

// The key comes to the window, which is made for it if need be; making it
// asks for every key wanted, this one included.
bool Win32Form::ClaimKey(const model::GlobalKeyModel& key, bool take) {
    if (!window_) {
        if (!take) return false;
        Realize();
        return key.Held();
    }
    const int id = FirstHotKeyId + key.Index();
    if (!take) {
        UnregisterHotKey(Handle(), id);
        return false;
    }
    const auto virtualKey = static_cast<UINT>(std::toupper(static_cast<unsigned char>(key.Chord().key)));
    return RegisterHotKey(Handle(), id, ModifiersOf(key.Chord()), virtualKey) != FALSE;
}

void Win32Form::HandleHotKey(WPARAM wParam) {
    if (model::GlobalKeyModel* key = KeyAt(static_cast<int>(wParam) - FirstHotKeyId))
        key->Press(IsWindowVisible(Handle()) && IsWindowEnabled(Handle()));
}

void Win32Form::ToolTipChanged(const Control& control, const Text& text) {
    if (window_ && !application_.StartDeferred() && !toolTipBackPosted_) ShowToolTip(control, text);
}

void Win32Form::ShowToolTips() {
    if (!window_ || application_.StartDeferred()) return;
    for (const auto& [control, text] : toolTips_) ShowToolTip(*control, ShownToolTip(*control));
}

void Win32Form::ShowToolTip(const Control& control, const Text& text) {
    const auto* child = dynamic_cast<const NativeChild*>(&control);
    if (!child || !child->Handle()) return;
    // Owned by nobody: under Wine a window that owns a topmost one cannot
    // itself be made topmost.
    if (!toolTipWindow_) {
        toolTipWindow_ = UniqueWindow(CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr));
        if (!toolTipWindow_) return;
        RescaleToolTips();
    }
    TOOLINFOW tool = ToolOf(Handle(), child->Handle());
    const bool known =
        SendMessageW(toolTipWindow_.get(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    tool = ToolOf(Handle(), child->Handle());
    if (text.empty()) {
        if (known) SendMessageW(toolTipWindow_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    std::wstring wide = platform::ShiftJisToWide(text);
    tool.lpszText = wide.data();
    SendMessageW(toolTipWindow_.get(), known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
}

// A tracking balloon tooltip rather than the edit control's own balloon,
// which some systems do not draw, and which a drop-down's edit lacks.
void Win32Form::BalloonChanged() {
    if (!window_) return;
    TOOLINFOW tool = BalloonToolOf(Handle());
    if (!balloon_) {
        KillTimer(Handle(), BalloonTimerId);
        if (balloonWindow_)
            SendMessageW(balloonWindow_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    const auto* child = dynamic_cast<const NativeChild*>(balloon_->control);
    if (!child || !child->Handle()) return;
    if (!balloonWindow_) {
        // Owned by nobody, as the tooltips are.
        balloonWindow_ = UniqueWindow(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                                      WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                                      CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr));
        if (!balloonWindow_) return;
        wchar_t empty[] = L"";
        tool.lpszText = empty;
        SendMessageW(balloonWindow_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(balloonWindow_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    const model::WindowScale::BalloonPlace place = scale_.BalloonAt();
    SendMessageW(balloonWindow_.get(), TTM_SETMAXTIPWIDTH, 0, place.textWidth);
    std::wstring text = platform::ShiftJisToWide(balloon_->text);
    tool.lpszText = text.data();
    SendMessageW(balloonWindow_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    const std::wstring title = platform::ShiftJisToWide(balloon_->title);
    SendMessageW(balloonWindow_.get(), TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(title.c_str()));
    // The stem at the lower edge of the field, a little in from its left.
    RECT field{};
    GetWindowRect(child->Handle(), &field);
    const LONG x = field.left + std::min<LONG>(place.stemLeft, (field.right - field.left) / 2);
    SendMessageW(balloonWindow_.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(x, field.bottom - place.stemUp));
    SendMessageW(balloonWindow_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(Handle(), BalloonTimerId, BalloonMs, nullptr);
}

void Win32Form::RealizeExtras() {
    if (topMost_) ApplyTopMost();
    for (const auto& item : menuItems_) MenuItemAdded(*item);
    for (const auto& key : keys_) key->Claim();
}

// The tips in the form's own face and size, at the window's density; the
// controls get their windows after the form, so their tips are added then.
void Win32Form::RescaleToolTips() {
    if (toolTipWindow_)
        SendMessageW(toolTipWindow_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
}

}  // namespace widgets::win32
