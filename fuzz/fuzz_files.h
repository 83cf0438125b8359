#pragma once
// What the fuzz targets share: a file of the input's bytes, and a stop that
// libFuzzer reports as a finding, with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

// A folder of this process's own, made once.
const platform::NativePath& FuzzFolder();
// Writes `bytes` to `name` in FuzzFolder() and gives its path.
platform::NativePath WriteFuzzFile(const char* name, std::string_view bytes);
// Stops the run: the rule `what` did not hold.
[[noreturn]] void Broken(const char* what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
