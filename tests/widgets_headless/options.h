#pragma once
// Short ways to name controls and forms in tests (designated initialisers
// that leave members out trip the compiler's missing-initialiser warning).
#include <string>
#include <utility>

#include "widgets/widgets.h"

namespace headless_test {

inline widgets::ControlOptions Named(std::string name, Text caption = {},
                                     widgets::ButtonRole role = widgets::ButtonRole::Normal) {
    widgets::ControlOptions options;
    options.name = std::move(name);
    options.caption = std::move(caption);
    options.role = role;
    return options;
}

inline widgets::ControlOptions Editable(std::string name) {
    widgets::ControlOptions options = Named(std::move(name));
    options.editable = true;
    return options;
}

inline widgets::ControlOptions WithBounds(widgets::ControlOptions options, widgets::Bounds bounds) {
    options.bounds = bounds;
    return options;
}

inline widgets::FormOptions FormNamed(std::string name, Text caption = {}) {
    widgets::FormOptions options;
    options.name = std::move(name);
    options.caption = std::move(caption);
    return options;
}

}  // namespace headless_test
