#pragma once
// The one place where the forms' 96-DPI pixels become the window's pixels.
// Every position, size, row height and font height the Win32 view hands
// to the system passes through here; today the window's pixels are the
// forms' own, so a DPI-aware view needs to change only this.
#include <windows.h>

#include "widgets/dpi_scale.h"
#include "widgets/widgets.h"

namespace widgets::win32 {

class WindowScale {
public:
    int Dpi() const { return dpi_; }
    int ToWindow(int formPixels) const { return ScaleForDpi(formPixels, dpi_); }
    int FromWindow(int windowPixels) const { return MulDiv(windowPixels, LayoutDpi, dpi_); }
    Bounds ToWindow(const Bounds& bounds) const {
        return Bounds{ToWindow(bounds.left), ToWindow(bounds.top), ToWindow(bounds.width),
                      ToWindow(bounds.height)};
    }

private:
    int dpi_ = LayoutDpi;
};

}  // namespace widgets::win32
