#pragma once
// vortale-presets: lists, exports and imports the presets of a folder's
// store file, by the rules the palette reads it with.
#include <functional>
#include <ostream>
#include <vector>

#include "platform/file_system.h"

namespace presets_tool {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFileFailure = 1;  // a file could not be read or written, or the palette runs
inline constexpr int ExitUsage = 2;
inline constexpr int ExitRefused = 3;  // the import file breaks the store's rules: nothing written

// Whether a palette runs from the folder (given as typed, may be relative or
// empty for the current one). A system that cannot tell gives none.
using PaletteCheck = std::function<bool(const platform::NativePath& folder)>;

// `arguments` excludes the program name. Texts go out as UTF-8.
int Run(const std::vector<platform::NativePath>& arguments, std::ostream& out, std::ostream& err,
        const PaletteCheck& paletteRunning);

void PrintUsage(std::ostream& stream);

// The folder as typed (empty for the current one), full and ending with its
// separator, as the palette knows its own.
platform::NativePath FullFolder(const platform::NativePath& folder);

}  // namespace presets_tool
