#pragma once
// The store's preset lines as the palette treats them, and the checks a
// line made from outside must pass before it goes into the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/my_func.h"
#include "core/preset.h"

namespace presets_tool {

struct PresetRow {
    // The fields as the palette's one buffer holds them after this line: a
    // short line keeps what the line before left there.
    Preset fields;
    // How many of the four fields the line itself supplies.
    int suppliedFields = 0;
    // 1-based number of the first earlier line with the same name, 0 when
    // none: picking this name in the palette always applies that line.
    std::size_t sameNameAs = 0;
    std::int32_t colorPosition = 0;
    std::int32_t lineTypePosition = 0;
    std::int32_t width = 0;
    AttrCodes codes{};
};

std::vector<PresetRow> ResolvePresets(const std::vector<Text>& lines);

bool ColorPositionInList(std::int32_t position);
bool LineTypePositionInList(std::int32_t position);

// The preset line for a name (UTF-8) and three number texts, or the reasons
// it cannot be stored.
struct CheckedLine {
    Text line;
    std::vector<std::string> faults;
};
CheckedLine CheckPresetFields(std::string_view name, std::string_view colorPosition,
                              std::string_view lineTypePosition, std::string_view width);

}  // namespace presets_tool
