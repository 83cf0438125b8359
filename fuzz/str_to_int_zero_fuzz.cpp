// StrToIntZero against a model written from the integer rules alone: the two
// must agree on every text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/my_func.h"
#include "fuzz/fuzz_files.h"

namespace {

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

// An empty result marks a character that is no digit, which a plain 0 could not be told from.
std::optional<int> HexValue(char c) {
    if (IsDecimal(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return 10 + (c - 'a');
    if (c >= 'A' && c <= 'F') return 10 + (c - 'A');
    return std::nullopt;
}

// The rules, step by step, in 64-bit arithmetic; nullopt for an invalid text.
std::optional<std::int64_t> Model(std::string_view text) {
    // The text ends at its first NUL, whatever bytes follow it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    bool minus = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        minus = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // The sign has been taken off by now, so "-$10" is hexadecimal and gives -16. A lone "0" has
    // no x after it and stays decimal.
    const bool hex = (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) ||
                     (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'));
    if (hex) {
        rest.remove_prefix(rest[0] == '0' ? 2 : 1);
        if (rest.empty()) return std::nullopt;
        std::int64_t value = 0;
        for (const char c : rest) {
            const auto digit = HexValue(c);
            // 0x0FFFFFFF is the largest value with room for one more digit: times 16 plus 15 it
            // gives 0xFFFFFFFF. Testing the value and not the length lets leading zeros through.
            if (!digit || value > 0x0FFFFFFF) return std::nullopt;
            value = value * 16 + *digit;
        }
        // The 32-bit pattern read as signed; a "-" negates it, modulo 2^32.
        std::uint32_t pattern = static_cast<std::uint32_t>(value);
        // "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1, while 0x80000000 negates to itself.
        if (minus) pattern = ~pattern + 1u;
        return pattern >= 0x80000000u ? static_cast<std::int64_t>(pattern) - 0x100000000LL
                                      : static_cast<std::int64_t>(pattern);
    }
    if (rest.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : rest) {
        // 214748364 is 2147483647 / 10 rounded down. One more digit can still reach 2147483649, so
        // the exact range is tested after the sign is applied: "-2147483648" passes and
        // "2147483648" does not.
        if (!IsDecimal(c) || value > 214748364) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (minus) value = -value;
    if (value > 2147483647 || value < -2147483648LL) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    // An invalid text counts as 0, so this comparison does not tell it from a text that says zero.
    const std::int64_t expected = Model(text).value_or(0);
    if (core::StrToIntZero(text) != expected) Broken("StrToIntZero disagrees with the integer rules");
    return 0;
}
