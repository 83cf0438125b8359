#pragma once
// Shift-JIS (code page 932) to and from UTF-8, for names shown to and read
// from people, by the conversions of platform/code_page.h; the store keeps
// its bytes.
#include <optional>
#include <string>
#include <string_view>

#include "core/my_func.h"

namespace presets_tool {

// Every byte sequence that is no Shift-JIS character becomes U+FFFD, so a
// damaged name still shows where it stands.
std::string ShiftJisToUtf8(std::string_view bytes);

// nullopt when the UTF-8 is broken or a character has no Shift-JIS form of
// its own (a character that would come back as another one counts as none,
// and so does one that a system maps to a lone byte the palette would take
// as the first of a pair).
std::optional<core::Text> Utf8ToShiftJis(std::string_view utf8);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// The first character below U+0020 or from U+007F to U+009F in well-formed
// UTF-8, or nullopt when there is none.
std::optional<char32_t> FirstControlCharacter(std::string_view utf8);

}  // namespace presets_tool
