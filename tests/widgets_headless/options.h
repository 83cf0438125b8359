#pragma once
// Short ways to name controls and forms in tests (designated initialisers
// that leave members out trip the compiler's missing-initialiser warning).
#include <string>
#include <utility>

#include "widgets/widgets.h"

namespace headless_test {

// A name, a caption and a role for a control of any kind.
struct Named {
    explicit Named(std::string controlName, core::Text text = {},
                   widgets::ButtonRole buttonRole = widgets::ButtonRole::Normal)
        : name(std::move(controlName)), caption(std::move(text)), role(buttonRole) {}

    operator widgets::ButtonOptions() const {
        return {.name = name, .bounds = bounds, .caption = caption, .role = role};
    }
    operator widgets::LabelOptions() const { return {.name = name, .bounds = bounds, .caption = caption}; }
    operator widgets::PanelOptions() const { return {.name = name, .bounds = bounds}; }
    operator widgets::EditOptions() const { return {.name = name, .bounds = bounds}; }
    operator widgets::ComboBoxOptions() const {
        return {.name = name, .bounds = bounds, .editable = editable};
    }
    operator widgets::ComboBoxExOptions() const { return {.name = name, .bounds = bounds}; }
    operator widgets::ListBoxOptions() const { return {.name = name, .bounds = bounds}; }

    std::string name;
    core::Text caption;
    widgets::ButtonRole role;
    widgets::Bounds bounds{};
    bool editable = false;
};

inline Named Editable(std::string name) {
    Named options(std::move(name));
    options.editable = true;
    return options;
}

inline Named WithBounds(Named options, widgets::Bounds bounds) {
    options.bounds = bounds;
    return options;
}

inline widgets::FormOptions FormNamed(std::string name, core::Text caption = {}) {
    widgets::FormOptions options;
    options.name = std::move(name);
    options.caption = std::move(caption);
    return options;
}

}  // namespace headless_test
