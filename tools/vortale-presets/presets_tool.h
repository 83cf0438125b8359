#pragma once
// vortale-presets: lists, exports and imports the presets of a folder's
// store file, by the rules the palette reads it with.
#include <functional>
#include <memory>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_output.h"

namespace presets_tool {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFileFailure = 1;  // a file could not be read or written, or the palette runs
inline constexpr int ExitUsage = 2;
inline constexpr int ExitRefused = 3;  // the import file breaks the store's rules: nothing written

// A folder held against its palette for an import's whole run, from before
// the store is read until it is written: no palette runs there meanwhile, and
// one that starts waits for the import to end.
class FolderHold {
public:
    virtual ~FolderHold() = default;
    // The store is read and about to be written.
    virtual void StoreRead() {}
};
// Holds the folder (as typed: may be relative, or empty for the current
// one), or gives null when a palette runs from it. A system that cannot tell
// gives no lock at all.
using FolderLock = std::function<std::unique_ptr<FolderHold>(const platform::NativePath& folder)>;

// `arguments` excludes the program name. Texts go out as UTF-8.
int Run(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
        platform::TextOutput& err, const FolderLock& lock);

void PrintUsage(platform::TextOutput& stream);

// The folder as typed (empty for the current one), full and ending with its
// separator, as the palette knows its own.
platform::NativePath FullFolder(const platform::NativePath& folder);

}  // namespace presets_tool
