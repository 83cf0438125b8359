#pragma once
// The exchange file "ATTR.dat": five integer lines shared with the host.
#include <cstdint>

#include "platform/file_system.h"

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
    Missing,  // no such file (or a folder): defaults
    Failed,   // the file exists but could not be opened or read through
    Read,
};

// Sets the defaults first, then the file's values where it can be read.
AttrReadResult LoadAttr(const platform::NativePath& path, AttrValues& target);

// Writes the five values; after a complete write sets attrAge to the file's
// new last-write time and returns true. A failed open leaves the file; a
// failed write removes the partial file. attrAge changes only on success.
bool SaveAttr(const platform::NativePath& path, const AttrValues& values, platform::WriteTime& attrAge);
