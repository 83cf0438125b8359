#pragma once
// A path as typed, made full against the current directory.
#include "platform/file_system.h"

namespace presets_tool {

// The path unchanged when the system cannot make it full; then the file
// operation that follows reports the failure.
platform::NativePath FullPath(const platform::NativePath& path);

}  // namespace presets_tool
