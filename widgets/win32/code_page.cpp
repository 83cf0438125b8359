/*
 * Converts in both directions by calling the system twice, first without a buffer to learn the
 * length, then to fill a string of exactly that size.
 */
#include "widgets/win32/code_page.h"

#include <windows.h>

namespace widgets::win32 {

std::wstring ToWide(const Text& text) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(ShiftJisCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(ShiftJisCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::optional<Text> FromWide(const std::wstring& text) {
    // The system call fails on a length of 0, which would turn an empty text into nullopt.
    if (text.empty()) return Text{};
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(ShiftJisCodePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0, nullptr, &usedDefault);
    // With best fit off, a character without an exact counterpart sets usedDefault, and the whole
    // text is refused.
    if (length <= 0 || usedDefault) return std::nullopt;
    Text bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(ShiftJisCodePage, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        bytes.data(), length, nullptr, &usedDefault);
    return bytes;
}

}  // namespace widgets::win32
