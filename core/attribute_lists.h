#pragma once
// The host's line-colour and line-type lists: captions, codes, positions.
#include <cstdint>

#include "core/shift_jis_text.h"

namespace core {

inline constexpr int ColorListSize = 265;
inline constexpr int LineTypeListSize = 49;
// Entries before the "SXF USER-" ones; the editor creates these with its window.
inline constexpr int FixedColorCount = 25;
inline constexpr int FixedLineTypeCount = 33;
inline constexpr std::int32_t MinWidth = 0;
inline constexpr std::int32_t MaxWidth = 30000;

// Caption of list position `position` (0-based), Shift-JIS; empty outside the list.
Text ColorCaption(int position);
Text LineTypeCaption(int position);
// The code a list position stands for (0 and above): positions past the list
// go on counting, up to the 32-bit limit.
std::int32_t ColorCode(std::int32_t position);
std::int32_t LineTypeCode(std::int32_t position);
// Position for a code, or -1 when the code has no entry.
int ColorPosition(std::int32_t code);
int LineTypePosition(std::int32_t code);

}  // namespace core
