/*
 * Turns each control kind's options into the one model that all kinds share, and works out the
 * sizes and colours that the options leave open. Fields a kind does not name keep the model's
 * defaults, which is how labels and panels stay out of the tab order.
 */
#include "widgets/model/control_model.h"

namespace widgets::model {

// The parent pointer is stored as given, so the parent's model must outlive this one and keep its
// address.
ControlModel ModelOf(const ButtonOptions& options, const ControlModel* parent) {
    return {.name = options.name,
            .bounds = options.bounds,
            .parent = parent,
            .caption = options.caption,
            .role = options.role,
            .focus = Focus::TabStop};
}

ControlModel ModelOf(const LabelOptions& options, const ControlModel* parent) {
    return {.name = options.name, .bounds = options.bounds, .parent = parent, .caption = options.caption};
}

ControlModel ModelOf(const PanelOptions& options, const ControlModel* parent) {
    return {.name = options.name, .bounds = options.bounds, .dock = options.dock, .parent = parent};
}

ControlModel ModelOf(const EditOptions& options, const ControlModel* parent) {
    return {.name = options.name, .bounds = options.bounds, .parent = parent, .focus = Focus::TabStop};
}

ControlModel ModelOf(const ComboBoxOptions& options, const ControlModel* parent) {
    return {.name = options.name,
            .bounds = options.bounds,
            .parent = parent,
            .focus = Focus::TabStop,
            .rows = {options.itemHeight, options.visibleItems}};
}

ControlModel ModelOf(const ComboBoxExOptions& options, const ControlModel* parent) {
    // An unset or negative height becomes 16 here, whereas the plain drop-down passes its value
    // through unchanged.
    return {.name = options.name,
            .bounds = options.bounds,
            .parent = parent,
            .focus = Focus::TabStop,
            .rows = {options.itemHeight > 0 ? options.itemHeight : ImageItemHeight, options.visibleItems}};
}

ControlModel ModelOf(const ListBoxOptions& options, const ControlModel* parent) {
    return {.name = options.name,
            .bounds = options.bounds,
            .parent = parent,
            .focus = Focus::TabStop,
            .rows = {options.itemHeight, 0}};
}

PanelLook LookOf(const PanelOptions& options) {
    return {options.background.value_or(Rgb{255, 255, 255}), options.raisedEdge};
}

// Adds the open list's rows and 2 more pixels to the closed height. With height 24 and both row
// settings 0, that is 24 + 8 * 16 + 2 = 154.
int DropDownCreateHeight(const ControlModel& control) {
    const int rows = OpenListRows(control.rows.visibleItems);
    return control.bounds.height +
           rows * (control.rows.itemHeight > 0 ? control.rows.itemHeight : ImageItemHeight) + 2;
}

}  // namespace widgets::model
