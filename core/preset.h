#pragma once
// One preset: a line of four comma-separated fields.
#include <array>
#include <cstdint>

#include "core/shift_jis_text.h"

namespace core {

struct Preset {
    Text Name;
    Text ColorPos;
    Text LineTypePos;
    Text WidthText;
};

// SplitFields into the record's four slots; slots the line lacks keep their text.
int SplitPreset(std::string_view line, Preset& buffer);

struct AttrCodes {
    std::int32_t Color;
    std::int32_t LineType;
    std::int32_t Width;
    bool operator==(const AttrCodes&) const = default;
};

AttrCodes PresetToCodes(std::string_view colorPos, std::string_view lineTypePos, std::string_view widthText);

// The editor-side mapping: what CodesToFields puts into the three controls.
// A position of -1 means "leave that list as it is".
struct AttrFields {
    int ColorPosition;
    int LineTypePosition;
    Text WidthText;
};
AttrFields CodesToFieldValues(std::int32_t color, std::int32_t lineType, std::int32_t width);

// Shift-JIS texts of the tool's own.
const std::array<Text, 3>& DefaultPresets();

}  // namespace core
