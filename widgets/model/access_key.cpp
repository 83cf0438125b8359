#include "widgets/model/access_key.h"

#include <cctype>
#include <cstddef>

namespace widgets::model {

// A Shift-JIS trail byte is never 0x26, so a byte scan is safe.
std::optional<char> AccessKeyOf(const Text& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
        ++i;
    }
    return std::nullopt;
}

}  // namespace widgets::model
