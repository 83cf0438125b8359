#pragma once
// What every control has, whatever its kind and backend: its name, place,
// docking, parent, caption, role, focus intent and rows. A backend's
// control holds one from its creation on and reads it from there.
// Lengths are the forms' 96-DPI pixels.
#include <string>

#include "widgets/widgets.h"

namespace widgets::model {

enum class Focus { Never, TabStop };

// List and drop-down rows; 0 keeps the system's.
struct Rows {
    int itemHeight = 0;
    int visibleItems = 0;
};

// An open drop-down without a number of rows shows this many.
inline constexpr int DefaultVisibleItems = 8;
// The rows an open list shows for a `visibleItems` of Rows.
inline int OpenListRows(int visibleItems) {
    return visibleItems > 0 ? visibleItems : DefaultVisibleItems;
}
// An image drop-down's rows, unless told otherwise.
inline constexpr int ImageItemHeight = 16;

// What a panel shows besides its controls.
struct PanelLook {
    Rgb background{255, 255, 255};
    bool raisedEdge = false;
};

struct ControlModel {
    std::string name{};
    Bounds bounds{};
    Dock dock = Dock::None;
    const ControlModel* parent = nullptr;  // the panel that holds it; null for the form
    Text caption{};
    ButtonRole role = ButtonRole::Normal;
    Focus focus = Focus::Never;
    Rows rows{};

    bool TakesFocus() const { return focus == Focus::TabStop; }
};

// Each kind's arguments as the model every kind shares. Labels and panels
// never take the keyboard focus.
ControlModel ModelOf(const ButtonOptions& options, const ControlModel* parent);
ControlModel ModelOf(const LabelOptions& options, const ControlModel* parent);
ControlModel ModelOf(const PanelOptions& options, const ControlModel* parent);
ControlModel ModelOf(const EditOptions& options, const ControlModel* parent);
ControlModel ModelOf(const ComboBoxOptions& options, const ControlModel* parent);
ControlModel ModelOf(const ComboBoxExOptions& options, const ControlModel* parent);
ControlModel ModelOf(const ListBoxOptions& options, const ControlModel* parent);
PanelLook LookOf(const PanelOptions& options);

// The height to create a drop-down with, so that its open list has room
// from the start: some systems fix the list's height at creation.
int DropDownCreateHeight(const ControlModel& control);

}  // namespace widgets::model
