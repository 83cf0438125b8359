#include "state/shared_variables.h"

#include <algorithm>

namespace state {

platform::NativePath AppDir;
platform::NativePath AttrPath;
bool NeedUserEntries = false;
std::int32_t PresetCount = 0;
core::PresetList Presets;

std::size_t UsablePresetLines() {
    if (PresetCount <= 0) return 0;
    return std::min(static_cast<std::size_t>(PresetCount), Presets.Size());
}

void ClearPresets() {
    PresetCount = 0;
    Presets = {};
}

}  // namespace state
