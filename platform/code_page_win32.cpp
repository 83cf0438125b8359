#include <windows.h>

#include "platform/code_page.h"

namespace platform {
namespace {

std::optional<std::wstring> ToWide(UINT codePage, DWORD flags, std::string_view bytes) {
    // The API returns 0 for an empty input as it does for a failure, so empty text is answered
    // before the call.
    if (bytes.empty()) return std::wstring();
    const int size = static_cast<int>(bytes.size());
    // The first call only measures; the second fills a buffer of exactly that length, with no
    // terminating null because the size is given.
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
    return wide;
}

std::optional<std::string> FromWide(UINT codePage, std::wstring_view wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    // Code page 932 takes no flags but these; UTF-8 takes only the error flag.
    const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // For UTF-8 this pointer must be null, or the call fails with an invalid parameter.
    BOOL* usedDefaultPointer = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefaultPointer);
    // For code page 932 a character without a match does not make the call fail; it only sets
    // usedDefault, so both are checked.
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                        usedDefaultPointer);
    return bytes;
}

}  // namespace

std::wstring ShiftJisToWide(std::string_view bytes) {
    return ToWide(ShiftJisCodePage, 0, bytes).value_or(std::wstring());
}

std::optional<std::string> WideToShiftJis(std::wstring_view text) {
    return FromWide(ShiftJisCodePage, text);
}

std::wstring Utf8ToWide(std::string_view utf8) {
    return ToWide(CP_UTF8, 0, utf8).value_or(std::wstring());
}

// Does not go through FromWide, whose WC_ERR_INVALID_CHARS would refuse the whole text for one
// lone surrogate.
std::string WideToUtf8(std::wstring_view text) {
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::optional<std::string> ShiftJisToUtf8(std::string_view bytes) {
    const auto wide = ToWide(ShiftJisCodePage, MB_ERR_INVALID_CHARS, bytes);
    if (!wide) return std::nullopt;
    return FromWide(CP_UTF8, *wide);
}

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8) {
    const auto wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
    if (!wide) return std::nullopt;
    return FromWide(ShiftJisCodePage, *wide);
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    const auto wide = ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
    if (!wide) return std::nullopt;
    // wchar_t is 16 bits on Windows, so the units copy one to one and surrogate pairs stay whole.
    return std::u16string(wide->begin(), wide->end());
}

}  // namespace platform
