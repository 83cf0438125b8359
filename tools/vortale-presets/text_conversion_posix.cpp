#include <errno.h>
#include <iconv.h>

#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

// glibc's CP932 is the Windows code page, with its own mappings of the
// wave dash and the NEC and IBM extensions.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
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

std::optional<std::string> StrictShiftJisToUtf8(std::string_view bytes) {
    return Convert("UTF-8", "CP932", bytes);
}

std::optional<core::Text> StrictUtf8ToShiftJis(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8);
}

}  // namespace presets_tool
