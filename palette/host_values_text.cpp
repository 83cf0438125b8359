/*
 * Builds the tooltip line from the host's three values: colour and line type each go from code to
 * list position to caption, while the width is printed as a plain number.
 */
#include "palette/host_values_text.h"

#include <string>

#include "core/attribute_lists.h"
#include "palette/palette_texts.h"

namespace palette {

namespace {

// An empty caption means the lookup found no text, so code 300 would show as "300".
core::Text CaptionOr(const core::Text& caption, std::int32_t code) {
    return caption.empty() ? std::to_string(code) : caption;
}

}  // namespace

core::Text HostValuesText(const files::AttrValues& values) {
    return CaptionOr(core::ColorCaption(core::ColorPosition(values.Color)), values.Color) + " / " +
           CaptionOr(core::LineTypeCaption(core::LineTypePosition(values.LineType)), values.LineType) +
           " / " + WidthCaption + " " + std::to_string(values.Width);
}

}  // namespace palette
