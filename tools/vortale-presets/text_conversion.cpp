#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";

// The code point at `i`, advancing `i`; nullopt on a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    const auto first = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (first < 0x80) {
        ++i;
        return first;
    } else if (first >= 0xC2 && first <= 0xDF) {
        length = 2, value = first & 0x1F, least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, value = first & 0x0F, least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, value = first & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    i += length;
    return value;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!NextCodePoint(text, i)) return false;
    }
    return true;
}

std::optional<char32_t> FirstControlCharacter(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto point = NextCodePoint(utf8, i);
        if (!point) return std::nullopt;
        if (*point < 0x20 || (*point >= 0x7F && *point <= 0x9F)) return point;
    }
    return std::nullopt;
}

std::string ShiftJisToUtf8(std::string_view bytes) {
    if (auto whole = StrictShiftJisToUtf8(bytes)) return *whole;
    // Character by character, so that only the broken ones are replaced.
    std::string result;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length =
            core::IsCodePage932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const auto one = StrictShiftJisToUtf8(bytes.substr(i, length));
        result += one ? *one : ReplacementCharacter;
        i += length;
    }
    return result;
}

std::optional<core::Text> Utf8ToShiftJis(std::string_view utf8) {
    auto bytes = StrictUtf8ToShiftJis(utf8);
    if (!bytes || core::HoldsLoneHighByte(*bytes)) return std::nullopt;
    const auto back = StrictShiftJisToUtf8(*bytes);
    if (!back || *back != utf8) return std::nullopt;
    return bytes;
}

}  // namespace presets_tool
