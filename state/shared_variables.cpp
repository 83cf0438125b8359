/*
 * Bounds how much of the preset list may be visited, and empties list and count together.
 */
#include "state/shared_variables.h"

#include <algorithm>

namespace state {

std::size_t SharedVariables::UsablePresetLines() const {
    // Tested before the cast, which would turn a negative count into a huge size.
    if (PresetCount <= 0) return 0;
    return std::min(static_cast<std::size_t>(PresetCount), Presets.Size());
}

void SharedVariables::ClearPresets() {
    PresetCount = 0;
    Presets = {};
}

}  // namespace state
