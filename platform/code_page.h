#pragma once
// The one place where Shift-JIS bytes meet other encodings: always code page
// 932, whatever the system's ANSI code page, through each system's own tables
// (Win32's conversions; glibc's CP932, which is that code page with its
// mappings of the wave dash and the NEC and IBM extensions).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr unsigned ShiftJisCodePage = 932;

#ifdef _WIN32
// For the Win32 boundary. A byte that is no character shows as the system's
// stand-in for it.
std::wstring ShiftJisToWide(std::string_view bytes);
// nullopt when the text holds a character that code page 932 cannot hold.
std::optional<std::string> WideToShiftJis(std::wstring_view text);
// For a console, which shows every character through the wide API; broken
// UTF-8 shows as the stand-in character.
std::wstring Utf8ToWide(std::string_view utf8);
// For messages that repeat what the user typed; a lone surrogate shows as
// the stand-in character.
std::string WideToUtf8(std::wstring_view text);
#endif

// Strict: nullopt on the first byte or character that does not convert.
std::optional<std::string> ShiftJisToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToShiftJis(std::string_view utf8);
// nullopt unless the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF).
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

}  // namespace platform
