#pragma once
// The checks a preset line made from outside must pass before it goes into
// the store.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/my_func.h"
#include "core/preset.h"
#include "core/preset_list.h"

namespace presets_tool {

bool ColorPositionInList(std::int32_t position);
bool LineTypePositionInList(std::int32_t position);

// The names of the presets an import replaces or adds to, as UTF-8 text, with
// their bytes in the store (the first preset of a text when several share it).
using PresentNames = std::map<std::string, core::Text>;

// The preset line for a name (UTF-8) and three number texts, or the reasons
// it cannot be stored, as the line added after those of `before`. A name of
// the same text as a present one takes its bytes.
struct CheckedLine {
    core::Text line;
    std::vector<std::string> faults;
    // An entry of `before` that has the name already (never said in `faults`).
    std::optional<std::size_t> sameNameAs;
};
CheckedLine CheckPresetFields(std::string_view name, std::string_view colorPosition,
                              std::string_view lineTypePosition, std::string_view width,
                              const PresentNames& present, const core::PresetList& before);

}  // namespace presets_tool
