/*
 * Checks names and converts them between UTF-8 and Shift-JIS with the platform converters, where
 * nullopt means the input was refused. Towards UTF-8 damage is tolerated and marked, towards
 * Shift-JIS a name is refused unless it converts back to the same bytes.
 */
#include "tools/vortale-presets/text_conversion.h"

#include "platform/code_page.h"

namespace presets_tool {
namespace {

constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";

}  // namespace

bool IsUtf8(std::string_view text) {
    return platform::Utf8ToUtf16(text).has_value();
}

std::optional<char32_t> FirstControlCharacter(std::string_view utf8) {
    // Every control character lies in the first plane: one UTF-16 unit.
    const auto units = platform::Utf8ToUtf16(utf8);
    if (!units) return std::nullopt;
    for (const char16_t unit : *units) {
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) return unit;
    }
    return std::nullopt;
}

std::string ShiftJisToUtf8(std::string_view bytes) {
    if (auto whole = platform::ShiftJisToUtf8(bytes)) return *whole;
    // Character by character, so that only the broken ones are replaced.
    std::string result;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The bound on i keeps a lead byte at the very end from claiming a partner; it is then
        // tried alone. A refused pair is skipped whole and gives one U+FFFD, not two.
        const std::size_t length =
            core::IsCodePage932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const auto one = platform::ShiftJisToUtf8(bytes.substr(i, length));
        result += one ? *one : ReplacementCharacter;
        i += length;
    }
    return result;
}

std::optional<core::Text> Utf8ToShiftJis(std::string_view utf8) {
    auto bytes = platform::Utf8ToShiftJis(utf8);
    if (!bytes || core::HoldsLoneHighByte(*bytes)) return std::nullopt;
    const auto back = platform::ShiftJisToUtf8(*bytes);
    if (!back || *back != utf8) return std::nullopt;
    return bytes;
}

}  // namespace presets_tool
