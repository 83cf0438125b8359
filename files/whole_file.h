#pragma once
// A small file read whole: the settings file, a CSV to import.
#include <optional>
#include <string>

#include "files/read_limit.h"
#include "platform/file_system.h"

namespace files {

// The file's bytes, or nothing when it is missing, no plain file (a folder,
// a FIFO that would wait for a writer), cannot be read through or passes
// `limit`.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const platform::NativePath& path,
                                                       ReadLimit limit = {});

}  // namespace files
