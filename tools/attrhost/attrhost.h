#pragma once
// A stand-in for the CAD host: reads, writes and watches the exchange file of
// a folder, under the same sharing rules as the tool.
#include <functional>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_output.h"

namespace attrhost {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFileFailure = 1;
inline constexpr int ExitUsage = 2;

// Waits between two looks of `watch`; the program sleeps 200 ms, a test
// changes the file instead.
using Pause = std::function<void()>;

// `arguments` excludes the program name.
int Run(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
        platform::TextOutput& err, const Pause& pause);

void PrintUsage(platform::TextOutput& stream);

}  // namespace attrhost
