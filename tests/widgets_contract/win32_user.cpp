/*
 * Plays a user of real Win32 windows for tests written against ContractUser: it clicks, types and
 * picks in native controls and reads back what the system shows. An action usually finds the
 * native window, brings its root to the foreground, sends mouse or key input and runs the message
 * pump until the window has reacted. The close box, system menu choices and density changes send
 * the matching message directly instead. Where focus or stacking order matters, a plain window of
 * the same thread stands in for another program. Win32User hands out the object that owns the
 * application and these helpers.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "harness/real_user.h"
#include "tests/widgets_contract/contract_user.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_application.h"

namespace widgets_contract {
namespace {

using namespace real_user;
using widgets::win32::NativeHandle;

RECT ClientRectOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Code page 932 can need two bytes for one wide character, so a first call with no buffer asks for
// the size: L"aあ" is 2 characters but 3 bytes. Lengths are passed explicitly, so no terminator is
// counted. Empty text returns early because WideCharToMultiByte fails on length 0.
core::Text ToShiftJis(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size =
        WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    core::Text bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// The items a program adds to a system menu: the system's own commands
// start at 0xF000.
bool ProgramsOwn(UINT id) {
    // GetMenuItemID gives -1 for an item that opens a submenu, and separators normally carry 0.
    return id != 0 && id != static_cast<UINT>(-1) && id < 0xF000;
}

// Text longer than 255 characters is cut; if the call fails, the zeroed buffer yields an empty
// string.
std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

// The LPARAM carries the caller's vector, which must outlive the enumeration. Returning TRUE keeps
// the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// What the tooltip windows of this thread show for the control.
std::wstring ToolTipText(HWND form, HWND control) {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (ClassOf(window) != TOOLTIPS_CLASSW) continue;
        wchar_t text[512] = {};
        TOOLINFOW tool{};
        // The V2 size leaves out the last field of the struct, so version 5 of the common controls
        // accepts it too.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = form;
        // A tooltip window finds a tool by the pair of hwnd and uId; here the control's own handle
        // is the id.
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        SendMessageW(window, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        // A tooltip window that does not know the tool leaves the buffer empty, so the search
        // moves on to the next one.
        if (text[0] != L'\0') return text;
    }
    return {};
}

// The text the form's balloon shows, while a balloon of this thread shows it.
std::wstring BalloonText(HWND form) {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        // A hidden balloon can still hold its last text, so only a visible window with the balloon
        // style counts.
        if (ClassOf(window) != TOOLTIPS_CLASSW || !IsWindowVisible(window) ||
            (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) == 0)
            continue;
        wchar_t text[512] = {};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = form;
        // This must equal the id the form's balloon tool was added with, or the text stays empty.
        tool.uId = 1;
        tool.lpszText = text;
        SendMessageW(window, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        if (text[0] != L'\0') return text;
    }
    return {};
}

// Whether `upper` comes before `lower` among the top-level windows.
bool Above(HWND upper, HWND lower) {
    // The walk goes from the top of the stacking order down, so whichever window is met first is
    // the higher one. If neither is met, the answer is false.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

class Win32 final : public ContractUser {
public:
    widgets::Application& App() override { return *app_; }
    core::EventPump& Pump() override { return pump_; }

    void ShowAndActivate(widgets::Form& form) override {
        form.Show();
        BringToFront(NativeHandle(form), &pump_);
    }
    void Pick(widgets::ComboBox& box, int index) override { PickIn(NativeHandle(box), index); }
    // With a click on the arrow, and Escape.
    void OpenList(widgets::ComboBox& box) override {
        const HWND combo = NativeHandle(box);
        ToFront(combo);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo, &info);
        // The button's rectangle is in the combo's client coordinates. When it is empty, as it
        // also is if GetComboBoxInfo fails and leaves the struct zeroed, the click goes to the
        // whole client area.
        ClickIn(pump_, combo, IsRectEmpty(&info.rcButton) ? ClientRectOf(combo) : info.rcButton);
        EXPECT_TRUE(PumpUntil(pump_, [combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
            << "the list did not open";
    }
    void CloseList(widgets::ComboBox& box) override {
        const HWND combo = NativeHandle(box);
        // Escape goes to whatever has the keyboard focus, and nothing here brings the box to the
        // front, so the list must have been opened first, as OpenList does.
        PressKeys(pump_, {VK_ESCAPE});
        EXPECT_TRUE(PumpUntil(pump_, [combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }))
            << "the list did not close";
    }
    void Pick(widgets::ComboBoxEx& box, int index) override {
        // A ComboBoxEx is a wrapper around an ordinary combo box; the combo messages and
        // GetComboBoxInfo used by PickIn need that inner window.
        PickIn(reinterpret_cast<HWND>(SendMessageW(NativeHandle(box), CBEM_GETCOMBOCONTROL, 0, 0)), index);
    }
    void ClickLine(widgets::ListBox& list, int index) override {
        const HWND native = NativeHandle(list);
        RECT line{};
        // The rectangle is in the list's client coordinates and may lie outside the visible part,
        // so the line must be scrolled into view beforehand.
        SendMessageW(native, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line));
        ToFront(native);
        ClickIn(pump_, native, line);
    }
    void Click(widgets::Button& button) override {
        const HWND native = NativeHandle(button);
        ToFront(native);
        ClickIn(pump_, native, ClientRectOf(native));
    }
    void Type(widgets::Edit& edit, const std::wstring& typed, const core::Text&) override {
        TypeInto(NativeHandle(edit), typed);
    }
    void Type(widgets::ComboBox& editableBox, const std::wstring& typed, const core::Text&) override {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(NativeHandle(editableBox), &info);
        // hwndItem is the edit field inside the combo box, which is the window that takes the
        // typed text.
        TypeInto(info.hwndItem, typed);
    }
    void Press(widgets::Form& form, Key key) override {
        // Indexed by the numeric value of Key, so the rows must keep the order of its enumerators.
        // A row with two entries is a combination, such as Shift+Tab or Alt+F4.
        static const std::vector<WORD> keys[] = {{VK_RETURN},        {VK_ESCAPE},      {VK_TAB},
                                                 {VK_SHIFT, VK_TAB}, {VK_MENU, VK_F4}, {VK_DOWN}};
        ToFront(NativeHandle(form));
        PressKeys(pump_, keys[static_cast<int>(key)]);
    }
    void PressAlt(widgets::Form& form, char accessKey) override {
        ToFront(NativeHandle(form));
        // Virtual key codes of letters equal their capital ASCII codes, so 'n' has to become 'N'
        // (0x4E). The unsigned char cast keeps toupper defined for negative char values.
        PressKeys(pump_, {VK_MENU, static_cast<WORD>(std::toupper(static_cast<unsigned char>(accessKey)))});
    }
    // What the close box and the system menu send.
    void CloseBox(widgets::Form& form) override {
        // SendMessageW returns only after the window has handled the command, so no pumping is
        // needed here.
        SendMessageW(NativeHandle(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    // Lists the program's own items with their check marks, then adds "Close" if the last of them
    // is followed by a separator and the system's Close. With a checked item "Top" at 5, a
    // separator at 6 and Close at 7, the result is "Top[x] Close".
    std::string SystemMenu(widgets::Form& form) override {
        // FALSE asks for the window's current menu; TRUE would reset it to the default and lose
        // the added items.
        const HMENU menu = GetSystemMenu(NativeHandle(form), FALSE);
        std::string shown;
        const int count = GetMenuItemCount(menu);
        int last = -1;
        for (int position = 0; position < count; ++position) {
            if (!ProgramsOwn(GetMenuItemID(menu, position))) continue;
            const bool checked =
                (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED) != 0;
            shown += ToShiftJis(MenuText(menu, position)) + (checked ? "[x] " : "[ ] ");
            last = position;
        }
        const bool separatorNext =
            last + 1 < count &&
            (GetMenuState(menu, static_cast<UINT>(last + 1), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (separatorNext && last + 2 < count && GetMenuItemID(menu, last + 2) == SC_CLOSE) shown += "Close";
        return shown;
    }
    // What the system menu sends for the item whose caption it shows.
    void Choose(widgets::Form& form, widgets::MenuItem& item) override {
        const HWND window = NativeHandle(form);
        const HMENU menu = GetSystemMenu(window, FALSE);
        const int count = GetMenuItemCount(menu);
        // Captions are held in Shift-JIS while the menu is read as wide text, so one side must be
        // converted before they are compared.
        const std::wstring caption = FromShiftJis(item.Caption());
        for (int position = 0; position < count; ++position) {
            const UINT id = GetMenuItemID(menu, position);
            if (ProgramsOwn(id) && MenuText(menu, position) == caption) {
                SendMessageW(window, WM_SYSCOMMAND, id, 0);
                return;
            }
        }
        ADD_FAILURE() << "no such item in the system menu";
    }
    bool StaysAbove(widgets::Form& form) override {
        const HWND window = NativeHandle(form);
        RECT rect{};
        GetWindowRect(window, &rect);
        const HWND other = OtherProgram();
        // The other window covers exactly the form's rectangle. HWND_TOP places it above ordinary
        // windows but below topmost ones, so only a topmost form should stay over it.
        SetWindowPos(other, HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_SHOWWINDOW);
        BringToFront(other, &pump_);
        const bool above =
            Above(window, other) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        // Hidden again, or it would cover the form and catch later clicks.
        ShowWindow(other, SW_HIDE);
        return above;
    }
    void PressGlobal(const widgets::KeyChord& chord) override {
        const HWND other = OtherProgram();
        ShowWindow(other, SW_SHOW);
        // With another window in front, the keys do not go to the form as ordinary input, so what
        // it reacts to must come through the hot key.
        BringToFront(other, &pump_);
        std::vector<WORD> keys;
        if (chord.control) keys.push_back(VK_CONTROL);
        if (chord.alt) keys.push_back(VK_MENU);
        if (chord.shift) keys.push_back(VK_SHIFT);
        // The key goes last so that the modifiers are already down when it is pressed.
        keys.push_back(static_cast<WORD>(chord.key));
        PressKeys(pump_, keys);
        // The hot key's message is queued as the key goes down.
        EXPECT_TRUE(PumpQueued(pump_)) << "the queue was not handled";
        ShowWindow(other, SW_HIDE);
    }
    void HoldElsewhere(const widgets::KeyChord& chord) override {
        UINT modifiers = MOD_NOREPEAT;
        if (chord.control) modifiers |= MOD_CONTROL;
        if (chord.alt) modifiers |= MOD_ALT;
        if (chord.shift) modifiers |= MOD_SHIFT;
        // Ids grow with the number of keys held: 0x3000, then 0x3001. A failed registration adds
        // nothing, so its id is used again.
        const int id = 0x3000 + static_cast<int>(held_.size());
        if (RegisterHotKey(nullptr, id, modifiers, static_cast<UINT>(chord.key)))
            held_.push_back(id);
        else
            ADD_FAILURE() << "the combination is taken already";
    }
    core::Text ToolTipOf(widgets::Form& form, widgets::Control& control) override {
        return ToShiftJis(ToolTipText(NativeHandle(form), NativeHandle(control)));
    }
    core::Text BalloonOf(widgets::Form& form) override { return ToShiftJis(BalloonText(NativeHandle(form))); }
    ~Win32() override {
        for (int id : held_) UnregisterHotKey(nullptr, id);
        // Members are destroyed in reverse order, which would leave this window alive until after
        // the application is gone; the reset destroys it first.
        other_.reset();
    }
    void HandleQueued() override { EXPECT_TRUE(PumpQueued(pump_)) << "the queue was not handled"; }
    // What the system sends when the window lands on such a screen.
    void MoveToDensity(widgets::Form& form, int dpi) override {
        RECT suggested{};
        GetWindowRect(NativeHandle(form), &suggested);
        // Both halves of wParam carry the density, so 144 is sent as 0x00900090. The suggested
        // rectangle is the window's present one, so the message itself asks for no new size or
        // place.
        SendMessageW(NativeHandle(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    widgets::Bounds WindowClientArea(widgets::Form& form) override {
        const RECT client = ClientRectOf(NativeHandle(form));
        return {0, 0, client.right, client.bottom};
    }
    widgets::Bounds WindowPlace(widgets::Control& control) override {
        const HWND window = NativeHandle(control);
        RECT rect{};
        GetWindowRect(window, &rect);
        // Two points are mapped at once, which turns the whole rectangle from screen coordinates
        // into the parent's client coordinates. A window without parent or owner keeps screen
        // coordinates.
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }
    void While(const std::function<void()>& loop, const std::function<void()>& script) override {
        pending_ = script;
        // A thread timer: the loop to be run dispatches it.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &Win32::RunPending);
        loop();
        // Does nothing if the timer has already fired; otherwise the loop ended first, and the
        // script must not run in some later loop.
        KillTimer(nullptr, timer);
        pending_ = nullptr;
    }

private:
    static void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
        // The timer is stopped and the script taken out before it runs, because a script that
        // pumps messages could otherwise be started a second time from within itself.
        KillTimer(nullptr, timer);
        if (auto script = std::exchange(pending_, nullptr)) script();
    }

    // A plain window standing for another program's; made on first use.
    HWND OtherProgram() {
        if (!other_)
            other_ = widgets::win32::UniqueWindow(CreateWindowExW(0, L"STATIC", L"other program",
                                                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                                                  200, nullptr, nullptr, nullptr, nullptr));
        return other_.get();
    }

    void ToFront(HWND window) {
        // Only a top-level window can be in the foreground, so a control is traced up to its root
        // first.
        const HWND root = GetAncestor(window, GA_ROOT);
        if (GetForegroundWindow() != root) BringToFront(root, &pump_);
    }

    // Opens the list with a click on the arrow (in a box one can type into,
    // a click beside it only focuses the text) and clicks the item.
    void PickIn(HWND combo, int index) {
        ToFront(combo);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo, &info);
        ClickIn(pump_, combo, IsRectEmpty(&info.rcButton) ? ClientRectOf(combo) : info.rcButton);
        PumpUntil(pump_, [combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; });
        RECT line{};
        // The open list is a window of its own, so both the item's rectangle and the click are
        // relative to it and not to the combo.
        SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&line));
        ClickIn(pump_, info.hwndList, line);
        PumpUntil(pump_, [combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; });
    }

    void TypeInto(HWND textWindow, const std::wstring& typed) {
        ToFront(textWindow);
        SetFocus(textWindow);
        // Selects all the present text, so that the typing replaces it and does not add to it.
        SendMessageW(textWindow, EM_SETSEL, 0, -1);
        TypeText(pump_, typed);
        PumpUntil(pump_, [&] { return TextOf(textWindow) == typed; });
    }

    // Static because a timer callback gets no pointer to the object; only one script can be
    // waiting at a time.
    static inline std::function<void()> pending_;
    std::vector<int> held_;
    widgets::win32::UniqueWindow other_;
    InputWatch watch_;
    std::unique_ptr<widgets::Application> app_ =
        widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    // Refers to the pump of app_, so it must stay declared after it: members are initialized in
    // order of declaration.
    core::EventPump& pump_ = widgets::win32::MessagePumpOf(*app_);
};

}  // namespace

std::unique_ptr<ContractUser> Win32User() {
    return std::make_unique<Win32>();
}

}  // namespace widgets_contract
