#pragma once
// The exchange file "ATTR.dat": five integer lines shared with the host.
#include <cstdint>

#include "files/read_limit.h"
#include "platform/file_system.h"

namespace files {

struct AttrValues {
    std::int32_t Color = 1;
    std::int32_t LineType = 1;
    std::int32_t Width = 0;
    std::int32_t Value4 = 0;
    std::int32_t Value5 = 0;
    bool operator==(const AttrValues&) const = default;
};

inline constexpr char AttrFileName[] = "ATTR.dat";

enum class AttrReadResult {
    Missing,     // no such file (or a folder): defaults
    OpenFailed,  // the file exists but could not be opened: defaults
    ReadFailed,  // opened, then a read failed: the values read so far, defaults for the rest
    Read,
};

// Sets the defaults first, then the file's values where it can be read.
[[nodiscard]] AttrReadResult LoadAttr(const platform::NativePath& path, AttrValues& target,
                                      ReadLimit limit = {});

// Writes the five values; after a complete write sets attrAge to the file's
// new last-write time and returns true. A failed open leaves the file; a
// failed write removes the partial file. attrAge changes only on success.
[[nodiscard]] bool SaveAttr(const platform::NativePath& path, const AttrValues& values,
                            platform::WriteTime& attrAge);

// Whether the file was there but its values could not be read in full.
inline bool NotRead(AttrReadResult result) {
    return result == AttrReadResult::OpenFailed || result == AttrReadResult::ReadFailed;
}

}  // namespace files
