/*
 * Converts strictly between Shift-JIS and UTF-8 by way of UTF-16: ToWide decodes, FromWide
 * encodes, and a failure in either ends in nullopt. Each helper calls the system twice, first for
 * the length and then to fill a string of exactly that size.
 */
#include <windows.h>

#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

constexpr UINT ShiftJisCodePage = 932;

std::optional<std::wstring> ToWide(UINT codePage, std::string_view bytes) {
    // The system call fails for a length of zero, so without this line an empty name would count
    // as broken.
    if (bytes.empty()) return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

std::optional<std::string> FromWide(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // Code page 932 takes no flags but these; UTF-8 takes only the error flag.
    const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // For UTF-8 the system demands a null pointer here and fails the call otherwise.
    BOOL* usedDefaultPointer = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefaultPointer);
    // A character that code page 932 lacks does not make the call fail: a default character takes
    // its place and only usedDefault tells.
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                        usedDefaultPointer);
    return bytes;
}

}  // namespace

std::optional<std::string> StrictShiftJisToUtf8(std::string_view bytes) {
    const auto wide = ToWide(ShiftJisCodePage, bytes);
    if (!wide) return std::nullopt;
    return FromWide(CP_UTF8, *wide);
}

std::optional<core::Text> StrictUtf8ToShiftJis(std::string_view utf8) {
    const auto wide = ToWide(CP_UTF8, utf8);
    if (!wide) return std::nullopt;
    return FromWide(ShiftJisCodePage, *wide);
}

}  // namespace presets_tool
