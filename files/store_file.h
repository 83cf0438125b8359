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
// hold loses nothing, in memory of the order of the file's size. The lines
// past the count line's number (a count lower than the lines, 0 or
// negative) are held the same way, apart, and written back after all the
// presets without being counted, so that no line of a store is ever lost.
struct KeptPresetLines {
    std::int32_t count = 0;
    Text bytes;
    Text pastCount;
};

// How the saves of a run may replace the store, from what its read found.
enum class StoreKeeping {
    Replace,  // read whole (or missing): every save replaces it
    // Read whole, but its bytes cannot be a store of this format (no CR LF
    // line end at all, or NUL bytes, as UTF-16 text holds): kept as a copy
    // before the first save replaces it.
    CopyFirst,
    // Not read whole: replaced only by a list the user accepted, and kept
    // as a copy first.
    AcceptedOnly,
};

struct StoreContent {
    StoreReadResult result = StoreReadResult::Missing;
    // How many of the four position lines were read (they apply in order).
    int positionsRead = 0;
    StoreWindowPositions positions;
    std::int32_t lastIndex = 0;
    // Set once there is a count to use: the defaults' when the store is
    // missing, else the count line's (negative stays negative). A count line
    // that is no number ("3 ", past 32 bits, a full-width digit) counts the
    // preset lines that are there, as a count past the limit does.
    std::optional<std::int32_t> presetCount;
    // The lines to show. A count up to MaxPresetLines gets empty lines for
    // those the file lacks; a larger one shows at most MaxPresetLines and
    // presetCount then says how many there are.
    std::vector<Text> presets;
    KeptPresetLines keptLines;
    StoreKeeping keeping = StoreKeeping::Replace;
};

// Reads the store (defaults when missing); touches no shared variable.
[[nodiscard]] StoreContent ReadStoreFile(const platform::NativePath& path, ReadLimit limit = {});

// Writes the whole store by ReplaceFileContent's rules (through a temporary
// file and one rename; in place for a store of several hard links or in a
// folder where no file can be made; through a symbolic link to the file it
// leads to). A store that cannot be opened for writing (read-only, held by
// another program, a folder) is left as it is, and nothing is made. The kept
// lines follow the first `presetCount` presets, and the count line covers
// both; the lines past the count follow them. A CR or LF inside a preset
// line is left out. True when the store was replaced.
[[nodiscard]] bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                                  std::int32_t lastIndex, std::int32_t presetCount,
                                  const std::vector<Text>& presets, const KeptPresetLines& keptLines = {});

// The save of the close, and of a list the user accepts: WriteStoreFile by
// the rules of `keeping` (the read's), which becomes Replace once the copy is
// kept, so that it is kept once a run. `listAccepted`: the user accepted a
// list in this run. True when the store was replaced.
[[nodiscard]] bool SaveStore(const platform::NativePath& path, StoreKeeping& keeping, bool listAccepted,
                             const StoreWindowPositions& positions, std::int32_t lastIndex,
                             std::int32_t presetCount, const std::vector<Text>& presets,
                             const KeptPresetLines& keptLines);

// At a start, what a save cut short left beside the store (a temporary file
// under one of TemporaryNamesOf's names): with no store there, a whole one
// becomes the store, with a store's usual attributes; every other file of
// those names is kept, renamed to the first free kept copy's name, so that no
// later save writes over it. True when a temporary file became the store.
bool TakeOverLeftTemporaries(const platform::NativePath& path);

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
