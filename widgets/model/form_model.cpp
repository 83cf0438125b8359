#include "widgets/model/form_model.h"

#include <algorithm>
#include <cctype>

#include "widgets/model/access_key.h"

namespace widgets::model {

Bounds TakeEdge(Bounds& free, Dock dock, const Bounds& own) {
    const int height = std::min(own.height, free.height);
    const int width = std::min(own.width, free.width);
    Bounds placed = own;
    switch (dock) {
        case Dock::None:
            break;
        case Dock::Top:
            placed = {free.left, free.top, free.width, height};
            free.top += height;
            free.height -= height;
            break;
        case Dock::Bottom:
            placed = {free.left, free.top + free.height - height, free.width, height};
            free.height -= height;
            break;
        case Dock::Left:
            placed = {free.left, free.top, width, free.height};
            free.left += width;
            free.width -= width;
            break;
        case Dock::Right:
            placed = {free.left + free.width - width, free.top, width, free.height};
            free.width -= width;
            break;
    }
    return placed;
}

FormModel::FormModel(const FormOptions& options)
    : name_(options.name),
      caption_(options.caption),
      left_(options.left),
      top_(options.top),
      clientWidth_(options.clientWidth),
      clientHeight_(options.clientHeight),
      fontName_(options.fontName),
      fontHeight_(options.fontHeight) {
    if (options.icon != nullptr) icon_ = *options.icon;
    if (options.iconSizes != nullptr) iconSizes_ = *options.iconSizes;
}

const ControlModel* FormModel::Find(const std::string& name) const {
    for (const ControlModel* control : controls_)
        if (control->name == name) return control;
    return nullptr;
}

void FormModel::AppendTabStops(const ControlModel* parent, std::vector<const ControlModel*>& stops) const {
    for (const ControlModel* control : controls_) {
        if (control->parent != parent) continue;
        if (control->TakesFocus()) stops.push_back(control);
        // A panel's controls are visited where the panel stands.
        AppendTabStops(control, stops);
    }
}

std::vector<const ControlModel*> FormModel::TabOrder() const {
    std::vector<const ControlModel*> stops;
    AppendTabStops(nullptr, stops);
    return stops;
}

const ControlModel* FormModel::WithRole(ButtonRole role) const {
    for (const ControlModel* control : TabOrder())
        if (control->role == role) return control;
    return nullptr;
}

const ControlModel* FormModel::WithAccessKey(char accessKey) const {
    const auto wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(accessKey)));
    for (const ControlModel* control : TabOrder())
        if (AccessKeyOf(control->caption) == wanted) return control;
    return nullptr;
}

}  // namespace widgets::model
