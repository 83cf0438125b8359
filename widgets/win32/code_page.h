#pragma once
// The one place where Shift-JIS bytes meet UTF-16: always code page 932,
// whatever the system's ANSI code page.
#include <optional>
#include <string>

#include "core/shift_jis_text.h"

namespace widgets::win32 {

using core::Text;

inline constexpr unsigned ShiftJisCodePage = 932;

std::wstring ToWide(const Text& text);
// nullopt when the text holds a character that code page 932 cannot hold.
std::optional<Text> FromWide(const std::wstring& text);

}  // namespace widgets::win32
