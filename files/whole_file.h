#pragma once
// A file read from its start to its end: whole, when small (the settings
// file, a CSV to import), or a chunk at a time (a store to check or copy).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/read_limit.h"
#include "platform/file_system.h"

namespace files {

// Hands the file's bytes to `take` a chunk at a time, in order, until the
// end or until `take` returns false. True when every byte was taken; false
// when the file could not be opened, a read failed or `take` stopped.
[[nodiscard]] bool ReadInChunks(const platform::NativePath& path,
                                const std::function<bool(std::string_view chunk)>& take);

// The file's bytes, or nothing when it is missing, no plain file (a folder,
// a FIFO that would wait for a writer), cannot be read through or passes
// `limit`.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const platform::NativePath& path,
                                                       ReadLimit limit = {});

}  // namespace files
