#pragma once
// The store's preset lines as the palette treats them, and the checks a
// line made from outside must pass before it goes into the store.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/my_func.h"
#include "core/preset.h"

namespace presets_tool {

struct PresetRow {
    // The fields as the palette's one buffer holds them after this line: a
    // short line keeps what the line before left there.
    core::Preset fields;
    // How many of the four fields the line itself supplies.
    int suppliedFields = 0;
    // 1-based number of the first earlier line with the same name, 0 when
    // none: picking this name in the palette always applies that line.
    std::size_t sameNameAs = 0;
    std::int32_t colorPosition = 0;
    std::int32_t lineTypePosition = 0;
    std::int32_t width = 0;
    core::AttrCodes codes{};
};

std::vector<PresetRow> ResolvePresets(const std::vector<core::Text>& lines);

bool ColorPositionInList(std::int32_t position);
bool LineTypePositionInList(std::int32_t position);

// The names of the presets an import replaces or adds to, as UTF-8 text, with
// their bytes in the store (the first preset of a text when several share it).
using PresentNames = std::map<std::string, core::Text>;

// The preset line for a name (UTF-8) and three number texts, or the reasons
// it cannot be stored. A name of the same text as a present one takes its bytes.
struct CheckedLine {
    core::Text line;
    std::vector<std::string> faults;
};
CheckedLine CheckPresetFields(std::string_view name, std::string_view colorPosition,
                              std::string_view lineTypePosition, std::string_view width,
                              const PresentNames& present);

}  // namespace presets_tool
