#pragma once
// The variables both windows share for the whole run: the paths and the
// preset list. The palette sets them up at its show and empties the list at
// its close; the editor reads the list at its show and replaces it on OK.
#include <cstdint>

#include "core/preset_list.h"
#include "platform/file_system.h"

namespace state {

extern platform::NativePath AppDir;
extern platform::NativePath AttrPath;
extern bool NeedUserEntries;
extern std::int32_t PresetCount;
extern core::PresetList Presets;

void ClearPresets();
// How many entries of Presets the lists may visit: PresetCount, never below
// 0 (a damaged store may say so) and never past the entries there are.
std::size_t UsablePresetLines();

}  // namespace state
