#include "widgets/win32/win32_application_impl.h"
#include "widgets/win32/win32_controls.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

Win32Panel::Win32Panel(Win32Form& form, const PanelOptions& options, const model::ControlModel* parent)
    : Win32Control(form, options, parent), look_(model::LookOf(options)) {
    const Rgb colour = look_.background;
    background_.reset(CreateSolidBrush(RGB(colour.red, colour.green, colour.blue)));
}

void Win32Panel::CreateNative() {
    form_.Application().NeedPanelClass();
    // WS_EX_CONTROLPARENT lets Tab and access keys reach the controls inside.
    Create({.className = ClassName,
            .style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
            .exStyle = WS_EX_CONTROLPARENT,
            .createParam = this});
}

bool Win32Panel::Receiving() const {
    return !form_.Destroying();
}

void Win32Panel::Paint(HWND window) {
    PaintGuard paint(window);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(paint.get(), &client, background_.get());
    // A one-pixel raised bevel: light above and left, shadow below and right.
    if (look_.raisedEdge) DrawEdge(paint.get(), &client, BDR_RAISEDINNER, BF_RECT);
}

LRESULT Win32Panel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the whole panel
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_SIZE:
            // The bevel follows the edges, so a resize repaints everything; otherwise the old edge
            // would remain inside a panel that grew.
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_COMMAND:
            form_.HandleCommand(wParam, lParam);
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            // An empty result means that no control answered, and the system's default colours
            // apply. The brush may be handed out because background_ keeps it for the life of the
            // panel.
            if (auto result = form_.ReflectControlColor(message, wParam, lParam, background_.get()))
                return *result;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace widgets::win32
