/*
 * Converts whole strings between encodings through iconv. The public functions differ only in the
 * pair of encodings they hand to Convert, which opens a converter for each call and gives either
 * the complete result or nullopt, never a part of one.
 */
#include <iconv.h>

#include "platform/code_page.h"

namespace platform {
namespace {

std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Four bytes for each input byte cover the growth: a one-byte half-width katakana becomes
    // three bytes of UTF-8. The extra four keep the buffer from being empty for empty input.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::optional<std::string> ShiftJisToUtf8(std::string_view bytes) {
    return Convert("UTF-8", "CP932", bytes);
}

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8);
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    // Naming the byte order keeps iconv from putting a byte order mark in front.
    const auto units = Convert("UTF-16LE", "UTF-8", utf8);
    if (!units) return std::nullopt;
    std::u16string text(units->size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Low byte first: 0x42 0x30 gives 0x3042. Without the unsigned casts a byte from 0x80 up
        // would extend its sign over the other half.
        text[i] = static_cast<char16_t>(static_cast<unsigned char>((*units)[2 * i]) |
                                        static_cast<unsigned char>((*units)[2 * i + 1]) << 8);
    }
    return text;
}

}  // namespace platform
