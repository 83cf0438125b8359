/*
 * Turns a preset line into four texts, the texts into host codes, and host codes back into list
 * positions and a width text. Numbers are read with StrToIntZero, so unreadable text counts as 0,
 * which is the first list position.
 */
#include "core/preset.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/attribute_lists.h"
#include "core/my_func.h"

namespace core {

int SplitPreset(std::string_view line, Preset& buffer) {
    // The old texts travel through the slots and back, so they also survive a split that returns
    // -1.
    std::array<Text, 4> slots = {std::move(buffer.Name), std::move(buffer.ColorPos),
                                 std::move(buffer.LineTypePos), std::move(buffer.WidthText)};
    const int count = SplitFields(line, slots.data(), static_cast<int>(slots.size()));
    buffer.Name = std::move(slots[0]);
    buffer.ColorPos = std::move(slots[1]);
    buffer.LineTypePos = std::move(slots[2]);
    buffer.WidthText = std::move(slots[3]);
    return count;
}

AttrCodes PresetToCodes(std::string_view colorPos, std::string_view lineTypePos, std::string_view widthText) {
    AttrCodes codes{};
    // A negative colour position falls back to the second colour, not the first.
    const std::int32_t p = StrToIntZero(colorPos);
    codes.Color = p < 0 ? 2 : ColorCode(p);
    const std::int32_t q = StrToIntZero(lineTypePos);
    codes.LineType = q < 0 ? 1 : LineTypeCode(q);
    // Out-of-range widths are pulled to the nearer limit: "40000" becomes 30000, "-5" becomes 0.
    codes.Width = std::clamp(StrToIntZero(widthText), MinWidth, MaxWidth);
    return codes;
}

AttrFields CodesToFieldValues(std::int32_t color, std::int32_t lineType, std::int32_t width) {
    return {ColorPosition(color), LineTypePosition(lineType), std::to_string(width)};
}

const std::array<Text, 3>& DefaultPresets() {
    // Built on the first call, so static objects elsewhere may use it during start-up.
    static const std::array<Text, 3> presets = {
        "\x8a\x4f\x8c\x60\x90\xfc,1,0,0",  // 外形線,1,0,0
        "\x92\x86\x90\x53\x90\xfc,0,5,0",  // 中心線,0,5,0
        "\x8a\xee\x8f\x80\x90\xfc,0,4,0",  // 基準線,0,4,0
    };
    return presets;
}

}  // namespace core
