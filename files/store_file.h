#pragma once
// The store file "Orlo9.dat": window positions, palette position, presets.
#include <cstdint>

#include "platform/file_system.h"

struct StoreWindowPositions {
    std::int32_t PaletteLeft = 0;
    std::int32_t PaletteTop = 0;
    std::int32_t EditorLeft = 0;
    std::int32_t EditorTop = 0;
};

enum class StoreReadResult {
    Missing,     // defaults installed
    OpenFailed,  // exists, could not be opened: nothing loaded
    ReadFailed,  // failed part way: what was read stands
    Read,
};

struct StoreContent {
    StoreReadResult result = StoreReadResult::Missing;
    // How many of the four position lines were read (they apply in order).
    int positionsRead = 0;
    StoreWindowPositions positions;
    std::int32_t lastIndex = 0;
};

// Reads the store into PresetCount and Presets (defaults when missing). A
// count larger than the lines that follow: up to MaxPresetLines the missing
// lines are empty, beyond that PresetCount becomes the number of lines read.
StoreContent ReadStoreFile(const platform::NativePath& path);

// Writes the whole store through a temporary file beside it, so a failure
// leaves the old store exactly as it was and removes the temporary file.
// True when the store was replaced.
bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                    std::int32_t lastIndex);
