#include "files/shared_state.h"

platform::NativePath AppDir;
platform::NativePath AttrPath;
bool NeedUserEntries = false;
std::int32_t PresetCount = 0;
std::vector<Text> Presets;

void ClearPresets() {
    PresetCount = 0;
    Presets.clear();
}
