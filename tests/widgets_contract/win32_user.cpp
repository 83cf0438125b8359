/*
 * Plays the user of the Win32 backend with mouse and keyboard input aimed at the native windows
 * behind the widgets. An action brings the right top-level window to the front, finds the place to
 * click or the window to type in, and sends the input; picking and typing then wait until the
 * control shows the result. Blocking loops are entered through While, where a thread timer starts
 * the script.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cctype>
#include <utility>

#include "tests/support/real_user.h"
#include "tests/widgets_contract/contract_user.h"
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

class Win32 final : public ContractUser {
public:
    widgets::Application& App() override { return *app_; }

    void ShowAndActivate(widgets::Form& form) override {
        form.Show();
        BringToFront(NativeHandle(form), app_.get());
    }
    void Pick(widgets::ComboBox& box, int index) override { PickIn(NativeHandle(box), index); }
    void Pick(widgets::ComboBoxEx& box, int index) override {
        // A ComboBoxEx wraps an ordinary combo box, and PickIn needs that inner window to ask for
        // its button and list.
        PickIn(reinterpret_cast<HWND>(SendMessageW(NativeHandle(box), CBEM_GETCOMBOCONTROL, 0, 0)), index);
    }
    void ClickLine(widgets::ListBox& list, int index) override {
        const HWND native = NativeHandle(list);
        RECT line{};
        SendMessageW(native, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line));
        ToFront(native);
        ClickIn(*app_, native, line);
    }
    void Click(widgets::Button& button) override {
        const HWND native = NativeHandle(button);
        ToFront(native);
        ClickIn(*app_, native, ClientRectOf(native));
    }
    void Type(widgets::Edit& edit, const std::wstring& typed, const Text&) override {
        TypeInto(NativeHandle(edit), typed);
    }
    void Type(widgets::ComboBox& editableBox, const std::wstring& typed, const Text&) override {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(NativeHandle(editableBox), &info);
        TypeInto(info.hwndItem, typed);
    }
    void Press(widgets::Form& form, Key key) override {
        // Indexed by the contract's Key, so the order must match that enum. In a chord the
        // modifier stands first.
        static const std::vector<WORD> keys[] = {{VK_RETURN},        {VK_ESCAPE},      {VK_TAB},
                                                 {VK_SHIFT, VK_TAB}, {VK_MENU, VK_F4}, {VK_DOWN}};
        ToFront(NativeHandle(form));
        PressKeys(*app_, keys[static_cast<int>(key)]);
    }
    void PressAlt(widgets::Form& form, char accessKey) override {
        ToFront(NativeHandle(form));
        // Virtual key codes of letters are their upper-case ASCII codes, so 'y' is sent as 'Y'.
        // The cast keeps toupper within the range it is defined for.
        PressKeys(*app_, {VK_MENU, static_cast<WORD>(std::toupper(static_cast<unsigned char>(accessKey)))});
    }
    // What the close box and the system menu send.
    void CloseBox(widgets::Form& form) override {
        SendMessageW(NativeHandle(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void While(const std::function<void()>& loop, const std::function<void()>& script) override {
        pending_ = script;
        // A thread timer: the loop to be run dispatches it.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &Win32::RunPending);
        loop();
        // Covers a loop that returned before the timer fired; the script is then dropped and not
        // run later.
        KillTimer(nullptr, timer);
        pending_ = nullptr;
    }

private:
    static void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
        // SetTimer repeats, and the script may run messages itself. Stopping the timer and
        // emptying pending_ before the call keeps the script from being started twice.
        KillTimer(nullptr, timer);
        if (auto script = std::exchange(pending_, nullptr)) script();
    }

    void ToFront(HWND window) {
        const HWND root = GetAncestor(window, GA_ROOT);
        if (GetForegroundWindow() != root) BringToFront(root, app_.get());
    }

    // Opens the list with a click on the arrow (in a box one can type into,
    // a click beside it only focuses the text) and clicks the item.
    void PickIn(HWND combo, int index) {
        ToFront(combo);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo, &info);
        // A combo box with no button reports an empty rectangle; its whole client area is the
        // target then.
        ClickIn(*app_, combo, IsRectEmpty(&info.rcButton) ? ClientRectOf(combo) : info.rcButton);
        // The list has to be open before its item is located and clicked; the second wait below
        // sees it closed again.
        PumpUntil(*app_, [combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; });
        RECT line{};
        SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&line));
        ClickIn(*app_, info.hwndList, line);
        PumpUntil(*app_, [combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; });
    }

    void TypeInto(HWND textWindow, const std::wstring& typed) {
        ToFront(textWindow);
        SetFocus(textWindow);
        // Selects the whole text, so the typing replaces what was there.
        SendMessageW(textWindow, EM_SETSEL, 0, -1);
        TypeText(*app_, typed);
        PumpUntil(*app_, [&] { return TextOf(textWindow) == typed; });
    }

    // Shared by the whole class, so one While at a time can have a script waiting.
    static inline std::function<void()> pending_;
    // Declared before app_, so it is set up before the application and outlives it.
    InputWatch watch_;
    std::unique_ptr<widgets::Application> app_ =
        widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
};

}  // namespace

std::unique_ptr<ContractUser> Win32User() {
    return std::make_unique<Win32>();
}

}  // namespace widgets_contract
