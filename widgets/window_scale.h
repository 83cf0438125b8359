#pragma once
// How the forms' 96-DPI pixels become a window's pixels at its screen's
// density. Both backends use it, so the headless one reports the figures
// the Win32 view hands to the system.
#include "widgets/dpi_scale.h"
#include "widgets/widgets.h"

namespace widgets {

class WindowScale {
public:
    WindowScale() = default;
    explicit WindowScale(int dpi) : dpi_(dpi > 0 ? dpi : LayoutDpi) {}
    int Dpi() const { return dpi_; }
    int ToWindow(int formPixels) const { return ScaleForDpi(formPixels, dpi_); }
    Bounds ToWindow(const Bounds& bounds) const {
        return Bounds{ToWindow(bounds.left), ToWindow(bounds.top), ToWindow(bounds.width),
                      ToWindow(bounds.height)};
    }

private:
    int dpi_ = LayoutDpi;
};

}  // namespace widgets
