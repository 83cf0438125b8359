#pragma once
// State both windows share for the whole run.
#include <cstdint>
#include <vector>

#include "core/my_func.h"
#include "platform/file_system.h"

extern platform::NativePath AppDir;
extern platform::NativePath AttrPath;
extern bool NeedUserEntries;
extern std::int32_t PresetCount;
extern std::vector<Text> Presets;

void ClearPresets();
// How many entries of Presets the lists may visit: PresetCount, never below
// 0 (a damaged store may say so) and never past the entries there are.
std::size_t UsablePresetLines();

inline constexpr char StoreFileName[] = "Orlo9.dat";
// The editor's list cannot grow past this many lines.
inline constexpr std::int32_t MaxPresetLines = 32766;
