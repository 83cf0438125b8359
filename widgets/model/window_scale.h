#pragma once
// The one place where the forms' 96-DPI pixels become a window's pixels at
// its screen's density. Both backends place their windows through it, at
// creation and at every change of density, so the headless one reports the
// figures the Win32 view hands to the system.
#include "widgets/dpi_scale.h"
#include "widgets/model/control_model.h"
#include "widgets/model/form_model.h"
#include "widgets/widgets.h"

namespace widgets::model {

class WindowScale {
public:
    WindowScale() = default;
    explicit WindowScale(int dpi) : dpi_(dpi > 0 ? dpi : LayoutDpi) {}
    int Dpi() const { return dpi_; }

    // Left and top 0.
    Bounds ClientArea(const FormModel& form) const;
    int FontHeight(const FormModel& form) const;
    // Where the control's window goes in its parent's client area: its
    // bounds scaled, or, docked, its edge of the parent's scaled area, so
    // that it meets the edge at every density.
    Bounds PlaceOf(const FormModel& form, const ControlModel& control) const;
    // List rows; 0 where the system's are kept.
    int RowHeight(const ControlModel& control) const;
    int DropDownCreateHeight(const ControlModel& control) const;
    // A balloon at a control: its stem this far in from the control's left
    // and up from its bottom, its text at most this wide.
    struct BalloonPlace {
        int stemLeft;
        int stemUp;
        int textWidth;
    };
    BalloonPlace BalloonAt() const { return {ToWindow(16), ToWindow(2), ToWindow(300)}; }

private:
    int ToWindow(int formPixels) const { return ScaleForDpi(formPixels, dpi_); }
    Bounds ToWindow(const Bounds& bounds) const {
        return Bounds{ToWindow(bounds.left), ToWindow(bounds.top), ToWindow(bounds.width),
                      ToWindow(bounds.height)};
    }

    int dpi_ = LayoutDpi;
};

// Where the control sits in the forms' own pixels.
inline Bounds LayoutPlaceOf(const FormModel& form, const ControlModel& control) {
    return WindowScale(LayoutDpi).PlaceOf(form, control);
}

}  // namespace widgets::model
