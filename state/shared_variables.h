#pragma once
// The variables both windows share for the whole run: the paths and the
// preset list. The palette sets them up at its show and empties the list at
// its close; the editor reads the list at its show and replaces it on OK.
// One object, owned with both forms by the program and handed to each.
#include <cstdint>

#include "core/preset_list.h"
#include "platform/file_system.h"

namespace state {

struct SharedVariables {
    platform::NativePath AppDir;
    platform::NativePath AttrPath;
    bool NeedUserEntries = false;
    std::int32_t PresetCount = 0;
    core::PresetList Presets;

    void ClearPresets();
    // How many entries of Presets the lists may visit: PresetCount, never
    // below 0 (a damaged store may say so) and never past the entries there are.
    std::size_t UsablePresetLines() const;
};

}  // namespace state
