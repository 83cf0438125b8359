/*
 * Builds a tolerant decoder and an exact encoder on the system's strict Shift-JIS conversions:
 * damaged bytes are replaced piece by piece, while text that would not survive the round trip is
 * refused.
 */
#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

std::string ShiftJisToUtf8(std::string_view bytes) {
    if (auto whole = StrictShiftJisToUtf8(bytes)) return *whole;
    // Character by character, so that only the broken ones are replaced.
    std::string result;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A lead byte takes the next byte with it; as the last byte it goes alone.
        const std::size_t length =
            IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        const auto one = StrictShiftJisToUtf8(bytes.substr(i, length));
        result += one ? *one : ReplacementCharacter;
        i += length;
    }
    return result;
}

std::optional<Text> Utf8ToShiftJis(std::string_view utf8) {
    auto bytes = StrictUtf8ToShiftJis(utf8);
    if (!bytes) return std::nullopt;
    const auto back = StrictShiftJisToUtf8(*bytes);
    // The strict conversion may still map a character onto a similar one; only the way back shows
    // that.
    if (!back || *back != utf8) return std::nullopt;
    return bytes;
}

}  // namespace presets_tool
