#pragma once
// The store file "Orlo9.dat": window positions, palette position, presets.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/my_func.h"
#include "platform/file_system.h"

struct StoreWindowPositions {
    std::int32_t PaletteLeft = 0;
    std::int32_t PaletteTop = 0;
    std::int32_t EditorLeft = 0;
    std::int32_t EditorTop = 0;
};

enum class StoreReadResult {
    Missing,     // defaults given
    OpenFailed,  // exists, could not be opened: nothing loaded
    ReadFailed,  // failed part way: what was read stands
    Read,
};

// Preset lines past the editor's limit (MaxPresetLines), up to the count:
// never shown, held as one block of bytes (each line as read, followed by an
// LF) and written back after the shown ones, so that a store no list could
// hold loses nothing, in memory of the order of the file's size.
struct KeptPresetLines {
    std::int32_t count = 0;
    Text bytes;
};

struct StoreContent {
    StoreReadResult result = StoreReadResult::Missing;
    // How many of the four position lines were read (they apply in order).
    int positionsRead = 0;
    StoreWindowPositions positions;
    std::int32_t lastIndex = 0;
    // Set once there is a count to use: the defaults' when the store is
    // missing, else the count line's (negative stays negative).
    std::optional<std::int32_t> presetCount;
    // The lines to show. A count up to MaxPresetLines gets empty lines for
    // those the file lacks; a larger one shows at most MaxPresetLines and
    // presetCount then says how many there are.
    std::vector<Text> presets;
    KeptPresetLines keptLines;
};

// Reads the store (defaults when missing); touches no shared variable.
StoreContent ReadStoreFile(const platform::NativePath& path);

// Writes the whole store through a temporary file beside it, so a failure
// leaves the old store exactly as it was and removes the temporary file. A
// store that cannot be opened for writing (read-only, held by another
// program, a folder) is left as it is, and no temporary file is made. The
// kept lines follow the first `presetCount` presets, and the count line
// covers both. True when the store was replaced.
bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                    std::int32_t lastIndex, std::int32_t presetCount, const std::vector<Text>& presets,
                    const KeptPresetLines& keptLines = {});
