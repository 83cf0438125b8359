#pragma once
// The store file "Orlo9.dat": window positions, palette position, presets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/shift_jis_text.h"
#include "files/read_limit.h"
#include "platform/file_system.h"

namespace files {

using core::Text;

inline constexpr char StoreFileName[] = "Orlo9.dat";
// The editor's list cannot grow past this many lines.
inline constexpr std::int32_t MaxPresetLines = 32766;

struct StoreWindowPositions {
    std::int32_t PaletteLeft = 0;
    std::int32_t PaletteTop = 0;
    std::int32_t EditorLeft = 0;
    std::int32_t EditorTop = 0;
};
// Where the windows stand before a store gives their places.
inline constexpr StoreWindowPositions DefaultWindowPositions{192, 107, 212, 107};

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
[[nodiscard]] StoreContent ReadStoreFile(const platform::NativePath& path, ReadLimit limit = {});

// Writes the whole store through a temporary file beside it, so a failure
// leaves the old store exactly as it was and removes the temporary file. A
// store that cannot be opened for writing (read-only, held by another
// program, a folder) is left as it is, and no temporary file is made. The
// kept lines follow the first `presetCount` presets, and the count line
// covers both. A CR or LF inside a preset line is left out. True when the
// store was replaced.
[[nodiscard]] bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                                  std::int32_t lastIndex, std::int32_t presetCount,
                                  const std::vector<Text>& presets, const KeptPresetLines& keptLines = {});

// At a start that finds no store but the whole temporary file of a save that
// was cut short before its rename, puts that file in the store's place. True
// when it did.
bool TakeOverLeftTemporary(const platform::NativePath& path);

// The names under which the old store is kept before a list the user
// accepted replaces a store that was never read whole: "Orlo9-kept-1.dat",
// "Orlo9-kept-2.dat", ...
std::string KeptCopyName(int number);
inline constexpr int MaxKeptCopies = 9999;

// Copies the store byte for byte under the first of those names that nothing
// has, beside it; an earlier copy is never opened for writing. The copy's
// path, or nullopt when the store could not be read or the copy not be
// written whole (a partial copy is removed).
std::optional<platform::NativePath> KeepStoreCopy(const platform::NativePath& path);

}  // namespace files
