#include "widgets/model/window_scale.h"

namespace widgets::model {

Bounds WindowScale::ClientArea(const FormModel& form) const {
    return {0, 0, ToWindow(form.ClientWidth()), ToWindow(form.ClientHeight())};
}

int WindowScale::FontHeight(const FormModel& form) const {
    return ToWindow(form.FontHeight());
}

Bounds WindowScale::PlaceOf(const FormModel& form, const ControlModel& control) const {
    const Bounds own = ToWindow(control.bounds);
    if (control.dock == Dock::None) return own;
    Bounds free = ClientArea(form);
    if (control.parent != nullptr) {
        const Bounds parent = PlaceOf(form, *control.parent);
        free = {0, 0, parent.width, parent.height};
    }
    for (const ControlModel* sibling : form.Controls()) {
        if (sibling->parent != control.parent || sibling->dock == Dock::None) continue;
        const Bounds placed = TakeEdge(free, sibling->dock, ToWindow(sibling->bounds));
        if (sibling == &control) return placed;
    }
    return own;  // not on this form yet
}

int WindowScale::RowHeight(const ControlModel& control) const {
    return control.rows.itemHeight > 0 ? ToWindow(control.rows.itemHeight) : 0;
}

int WindowScale::DropDownCreateHeight(const ControlModel& control) const {
    return ToWindow(model::DropDownCreateHeight(control));
}

}  // namespace widgets::model
