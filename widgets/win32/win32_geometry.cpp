#include "widgets/win32/win32_geometry.h"

#include "platform/unique_handle.h"
#include "widgets/dpi_scale.h"

namespace widgets::win32 {

namespace {

template <class Function>
Function FromUser32(const char* name) {
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    if (!user) return nullptr;
    // GetProcAddress gives null for a name user32 lacks, and the callers test for that. The step
    // through void* keeps compilers from warning about unlike function types.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using MetricsForDpiFunction = int(WINAPI*)(int, UINT);

struct DpiFunctions {
    GetDpiForWindowFunction forWindow = FromUser32<GetDpiForWindowFunction>("GetDpiForWindow");
    GetDpiForSystemFunction forSystem = FromUser32<GetDpiForSystemFunction>("GetDpiForSystem");
    AdjustForDpiFunction adjust = FromUser32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    MetricsForDpiFunction metrics = FromUser32<MetricsForDpiFunction>("GetSystemMetricsForDpi");
};

const DpiFunctions& Functions() {
    static const DpiFunctions functions;
    return functions;
}

int ScreenDpi() {
    const platform::WindowDc screen(nullptr);
    if (!screen) return LayoutDpi;
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
    return dpi > 0 ? dpi : LayoutDpi;
}

}  // namespace

int SystemDpi() {
    if (const auto forSystem = Functions().forSystem)
        if (const UINT dpi = forSystem(); dpi > 0) return static_cast<int>(dpi);
    return ScreenDpi();
}

int WindowDpi(HWND window) {
    if (const auto forWindow = Functions().forWindow; forWindow && window)
        if (const UINT dpi = forWindow(window); dpi > 0) return static_cast<int>(dpi);
    return ScreenDpi();
}

RECT OuterRectForClient(int width, int height, DWORD style, DWORD exStyle, int dpi) {
    RECT rect{0, 0, width, height};
    if (const auto adjust = Functions().adjust) {
        if (adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) return rect;
        // A failed call may have changed the rectangle, so the fallback starts again from the bare
        // client size.
        rect = RECT{0, 0, width, height};
    }
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return rect;
}

int SmallIconSize(int dpi) {
    if (const auto metrics = Functions().metrics)
        if (const int size = metrics(SM_CXSMICON, static_cast<UINT>(dpi)); size > 0) return size;
    // The plain metric is for the system density, so it is scaled by the ratio: 16 pixels at 96
    // become 24 at 144.
    return MulDiv(GetSystemMetrics(SM_CXSMICON), dpi, SystemDpi());
}

}  // namespace widgets::win32
